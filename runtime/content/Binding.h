#pragma once
// A call that content binds to a registered method of a component in the same file: button
// clicks, animation events and the like. In JSON:
//   {"target": "Panel/Close", "type": "PanelView", "method": "OnClose"}
//   {"target": "Lamp", "type": "Lamp", "method": "SetLevel", "arg": 3}
// "target" is an object path of the file, "type" the registered component type on it, "arg"
// the argument the method takes (absent for a method without one). An unknown method, or an
// argument of the wrong kind, rejects the file.

#include "runtime/core/Object.h"
#include "runtime/core/TypeInfo.h"
#include "runtime/core/Value.h"

#include <string>
#include <vector>

namespace rt {

class Component;

struct MethodBinding {
    Ref<Component> target;
    std::string type;
    std::string method;
    Value arg;

    // Calls the method; false (and nothing happens) when the target is gone or no longer has
    // the method.
    bool Invoke() const;
};

template <>
struct FieldTraits<MethodBinding> {
    static bool Read(const nlohmann::json& j, MethodBinding& out, FieldContext& ctx, std::string& e);
};

// A list of bound calls (the JSON form of a widget event).
bool ReadMethodBindings(const nlohmann::json& j, std::vector<MethodBinding>& out, FieldContext& ctx, std::string& e);

}  // namespace rt
