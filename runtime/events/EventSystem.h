#pragma once
// The event system: once per frame (the engine's event-system phase) it updates every input
// module on its object, picks the active one and lets it turn device state into notifications.
// It keeps the selected object (the target of navigation) and merges the hits of all
// raycasters for a pointer.
//
// The current event system is the one enabled last. An input module adds an event system to
// its object when there is none, so a module alone is enough to get pointer events.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/events/PointerEvent.h"

#include <vector>

namespace rt {

class BaseInputModule;

class EventSystem : public Component {
public:
    static EventSystem* Current();

    SceneObject* CurrentSelected() const { return m_currentSelected.Get(); }
    SceneObject* FirstSelected() const { return m_FirstSelected.Get(); }
    void SetFirstSelected(SceneObject* o) { m_FirstSelected = o; }
    // Deselects the old object and selects the new one (deselect and select notifications).
    // A selection made from inside a select or deselect notification is refused and logged.
    void SetSelected(SceneObject* selected, EventData* data = nullptr);
    bool AlreadySelecting() const { return m_selecting; }

    bool SendNavigationEvents() const { return m_SendNavigationEvents; }
    void SetSendNavigationEvents(bool v) { m_SendNavigationEvents = v; }
    // Screen pixels a press must travel before it becomes a drag.
    int PixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int px) { m_DragThreshold = px < 0 ? 0 : px; }

    // Every enabled raycaster's hits for the pointer, topmost first (RaycastResult::Before).
    // out is cleared first; nothing is allocated once it has grown.
    void RaycastAll(const PointerEvent& e, std::vector<RaycastResult>& out);

    BaseInputModule* CurrentInputModule() const { return m_currentModule.Get(); }
    // One frame of input: UpdateModule of every module, then Process of the active one.
    void Tick();

    // Runs the current event system in the engine's event-system phase (once per engine).
    static void Install();
    static void RegisterType(class TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SceneObject> m_FirstSelected;
    bool m_SendNavigationEvents = true;
    int m_DragThreshold = 10;

    Ref<SceneObject> m_currentSelected;
    Ref<BaseInputModule> m_currentModule;
    bool m_selecting = false;
    std::vector<BaseInputModule*> m_modules;  // gathered each tick; reused
};

}  // namespace rt
