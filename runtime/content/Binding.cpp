/*
 * Reads method calls described in JSON and carries them out later. FieldTraits::Read checks the
 * type, method, argument and target while the content is loading, using ReadArg for the argument,
 * and stores names and a component reference. Invoke looks the names up in the registry again at
 * each call, so the binding holds no pointer into the registry.
 */
#include "runtime/content/Binding.h"

#include "runtime/core/Component.h"
#include "runtime/core/FieldTraits.h"

#include <algorithm>

namespace rt {

bool MethodBinding::Invoke() const {
    Component* c = target.Get();
    // The target can go away between loading and the call; one that is being destroyed is treated
    // as already gone.
    if (!c || c->IsDestroying()) return false;
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    // The registered call takes an untyped pointer, so the component is first converted to the
    // type that the method was registered for.
    void* self = info && info->cast ? info->cast(c) : nullptr;
    if (!m || !self) return false;
    m->call(self, arg);
    return true;
}

namespace {

// A kind mismatch breaks out of the switch to the shared message at the end; the other outcomes
// return directly. A JSON null counts as no argument.
bool ReadArg(const nlohmann::json* a, ArgKind kind, Value& out, std::string& e) {
    const bool absent = !a || a->is_null();
    switch (kind) {
        case ArgKind::None:
            if (!absent) e = "\"arg\": the method takes no argument";
            return absent;
        case ArgKind::Int:
            // Only JSON integers pass: 3 is accepted, 3.0 is not. The Float case accepts both.
            if (absent || !a->is_number_integer()) break;
            out = Value(a->get<int>());
            return true;
        case ArgKind::Float:
            if (absent || !a->is_number()) break;
            out = Value(a->get<float>());
            return true;
        case ArgKind::Bool:
            if (absent || !a->is_boolean()) break;
            out = Value(a->get<bool>());
            return true;
        case ArgKind::String:
            if (absent || !a->is_string()) break;
            out = Value(a->get<std::string>());
            return true;
        default:
            // A method that takes the value as it is: any literal, or nothing.
            if (absent) return true;
            // Integers are tested first because is_number is true for them as well: 3 is stored as
            // an int, 3.5 as a float.
            if (a->is_number_integer())
                out = Value(a->get<int>());
            else if (a->is_number())
                out = Value(a->get<float>());
            else if (a->is_boolean())
                out = Value(a->get<bool>());
            else if (a->is_string())
                out = Value(a->get<std::string>());
            else {
                e = "\"arg\": expected a number, a boolean or a string";
                return false;
            }
            return true;
    }
    // Indexed by the number of the kind, so the order here has to follow the order of ArgKind.
    static const char* names[] = {"nothing", "an integer", "a number", "a boolean", "a string"};
    e = std::string("\"arg\": the method takes ") + names[std::min(int(kind), 4)];
    return false;
}

}  // namespace

bool FieldTraits<MethodBinding>::Read(const nlohmann::json& j, MethodBinding& out, FieldContext& ctx, std::string& e) {
    if (!j.is_object()) {
        e = "expected a binding {\"target\", \"type\", \"method\"}";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "type" && it.key() != "method" && it.key() != "arg") {
            e = "unknown key \"" + it.key() + "\"";
            return false;
        }
    }
    auto str = [&](const char* key, std::string& to) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) {
            e = std::string("\"") + key + "\": expected a string";
            return false;
        }
        to = it->get<std::string>();
        return true;
    };
    // Filled on the side and moved to out only at the end, so a refused binding leaves out
    // unchanged.
    MethodBinding b;
    std::string target;
    if (!str("target", target) || !str("type", b.type) || !str("method", b.method)) return false;
    const TypeInfo* info = TypeRegistry::Get().Find(b.type);
    // A registered type without a cast cannot be reached from a Component, so it is reported as
    // unknown too.
    if (!info || !info->cast) {
        e = "\"type\": unknown component type \"" + b.type + "\"";
        return false;
    }
    const MethodInfo* m = info->FindMethod(b.method);
    if (!m) {
        e = "\"method\": unknown method \"" + b.method + "\" of \"" + b.type + "\"";
        return false;
    }
    auto a = j.find("arg");
    if (!ReadArg(a == j.end() ? nullptr : &*a, m->arg, b.arg, e)) return false;
    if (b.arg.IsString()) ctx.Mention(b.arg.AsString());
    // Passes the registered type, so the target path has to lead to a component of the type on
    // which the method was just found.
    Component* c = ctx.ResolveComponent(target, info->type, e);
    if (!c) {
        e = "\"target\": " + e;
        return false;
    }
    b.target = c;
    out = std::move(b);
    return true;
}

bool ReadMethodBindings(const nlohmann::json& j, std::vector<MethodBinding>& out, FieldContext& ctx, std::string& e) {
    return FieldTraits<std::vector<MethodBinding>>::Read(j, out, ctx, e);
}

}  // namespace rt
