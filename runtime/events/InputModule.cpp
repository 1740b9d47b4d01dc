/*
 * Gives input modules their shared steps for turning device state into notifications. A module
 * fetches the frame's pointer data, which refreshes position, delta and the topmost hit through
 * the event system on its object, then passes it to ProcessMove and ProcessDrag. Those compare the
 * new hit and position with what the same PointerEvent remembers from earlier frames, so the data
 * has to persist in its slot between frames.
 */
#include "runtime/events/InputModule.h"

#include "runtime/core/SceneObject.h"
#include "runtime/events/EventSystem.h"
#include "runtime/events/ExecuteEvents.h"
#include "runtime/events/PointerHandlers.h"

#include <cmath>

namespace rt {

// ---------------------------------------------------------------- BaseInputModule

void BaseInputModule::OnCreate() {
    if (Owner() && !Owner()->GetComponent<EventSystem>()) Owner()->AddComponent<EventSystem>();
}

EventSystem* BaseInputModule::GetEventSystem() const { return GetComponent<EventSystem>(); }

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    // Squared lengths are compared, which avoids a square root: (0.3, 0.4) with a dead zone of 0.6
    // gives 0.25 < 0.36, so None. Outside it the larger axis wins, and a tie such as (0.5, 0.5)
    // counts as vertical.
    if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

SceneObject* BaseInputModule::FindCommonRoot(SceneObject* a, SceneObject* b) {
    // Climbing from a on the outside makes the first match the nearest common ancestor. Null when
    // either object is null or they share no root.
    for (SceneObject* x = a; x; x = x->Parent())
        for (SceneObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& hits) {
    for (const RaycastResult& r : hits)
        if (r.IsValid()) return r;
    return {};
}

AxisEvent& BaseInputModule::GetAxisEventData(float x, float y, float deadZone) {
    m_axisEvent.Reset();
    m_axisEvent.moveVector = {x, y};
    m_axisEvent.moveDir = DetermineMoveDirection(x, y, deadZone);
    return m_axisEvent;
}

EventData& BaseInputModule::GetBaseEventData() {
    m_baseEvent.Reset();
    return m_baseEvent;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEvent& e, SceneObject* newEnter) {
    // Without an old or a new object there is no path between two objects to walk, so the hovered
    // list says who is owed an exit. That also covers an entered object that was destroyed: its
    // parents are still listed.
    if (!newEnter || !e.pointerEnter.Get()) {
        for (std::size_t i = 0; i < e.hovered.size(); ++i)
            if (SceneObject* h = e.hovered[i].Get()) events::Execute(h, e, &PointerExitTarget::HandlePointerExit);
        e.hovered.clear();
        if (!newEnter) {
            e.pointerEnter = nullptr;
            return;
        }
    }
    SceneObject* old = e.pointerEnter.Get();
    if (old == newEnter) return;
    SceneObject* common = FindCommonRoot(old, newEnter);
    // Both walks stop below the common root, so shared ancestors hear nothing. Moving from button
    // A to button B in one panel sends an exit to A and an enter to B. With no old object the
    // common root is null and the enters go all the way up.
    for (SceneObject* o = old; o && o != common; o = o->Parent()) {
        events::Execute(o, e, &PointerExitTarget::HandlePointerExit);
        std::erase_if(e.hovered, [o](const Ref<SceneObject>& h) { return h.Get() == o; });
    }
    e.pointerEnter = newEnter;
    for (SceneObject* o = newEnter; o && o != common; o = o->Parent()) {
        events::Execute(o, e, &PointerEnterTarget::HandlePointerEnter);
        e.hovered.push_back(o);
    }
}

// ---------------------------------------------------------------- PointerInputModule

PointerEvent* PointerInputModule::FindPointerData(int pointerId) const {
    for (const Slot& s : m_slots)
        if (s.used && s.id == pointerId) return s.data.get();
    return nullptr;
}

bool PointerInputModule::HasPointerData() const {
    for (const Slot& s : m_slots)
        if (s.used) return true;
    return false;
}

PointerEvent* PointerInputModule::GetPointerData(int pointerId, bool create, bool& created) {
    created = false;
    // Existing data comes back untouched, so press, drag and hover state carries over from frame
    // to frame.
    if (PointerEvent* e = FindPointerData(pointerId)) return e;
    if (!create) return nullptr;
    Slot* slot = nullptr;
    for (Slot& s : m_slots)
        if (!s.used) {
            slot = &s;
            break;
        }
    if (!slot) {
        // The event lives on the heap, so PointerEvent pointers already handed out stay valid when
        // m_slots reallocates; the mouse code holds the left one while fetching the others.
        m_slots.push_back(Slot{});
        slot = &m_slots.back();
        slot->data = std::make_unique<PointerEvent>();
    }
    // A fresh event, keeping the hovered list's storage.
    std::vector<Ref<SceneObject>> hovered = std::move(slot->data->hovered);
    hovered.clear();
    *slot->data = PointerEvent();
    slot->data->hovered = std::move(hovered);
    slot->data->pointerId = pointerId;
    slot->id = pointerId;
    slot->used = true;
    created = true;
    return slot->data.get();
}

void PointerInputModule::RemovePointerData(int pointerId) {
    // Only the slot is freed. The event object remains, so a caller still holding the pointer can
    // finish with it until the slot is taken again.
    for (Slot& s : m_slots)
        if (s.used && s.id == pointerId) s.used = false;
}

void PointerInputModule::ClearPointerData() {
    for (Slot& s : m_slots) s.used = false;
}

PointerEvent* PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released) {
    bool created = false;
    PointerEvent* e = GetPointerData(touch.fingerId, true, created);
    e->Reset();
    // New data counts as a press even if the Began phase was never seen for this finger.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
    if (created) e->position = touch.position;
    // Must be computed before position is overwritten, as position still holds the previous
    // frame's value.
    e->delta = pressed ? Vec2{} : touch.position - e->position;
    e->position = touch.position;
    e->button = PointerButton::Left;
    e->scrollDelta = {};
    if (touch.phase == TouchPhase::Canceled) {
        // An empty hit makes a following ProcessMove exit everything this touch had entered.
        e->pointerCurrentRaycast.Clear();
    } else if (EventSystem* es = GetEventSystem()) {
        es->RaycastAll(*e, m_RaycastResultCache);
        e->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
        m_RaycastResultCache.clear();
    }
    return e;
}

PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData() {
    bool created = false;
    PointerEvent* left = GetPointerData(kMouseLeftId, true, created);
    left->Reset();
    const Vec2 pos = Input::MousePosition();
    // Makes the first delta zero instead of a jump from the origin. Later, moving from (100, 50)
    // to (103, 54) gives (3, 4).
    if (created) left->position = pos;
    left->delta = pos - left->position;
    left->position = pos;
    left->scrollDelta = Input::MouseScrollDelta();
    left->button = PointerButton::Left;
    if (EventSystem* es = GetEventSystem()) {
        es->RaycastAll(*left, m_RaycastResultCache);
        left->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
        m_RaycastResultCache.clear();
    }
    // One raycast serves all three buttons. Press, drag and click state is not copied, so each
    // button keeps its own.
    auto other = [&](int id, PointerButton button) {
        bool made = false;
        PointerEvent* e = GetPointerData(id, true, made);
        e->Reset();
        e->position = left->position;
        e->delta = left->delta;
        e->scrollDelta = left->scrollDelta;
        e->pointerCurrentRaycast = left->pointerCurrentRaycast;
        e->pointerEnter = left->pointerEnter;
        e->button = button;
        return e;
    };
    PointerEvent* right = other(kMouseRightId, PointerButton::Right);
    PointerEvent* middle = other(kMouseMiddleId, PointerButton::Middle);
    m_mouseState.left = {left, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)};
    m_mouseState.right = {right, Input::GetMouseButtonDown(1), Input::GetMouseButtonUp(1)};
    m_mouseState.middle = {middle, Input::GetMouseButtonDown(2), Input::GetMouseButtonUp(2)};
    return m_mouseState;
}

