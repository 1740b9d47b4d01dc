/*
 * Connects an action to its machine and keeps the catalogue of action types. Finish only sets
 * flags, which the machine reads after entering a state or at the end of its update. Pointers from
 * Find and All stay valid, since entries are updated but not removed.
 */
#include "runtime/fsm/FsmAction.h"

#include "runtime/core/SceneObject.h"
#include "runtime/fsm/Fsm.h"

#include <fmt/format.h>

namespace rt {

namespace {
// The transparent std::less<> lets Find look up a string_view without building a string.
std::map<std::string, std::unique_ptr<FsmActionType>, std::less<>>& Catalog() {
    static auto* c = new std::map<std::string, std::unique_ptr<FsmActionType>, std::less<>>();
    return *c;
}
}  // namespace

void FsmAction::Finish() {
    // Repeated calls do nothing until EnterState clears the flag.
    if (m_finished) return;
    m_finished = true;
    if (m_fsm) m_fsm->m_finishPending = true;
}

SceneObject* FsmAction::Owner() const { return m_fsm ? m_fsm->Owner() : nullptr; }

std::string FsmAction::Where() const {
    const SceneObject* o = Owner();
    return fmt::format("{}: {}: {}: {}", o ? o->Name() : "?", m_fsm ? m_fsm->MachineName() : "?",
                       m_state ? m_state->Name() : "?", m_typeName ? *m_typeName : "?");
}

void FsmActions::Add(FsmActionType type) {
    // Registering again (a new run in the same process) updates the entry in place: live
    // actions point at its name.
    auto it = Catalog().find(type.name);
    if (it != Catalog().end()) {
        it->second->category = std::move(type.category);
        it->second->doc = std::move(type.doc);
        it->second->create = std::move(type.create);
        it->second->cast = type.cast;
        return;
    }
    // Copied first, because the next statement moves type, its name included, into the entry.
    std::string name = type.name;
    Catalog().emplace(std::move(name), std::make_unique<FsmActionType>(std::move(type)));
}

const FsmActionType* FsmActions::Find(std::string_view name) {
    auto it = Catalog().find(name);
    return it == Catalog().end() ? nullptr : it->second.get();
}

std::vector<const FsmActionType*> FsmActions::All() {
    std::vector<const FsmActionType*> out;
    for (auto& [name, t] : Catalog()) out.push_back(t.get());
    return out;
}

}  // namespace rt
