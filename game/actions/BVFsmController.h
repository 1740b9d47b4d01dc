#pragma once
// A per-level registry of state machines, so that level machines can switch each other by
// name through the call-method action:
//   {"action": "CallMethod", "target": "Level", "component": "BVFsmController",
//    "method": "ChangeFSMState", "args": [{"fsm": "Door"}, "Open"]}
//
// SP is the instance created most recently. It and the registrations are weak: a destroyed
// controller reads as null, a destroyed machine is never switched.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

#include <string>
#include <unordered_map>

namespace rt {
class Fsm;
class TypeRegistry;
}  // namespace rt

class BVFsmController : public rt::Component {
public:
    static BVFsmController* SP() { return m_SP.Get(); }

    // Registers the machine; a machine already registered keeps its first registration (with a
    // warning).
    void AddFsm(rt::Fsm* machine);
    // Does nothing when the machine is not registered.
    void RemoveFsm(rt::Fsm* machine);
    // Switches a registered machine to the named state at once; otherwise does nothing.
    void ChangeFSMState(rt::Fsm* machine, const std::string& stateName);

    bool IsRegistered(const rt::Fsm* machine) const;
    std::size_t Count() const;

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnCreate() override;

private:
    // Content passes machines as values.
    void AddFsmValue(const rt::Value& v);
    void RemoveFsmValue(const rt::Value& v);
    void ChangeFSMStateValue(const rt::Value& machine, const std::string& stateName);

    static inline rt::Ref<BVFsmController> m_SP;
    std::unordered_map<std::uint64_t, rt::Ref<rt::Fsm>> m_Maps;  // by the machine's serial
};