void PointerInputModule::ProcessMove(PointerEvent& e) { HandlePointerExitAndEnter(e, e.pointerCurrentRaycast.object.Get()); }

bool PointerInputModule::ShouldStartDrag(Vec2 pressPos, Vec2 currentPos, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    const Vec2 d = pressPos - currentPos;
    // Reaching the threshold is enough: with 10 pixels, a move of (6, 8) gives 100 >= 100 and
    // starts the drag.
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void PointerInputModule::ProcessDrag(PointerEvent& e) {
    // A pointer that rests for a frame sends no drag notification, even in mid-drag.
    if (!e.IsPointerMoving() || !e.pointerDrag.Get()) return;
    EventSystem* es = GetEventSystem();
    const float threshold = es ? float(es->PixelDragThreshold()) : 10.f;
    if (!e.dragging && ShouldStartDrag(e.pressPosition, e.position, threshold, e.useDragThreshold)) {
        // Handlers of begin-drag still see dragging as false; it is set once they return.
        events::Execute(e.pointerDrag.Get(), e, &BeginDragTarget::HandleBeginDrag);
        e.dragging = true;
    }
    if (!e.dragging) return;
    // For example, a button pressed inside a list that takes the drag gets its pointer-up here and
    // loses the click. On later frames the pressed object is null, so Execute does nothing and
    // SetPointerPress returns early, leaving lastPress alone.
    if (e.pointerPress.Get() != e.pointerDrag.Get()) {
        events::Execute(e.pointerPress.Get(), e, &PointerUpTarget::HandlePointerUp);
        e.eligibleForClick = false;
        e.SetPointerPress(nullptr);
        e.rawPointerPress = nullptr;
    }
    // A begin-drag handler may have handed the gesture away (cleared the drag target).
    if (SceneObject* drag = e.pointerDrag.Get()) events::Execute(drag, e, &DragTarget::HandleDrag);
}

void PointerInputModule::DeselectIfSelectionChanged(SceneObject* currentOverGo, EventData& data) {
    EventSystem* es = GetEventSystem();
    if (!es) return;
    // Searching upwards means that hitting a child of the selected object keeps the selection.
    // This only clears; selecting the new object is left to others.
    SceneObject* handler = events::GetHandler<SelectTarget>(currentOverGo);
    if (handler != es->CurrentSelected()) es->SetSelected(nullptr, &data);
}

void PointerInputModule::ClearSelection() {
    EventData& data = GetBaseEventData();
    // Exits go out before the slots are freed, because ForEachPointer visits only slots in use.
    ForEachPointer([&](PointerEvent& e) { HandlePointerExitAndEnter(e, nullptr); });
    ClearPointerData();
    if (EventSystem* es = GetEventSystem()) es->SetSelected(nullptr, &data);
}

}  // namespace rt
