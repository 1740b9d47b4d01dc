/*
 * Keeps a weak map of state machines, keyed by serial, and switches a registered one to a named
 * state. Machines enter through AddFsm and leave through RemoveFsm, and ChangeFSMState acts only
 * on one that is in the map and still alive. The Value variants, which content calls by method
 * name, unwrap the machine and forward to the same code.
 */
#include "game/actions/BVFsmController.h"

#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/fsm/Fsm.h"

void BVFsmController::OnCreate() {
    m_Maps.reserve(64);
    m_SP = this;
}

void BVFsmController::AddFsm(rt::Fsm* machine) {
    if (!machine) return;
    auto [it, added] = m_Maps.try_emplace(machine->Serial(), machine);
    // For a known serial try_emplace keeps the old entry and added is false. Only a live entry
    // blocks the registration; a dead one is overwritten below.
    if (!added && it->second.Get()) {
        rt::Log::Warningf("BVFsmController: the machine \"{}\" of \"{}\" is already registered; the first registration stays",
                          machine->MachineName(), machine->Owner() ? machine->Owner()->Name() : "?");
        return;
    }
    it->second = machine;
}

void BVFsmController::RemoveFsm(rt::Fsm* machine) {
    if (machine) m_Maps.erase(machine->Serial());
}

void BVFsmController::ChangeFSMState(rt::Fsm* machine, const std::string& stateName) {
    if (!machine) return;
    auto it = m_Maps.find(machine->Serial());
    if (it == m_Maps.end()) return;
    if (rt::Fsm* m = it->second.Get()) m->SetState(stateName);
}

bool BVFsmController::IsRegistered(const rt::Fsm* machine) const {
    if (!machine) return false;
    auto it = m_Maps.find(machine->Serial());
    return it != m_Maps.end() && it->second.Get();
}

std::size_t BVFsmController::Count() const {
    std::size_t n = 0;
    // Entries of destroyed machines stay until removed, so the map's size can exceed this count.
    for (auto& [serial, ref] : m_Maps) n += ref.Get() ? 1 : 0;
    return n;
}

void BVFsmController::AddFsmValue(const rt::Value& v) { AddFsm(v.As<rt::Fsm>()); }
void BVFsmController::RemoveFsmValue(const rt::Value& v) { RemoveFsm(v.As<rt::Fsm>()); }
void BVFsmController::ChangeFSMStateValue(const rt::Value& machine, const std::string& stateName) {
    ChangeFSMState(machine.As<rt::Fsm>(), stateName);
}

void BVFsmController::RegisterType(rt::TypeRegistry& r) {
    r.Register<BVFsmController>("BVFsmController")
        .Method("AddFsm", &BVFsmController::AddFsmValue)
        .Method("RemoveFsm", &BVFsmController::RemoveFsmValue)
        .Method("ChangeFSMState", &BVFsmController::ChangeFSMStateValue);
}
