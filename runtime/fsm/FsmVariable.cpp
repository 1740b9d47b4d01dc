/*
 * Implements the variables that actions read and write. An FsmVar has one member per kind, and its
 * kind selects which one ToValue, Assign and ToText use. FsmVariables finds a variable by linear
 * search on its name and owns each through a unique_ptr, so pointers to it survive growth of the
 * list.
 */
#include "runtime/fsm/FsmVariable.h"

#include "runtime/core/SceneObject.h"

#include <fmt/format.h>

namespace rt {

namespace {
// Indexed by FsmVarKind, so the order here must follow the enum, and the loop bound of 6 below
// must follow its length.
constexpr std::string_view kKindNames[] = {"int", "float", "bool", "string", "object", "vector"};
}

std::string_view FsmVarKindName(FsmVarKind kind) { return kKindNames[int(kind)]; }

std::optional<FsmVarKind> FsmVarKindFromName(std::string_view name) {
    for (int i = 0; i < 6; ++i)
        if (kKindNames[i] == name) return FsmVarKind(i);
    return std::nullopt;
}

Value FsmVar::ToValue() const {
    switch (kind) {
        case FsmVarKind::Int: return Value(i);
        case FsmVarKind::Float: return Value(f);
        case FsmVarKind::Bool: return Value(b);
        case FsmVarKind::String: return Value(s);
        case FsmVarKind::Object: return Value(o);
        case FsmVarKind::Vector: return Value();  // vectors do not travel as arguments
    }
    return {};
}

bool FsmVar::Assign(const Value& value) {
    switch (kind) {
        case FsmVarKind::Int:
            if (!value.IsInt()) return false;
            i = value.AsInt();
            return true;
        case FsmVarKind::Float:
            if (!value.IsInt() && !value.IsFloat()) return false;
            f = value.AsFloat();
            return true;
        case FsmVarKind::Bool:
            if (!value.IsBool()) return false;
            b = value.AsBool();
            return true;
        case FsmVarKind::String:
            if (!value.IsString()) return false;
            s = value.AsString();
            return true;
        case FsmVarKind::Object:
            // None is accepted as well as a scene object, so an object variable can be assigned no
            // object.
            if (!value.IsNone() && !value.Is<SceneObject>()) return false;
            o = value.As<SceneObject>();
            return true;
        case FsmVarKind::Vector: return false;
    }
    return false;
}

std::string FsmVar::ToText() const {
    switch (kind) {
        case FsmVarKind::Int: return std::to_string(i);
        case FsmVarKind::Float: return fmt::format("{}", f);
        case FsmVarKind::Bool: return b ? "true" : "false";
        case FsmVarKind::String: return s;
        case FsmVarKind::Object: return o ? o->Name() : "none";
        case FsmVarKind::Vector: return fmt::format("({}, {}, {})", v.x, v.y, v.z);
    }
    return {};
}

FsmVar* FsmVariables::Find(std::string_view name) const {
    for (auto& v : m_vars)
        if (v->name == name) return v.get();
    return nullptr;
}

FsmVar& FsmVariables::Declare(std::string name, FsmVarKind kind) {
    // An existing variable is reset in place, values included, rather than replaced by a new one,
    // so pointers already held to it stay valid.
    if (FsmVar* v = Find(name)) {
        *v = FsmVar{};
        v->name = std::move(name);
        v->kind = kind;
        return *v;
    }
    auto v = std::make_unique<FsmVar>();
    v->name = std::move(name);
    v->kind = kind;
    m_vars.push_back(std::move(v));
    return *m_vars.back();
}

}  // namespace rt
