#pragma once
// Input modules: what turns the device state into notifications, once per frame.
//
// BaseInputModule is the contract the event system drives (supported, should activate,
// activate, deactivate, update, process) plus the helpers every module needs (enter and exit
// along the hierarchy, navigation events). PointerInputModule adds the pointers: one
// PointerEvent per pointer id (touch fingers 0..n, the mouse buttons -1, -2, -3) with its
// current raycast, and the move and drag steps. Press and release handling is the concrete
// module's business.

#include "runtime/core/Component.h"
#include "runtime/events/PointerEvent.h"
#include "runtime/input/Input.h"

#include <memory>
#include <vector>

namespace rt {

class EventSystem;

class BaseInputModule : public Component {
public:
    virtual bool IsModuleSupported() { return true; }
    virtual bool ShouldActivateModule() { return IsActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual void UpdateModule() {}
    virtual void Process() = 0;

    // The event system on the module's object.
    EventSystem* GetEventSystem() const;

    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    // The common ancestor of two objects (either itself), or null.
    static SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b);

protected:
    void OnCreate() override;

    // Exit notifications from the old entered object up to the common root, enter
    // notifications from the new one up to it; null exits everything.
    void HandlePointerExitAndEnter(PointerEvent& e, SceneObject* newEnter);
    AxisEvent& GetAxisEventData(float x, float y, float deadZone);
    EventData& GetBaseEventData();
    // The first valid hit of a sorted list (an empty result when none).
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& hits);

    std::vector<RaycastResult> m_RaycastResultCache;

private:
    AxisEvent m_axisEvent;
    EventData m_baseEvent;
};

class PointerInputModule : public BaseInputModule {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    // The pointer data kept for an id, or null; never creates any.
    PointerEvent* FindPointerData(int pointerId) const;
    bool HasPointerData() const;

    struct ButtonState {
        PointerEvent* data = nullptr;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
    };
    struct MouseState {
        ButtonState left, right, middle;
    };

protected:
    // The pointer data of an id; created (fresh) when absent and create is set.
    PointerEvent* GetPointerData(int pointerId, bool create, bool& created);
    void RemovePointerData(int pointerId);
    void ClearPointerData();

    // The touch's pointer data for this frame, with its current raycast (empty for a
    // cancelled touch). pressed: new data or the touch began; released: ended or cancelled.
    PointerEvent* GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    // The mouse's three pointer data for this frame; right and middle share the left's hit.
    MouseState& GetMousePointerEventData();

    void ProcessMove(PointerEvent& e);
    // Begin-drag once the press has travelled the threshold, then drag; a drag that starts on
    // another object than the pressed one cancels the press (pointer-up, no click).
    void ProcessDrag(PointerEvent& e);
    static bool ShouldStartDrag(Vec2 pressPos, Vec2 currentPos, float threshold, bool useDragThreshold);
    // Deselects when the select handler above the hit is not the selected object.
    void DeselectIfSelectionChanged(SceneObject* currentOverGo, EventData& data);
    // Exits every pointer's objects, forgets the pointers and the selection.
    void ClearSelection();

    // Calls f(PointerEvent&) for every kept pointer.
    template <class F>
    void ForEachPointer(F f) {
        for (auto& slot : m_slots)
            if (slot.used) f(*slot.data);
    }

private:
    struct Slot {
        int id = 0;
        bool used = false;
        std::unique_ptr<PointerEvent> data;
    };
    // Slots are reused so that a new touch costs no allocation once the pool has grown.
    std::vector<Slot> m_slots;
    MouseState m_mouseState;
};

}  // namespace rt
