#pragma once
// State-machine variables: named, typed values that actions read and write.
//
// Kinds: int, float, bool, string, object (a scene object, held weakly) and vector (x, y, z).
// In content a variable is declared with its kind and initial value:
//   "variables": {"n": {"int": 0}, "speed": {"float": 1.5}, "ready": {"bool": false},
//                 "label": {"string": "x"}, "who": {"object": "Door"}, "p": {"vector": [0, 1]}}

#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class SceneObject;

enum class FsmVarKind { Int, Float, Bool, String, Object, Vector };

std::string_view FsmVarKindName(FsmVarKind kind);
std::optional<FsmVarKind> FsmVarKindFromName(std::string_view name);

struct FsmVar {
    std::string name;
    FsmVarKind kind = FsmVarKind::Int;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    Ref<SceneObject> o;
    Vec3 v{};

    // The value as an argument (ints stay ints, floats floats, ...).
    Value ToValue() const;
    // Writes a value of a fitting kind (an int into a float variable widens); false otherwise.
    bool Assign(const Value& value);
    // Text for sprite names and log lines ("3", "1.5", "true", the string, the object's name).
    std::string ToText() const;
};

// The variables of one machine, or the global ones. Addresses stay valid while the set lives.
class FsmVariables {
public:
    FsmVar* Find(std::string_view name) const;
    // Adds or replaces; returns the variable.
    FsmVar& Declare(std::string name, FsmVarKind kind);
    const std::vector<std::unique_ptr<FsmVar>>& All() const { return m_vars; }
    void Clear() { m_vars.clear(); }

private:
    std::vector<std::unique_ptr<FsmVar>> m_vars;
};

}  // namespace rt
