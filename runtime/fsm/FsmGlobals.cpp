/*
 * Holds the global variables of a run. The declarations with their initial values come from a
 * content asset, read through FieldTraits<FsmVariables>; the first Store() call copies them into a
 * store kept in the run state, and later reads and writes use that copy. Reset empties the store
 * and takes a new generation number, so parameters that cached a variable pointer know to look it
 * up again.
 */
#include "runtime/fsm/FsmGlobals.h"

#include "runtime/content/Resources.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"

namespace rt {

namespace {
unsigned NextGeneration() {
    // Counts from 1, so the 0 a parameter starts with matches no generation. The counter lies
    // outside GlobalsState, so a store made afresh by the run state also gets a new number.
    static unsigned n = 0;
    return ++n;
}
// One run's global variables; the run state's reset gives a fresh store.
struct GlobalsState {
    FsmVariables store;
    bool loaded = false;
    unsigned generation = NextGeneration();
};
GlobalsState& G() { return RunState::Get().State<GlobalsState>(); }

bool ReadInitial(const nlohmann::json& v, FsmVar& var, FieldContext& ctx, std::string& e) {
    switch (var.kind) {
        case FsmVarKind::Int: return FieldTraits<int>::Read(v, var.i, ctx, e);
        case FsmVarKind::Float: return FieldTraits<float>::Read(v, var.f, ctx, e);
        case FsmVarKind::Bool: return FieldTraits<bool>::Read(v, var.b, ctx, e);
        case FsmVarKind::String: return FieldTraits<std::string>::Read(v, var.s, ctx, e);
        case FsmVarKind::Vector: return FieldTraits<Vec3>::Read(v, var.v, ctx, e);
        case FsmVarKind::Object: return FieldTraits<Ref<SceneObject>>::Read(v, var.o, ctx, e);
    }
    return false;
}
}  // namespace

bool FieldTraits<FsmVariables>::Read(const nlohmann::json& j, FsmVariables& out, FieldContext& ctx, std::string& e) {
    if (!j.is_object()) {
        e = "expected an object of variables, e.g. {\"n\": {\"int\": 0}}";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const nlohmann::json& d = it.value();
        // Exactly one entry, because d.begin() is taken below as kind and value: {"int": 0} gives
        // int and 0.
        if (!d.is_object() || d.size() != 1) {
            e = it.key() + ": expected {\"<kind>\": <initial value>} with a kind of int, float, bool, string, object, vector";
            return false;
        }
        auto kind = FsmVarKindFromName(d.begin().key());
        if (!kind) {
            e = it.key() + ": unknown kind \"" + d.begin().key() + "\" (int, float, bool, string, object, vector)";
            return false;
        }
        FsmVar& var = out.Declare(it.key(), *kind);
        if (!ReadInitial(d.begin().value(), var, ctx, e)) {
            e = it.key() + ": " + e;
            return false;
        }
    }
    return true;
}

FsmVariables& FsmGlobals::Store() {
    GlobalsState& g = G();
    if (!g.loaded) {
        // Set even when there is no file, so the declarations are not looked for again before a
        // Reset.
        g.loaded = true;
        if (auto asset = Declared()) {
            for (auto& v : asset->variables.All()) {
                FsmVar& copy = g.store.Declare(v->name, v->kind);
                copy = *v;
            }
        }
    }
    return g.store;
}

unsigned FsmGlobals::Generation() { return G().generation; }

void FsmGlobals::Reset() {
    GlobalsState& g = G();
    g.store.Clear();
    g.loaded = false;
    g.generation = NextGeneration();
}

std::shared_ptr<FsmGlobalsAsset> FsmGlobals::Declared() {
    if (!Resources::Find(kPath, {".json"})) return nullptr;
    return Resources::Load<FsmGlobalsAsset>(kPath);
}

}  // namespace rt
