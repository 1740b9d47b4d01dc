/*
 * Holds the stack of enabled event systems and runs the frame of the current one. An engine phase
 * hook calls Tick on the last system enabled, which gathers the input modules on its object,
 * updates them, settles which one is active and lets it process. While processing, a module can
 * come back here for RaycastAll to find what lies under a pointer and for SetSelected to move the
 * selection.
 */
#include "runtime/events/EventSystem.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/events/ExecuteEvents.h"
#include "runtime/events/InputModule.h"
#include "runtime/events/PointerHandlers.h"
#include "runtime/events/Raycaster.h"

#include <algorithm>

namespace rt {
namespace {
struct EnabledSystems {
    std::vector<EventSystem*> list;
};
std::vector<EventSystem*>& Systems() { return RunState::Get().State<EnabledSystems>().list; }
}  // namespace

EventSystem* EventSystem::Current() {
    // Disabling the newest system hands the role back to the one enabled before it.
    auto& s = Systems();
    return s.empty() ? nullptr : s.back();
}

void EventSystem::OnEnable() { Systems().push_back(this); }

void EventSystem::OnDisable() {
    // The system leaves the list first, so Current() no longer returns it while DeactivateModule
    // runs.
    std::erase(Systems(), this);
    if (BaseInputModule* m = m_currentModule.Get()) m->DeactivateModule();
    m_currentModule = nullptr;
}

void EventSystem::SetSelected(SceneObject* selected, EventData* data) {
    // Tested before the equality check, so even reselecting the current object is refused inside a
    // notification. Deselect handlers still see the old object as selected; select handlers see
    // the new one.
    if (m_selecting) {
        Log::Error("EventSystem: a selection was made while a selection was being made; it is refused");
        return;
    }
    if (selected == m_currentSelected.Get()) return;
    m_selecting = true;
    EventData local;
    EventData& e = data ? *data : local;
    events::Execute(m_currentSelected.Get(), e, &DeselectTarget::HandleDeselect);
    m_currentSelected = selected;
    events::Execute(selected, e, &SelectTarget::HandleSelect);
    m_selecting = false;
}

void EventSystem::RaycastAll(const PointerEvent& e, std::vector<RaycastResult>& out) {
    out.clear();
    const auto& casters = Raycaster::Active();
    // n is read once, so raycasters appended during the walk wait for the next call; the second
    // test keeps i in range if the list shrinks.
    for (std::size_t i = 0, n = casters.size(); i < n && i < casters.size(); ++i) {
        Raycaster* r = casters[i];
        if (r->IsActiveAndEnabled() && !r->IsDestroying()) r->Raycast(e, out);
    }
    std::sort(out.begin(), out.end(), &RaycastResult::Before);
}

void EventSystem::Tick() {
    m_modules.clear();
    if (Owner())
        for (const auto& c : Owner()->Components())
            if (auto* m = dynamic_cast<BaseInputModule*>(c.get()); m && m->IsActiveAndEnabled() && !m->IsDestroying())
                m_modules.push_back(m);
    for (BaseInputModule* m : m_modules) m->UpdateModule();

    BaseInputModule* current = m_currentModule.Get();
    // The active module was disabled or is being destroyed, so it is shut down before a successor
    // is chosen.
    if (current && std::find(m_modules.begin(), m_modules.end(), current) == m_modules.end()) {
        current->DeactivateModule();
        current = nullptr;
        m_currentModule = nullptr;
    }
    BaseInputModule* next = nullptr;
    // Component order is the priority: with A before B and B active, A takes over as soon as it
    // asks to.
    for (BaseInputModule* m : m_modules)
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            next = m;
            break;
        }
    // The fallback applies only when nothing is active; otherwise the current module stays even if
    // it no longer asks.
    if (!next && !current)
        for (BaseInputModule* m : m_modules)
            if (m->IsModuleSupported()) {
                next = m;
                break;
            }
    if (next && next != current) {
        if (current) current->DeactivateModule();
        m_currentModule = next;
        next->ActivateModule();
        current = next;
    }
    // The module that became active processes this frame too, so the press that woke it is
    // not lost.
    if (current) current->Process();
}

void EventSystem::Install() {
    static int s_hook = 0;
    // The id outlives the call, so a repeated Install replaces its earlier hook instead of ticking
    // twice per frame.
    Engine::Get().RemovePhaseHook(s_hook);
    s_hook = Engine::Get().AddPhaseHook(Phase::EventSystem, [] {
        if (EventSystem* es = Current()) es->Tick();
    });
}

void EventSystem::RegisterType(TypeRegistry& r) {
    r.Register<EventSystem>("EventSystem")
        .Field("m_FirstSelected", &EventSystem::m_FirstSelected)
        .Field("m_SendNavigationEvents", &EventSystem::m_SendNavigationEvents)
        .Field("m_DragThreshold", &EventSystem::m_DragThreshold);
}

}  // namespace rt
