/*
 * Turns polled touches, mouse state and navigation axes into events on scene objects. UpdateModule
 * samples the mouse for the activation test, and Process does the sending: first the update event
 * to the selected object, then navigation, then touches or the mouse. Touch and mouse share
 * BeginPress, SendPress and Release, which keep the state of a press in the pointer's own event
 * data from the frame it starts to the frame it ends. A ban or a desktop window without focus
 * stops Process before it sends anything.
 */
#include "framework/input/GVInputModule.h"

#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/events/EventSystem.h"
#include "runtime/events/ExecuteEvents.h"
#include "runtime/events/PointerHandlers.h"
#include "runtime/input/Input.h"

#include <cmath>

namespace ev = rt::events;

namespace {
bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-6f; }

// Two presses on the same object closer than this count as one more click.
constexpr double kDoubleClickTime = 0.3;
}  // namespace

// The platform is matched by prefix, so a longer name that starts with one of the three counts as
// desktop too. Other platforms keep processing without focus.
bool GVInputModule::DesktopWithoutFocus() const {
    if (rt::Application::HasFocus()) return false;
    const std::string& p = rt::Device::Platform();
    return p.starts_with("Linux") || p.starts_with("Windows") || p.starts_with("OSX");
}

bool GVInputModule::IsModuleSupported() { return m_ForceModuleActive || rt::Input::MousePresent() || rt::Input::TouchSupported(); }

bool GVInputModule::ShouldActivateModule() {
    if (!IsActiveAndEnabled()) return false;
    if (m_ForceModuleActive) return true;
    if (rt::Input::GetButtonDown(m_SubmitButton) || rt::Input::GetButtonDown(m_CancelButton)) return true;
    if (!Approximately(rt::Input::GetAxisRaw(m_HorizontalAxis), 0) || !Approximately(rt::Input::GetAxisRaw(m_VerticalAxis), 0))
        return true;
    // These are the last two samples taken by UpdateModule, so movement shows here only once
    // UpdateModule has run after the mouse moved.
    const rt::Vec2 d = m_MousePosition - m_LastMousePosition;
    if (d.x * d.x + d.y * d.y > 0) return true;
    return rt::Input::GetMouseButtonDown(0) || rt::Input::TouchCount() > 0;
}

void GVInputModule::ActivateModule() {
    if (DesktopWithoutFocus()) return;
    rt::PointerInputModule::ActivateModule();
    // Both samples start equal, so the distance travelled while the module was inactive does not
    // count as movement.
    m_MousePosition = m_LastMousePosition = rt::Input::MousePosition();
    if (rt::EventSystem* es = GetEventSystem()) {
        // An existing selection is kept and sent again; the event system's first object serves
        // only when nothing is selected.
        rt::SceneObject* toSelect = es->CurrentSelected() ? es->CurrentSelected() : es->FirstSelected();
        es->SetSelected(toSelect, &GetBaseEventData());
    }
}

void GVInputModule::DeactivateModule() {
    rt::PointerInputModule::DeactivateModule();
    ClearSelection();
}

void GVInputModule::UpdateModule() {
    if (DesktopWithoutFocus()) return;
    // The old sample must be saved before the new one is read, or the two would always be equal
    // and ShouldActivateModule would miss mouse movement.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = rt::Input::MousePosition();
}

void GVInputModule::SetBan(bool ban) {
    // Only a change has an effect: setting the ban twice cancels presses once, and lifting it
    // sends nothing.
    if (ban == m_Ban) return;
    m_Ban = ban;
    if (ban) CancelPresses();
}

void GVInputModule::CancelPresses() {
    // A press the ban interrupts ends here as a cancelled one: its receivers hear the release
    // (and the end of a drag) and no click follows, so nothing stays pressed or dragged.
    ForEachPointer([&](rt::PointerEvent& e) {
        // Pointers that merely hover have no press to end and are skipped, so they hear no stray
        // pointer-up.
        if (!e.pointerPress.Get() && !e.pointerDrag.Get() && !e.dragging) return;
        e.Reset();
        ev::Execute(e.pointerPress.Get(), e, &rt::PointerUpTarget::HandlePointerUp);
        if (e.dragging && e.pointerDrag.Get()) ev::Execute(e.pointerDrag.Get(), e, &rt::EndDragTarget::HandleEndDrag);
        e.eligibleForClick = false;
        e.SetPointerPress(nullptr);
        e.rawPointerPress = nullptr;
        e.dragging = false;
        e.pointerDrag = nullptr;
    });
}

void GVInputModule::Process() {
    if (m_Ban) return;
    if (DesktopWithoutFocus()) return;
    bool used = SendUpdateEventToSelectedObject();
    rt::EventSystem* es = GetEventSystem();
    // An object that uses the update event keeps this frame's navigation from being sent. In the
    // same way a used move event holds back submit and cancel.
    if (!used && es && es->SendNavigationEvents()) {
        used = SendMoveEventToSelectedObject();
        if (!used) SendSubmitEventToSelectedObject();
    }
    if (rt::Input::TouchSupported()) {
        ProcessTouchEvents();
        if (rt::Input::TouchCount() == 0 && HasPointerData()) ClearPointerData();
    } else if (rt::Input::MousePresent()) {
        ProcessMouseEvent(0);
    }
}

// ---------------------------------------------------------------- touches

void GVInputModule::ProcessTouchEvents() {
    for (int i = 0; i < rt::Input::TouchCount(); ++i) {
        const rt::Touch touch = rt::Input::GetTouch(i);
        // Only direct and other non-indirect touches become pointers; an indirect one gets no
        // pointer data here.
        if (touch.type == rt::TouchType::Indirect) continue;
        bool pressed = false, released = false;
        rt::PointerEvent* e = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(*e, pressed, released);
        // A released touch has already sent its exit and emptied its hover list in
        // ProcessTouchPress, so the move and drag steps are left out.
        if (!released) {
            ProcessMove(*e);
            ProcessDrag(*e);
        }
    }
}

void GVInputModule::BeginPress(rt::PointerEvent& e, rt::SceneObject* currentOverGo) {
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    e.useDragThreshold = true;
    // Press position and raycast are frozen here, while the current ones go on changing as the
    // pointer moves.
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOverGo, e);
}

void GVInputModule::SendPress(rt::PointerEvent& e, rt::SceneObject* currentOverGo) {
    rt::SceneObject* newPressed = ev::ExecuteHierarchy(currentOverGo, e, &rt::PointerDownTarget::HandlePointerDown);
    // When nothing handles pointer-down, the click handler found from the same object stands in as
    // the pressed object. Release compares the pressed object with the click handler, so without
    // this step an object that handles only clicks would not get one.
    if (!newPressed) newPressed = ev::GetHandler<rt::PointerClickTarget>(currentOverGo);
    const double now = rt::Time::UnscaledElapsed();
    // The time runs from the previous press, not from the first of the series. Presses on one
    // object at 10.0, 10.2, 10.4 and 10.8 s count 1, 2, 3 and then 1 again, because the last gap
    // of 0.4 s is over the limit.
    if (newPressed && newPressed == e.lastPress.Get())
        e.clickCount = now - e.clickTime < kDoubleClickTime ? e.clickCount + 1 : 1;
    else
        e.clickCount = 1;
    e.clickTime = now;
    e.SetPointerPress(newPressed);
    e.rawPointerPress = currentOverGo;
    e.pointerDrag = ev::GetHandler<rt::DragTarget>(currentOverGo);
    // The drag target hears of a possible drag at the press itself, before any movement.
    if (rt::SceneObject* drag = e.pointerDrag.Get()) ev::Execute(drag, e, &rt::PotentialDragTarget::HandlePotentialDrag);
}

void GVInputModule::ProcessTouchPress(rt::PointerEvent& e, bool pressed, bool released) {
    rt::SceneObject* currentOverGo = e.pointerCurrentRaycast.object.Get();
    // Press and release are tested separately, so a touch that starts and ends within one frame
    // still gets its down and then its up.
    if (pressed) {
        BeginPress(e, currentOverGo);
        // A touch has no hover before it lands, so the enter step comes between BeginPress and
        // SendPress and the object is entered before it hears pointer-down.
        if (e.pointerEnter.Get() != currentOverGo) {
            HandlePointerExitAndEnter(e, currentOverGo);
            e.pointerEnter = currentOverGo;
        }
        SendPress(e, currentOverGo);
    }
    if (released) {
        Release(e, currentOverGo);
        // Touches leave nothing hovered.
        ev::ExecuteHierarchy(e.pointerEnter.Get(), e, &rt::PointerExitTarget::HandlePointerExit);
        e.pointerEnter = nullptr;
        e.hovered.clear();
    }
}

// Sends pointer-up, then either a click or a drop but never both, and end-drag last. The pointer's
// press state is cleared along the way, so a handler sees only what is still set when its turn
// comes.
void GVInputModule::Release(rt::PointerEvent& e, rt::SceneObject* currentOverGo) {
    ev::Execute(e.pointerPress.Get(), e, &rt::PointerUpTarget::HandlePointerUp);
    rt::SceneObject* clickHandler = ev::GetHandler<rt::PointerClickTarget>(currentOverGo);
    // A click needs the release to fall on the handler that was pressed: pressing one button and
    // letting go over another clicks neither. A drop is tried only when there is no click.
    if (e.pointerPress.Get() == clickHandler && e.eligibleForClick)
        ev::Execute(e.pointerPress.Get(), e, &rt::PointerClickTarget::HandlePointerClick);
    else if (e.pointerDrag.Get() && e.dragging)
        ev::ExecuteHierarchy(currentOverGo, e, &rt::DropTarget::HandleDrop);
    e.eligibleForClick = false;
    e.SetPointerPress(nullptr);
    e.rawPointerPress = nullptr;
    // End-drag follows the drop, so the dragged object can tell from its own state whether a drop
    // target took it. By now the pressed object is cleared, but pointerDrag is still set.
    if (e.pointerDrag.Get() && e.dragging) ev::Execute(e.pointerDrag.Get(), e, &rt::EndDragTarget::HandleEndDrag);
    e.dragging = false;
    e.pointerDrag = nullptr;
}

// ---------------------------------------------------------------- mouse

void GVInputModule::ProcessMouseEvent(int /*id*/) {
    MouseState& mouse = GetMousePointerEventData();
    // This is whatever lies under the mouse, pressed or not.
    m_CurrentFocusedObject = mouse.left.data->pointerCurrentRaycast.object;
    ProcessMousePress(mouse.left);
    // Only the left button's data go through the move step; right and middle handle just their
    // presses and drags.
    ProcessMove(*mouse.left.data);
    ProcessDrag(*mouse.left.data);
    ProcessMousePress(mouse.right);
    ProcessDrag(*mouse.right.data);
    ProcessMousePress(mouse.middle);
    ProcessDrag(*mouse.middle.data);
    rt::PointerEvent& left = *mouse.left.data;
    const rt::Vec2 s = left.scrollDelta;
    // The squared length is compared, so a scroll shorter than about 0.001 is ignored.
    if (!Approximately(s.x * s.x + s.y * s.y, 0)) {
        rt::SceneObject* handler = ev::GetHandler<rt::ScrollTarget>(left.pointerCurrentRaycast.object.Get());
        ev::ExecuteHierarchy(handler, left, &rt::ScrollTarget::HandleScroll);
    }
}

void GVInputModule::ProcessMousePress(const ButtonState& button) {
    rt::PointerEvent& e = *button.data;
    rt::SceneObject* currentOverGo = e.pointerCurrentRaycast.object.Get();
    if (button.pressedThisFrame) {
        BeginPress(e, currentOverGo);
        SendPress(e, currentOverGo);
    }
    if (button.releasedThisFrame) {
        Release(e, currentOverGo);
        // If the object under the mouse is no longer the one entered, everything is exited first
        // and the current object is then entered afresh.
        if (currentOverGo != e.pointerEnter.Get()) {
            HandlePointerExitAndEnter(e, nullptr);
            HandlePointerExitAndEnter(e, currentOverGo);
        }
    }
}

// ---------------------------------------------------------------- navigation

rt::Vec2 GVInputModule::GetRawMoveVector() const {
    rt::Vec2 move{rt::Input::GetAxisRaw(m_HorizontalAxis), rt::Input::GetAxisRaw(m_VerticalAxis)};
    // In the frame an axis is pressed as a button its value snaps to full strength, so a raw 0.3
    // becomes 1. An exact 0 stays 0.
    if (rt::Input::GetButtonDown(m_HorizontalAxis)) move.x = move.x < 0 ? -1.f : move.x > 0 ? 1.f : 0.f;
    if (rt::Input::GetButtonDown(m_VerticalAxis)) move.y = move.y < 0 ? -1.f : move.y > 0 ? 1.f : 0.f;
    return move;
}

bool GVInputModule::SendUpdateEventToSelectedObject() {
    rt::EventSystem* es = GetEventSystem();
    if (!es || !es->CurrentSelected()) return false;
    rt::EventData& data = GetBaseEventData();
    ev::Execute(es->CurrentSelected(), data, &rt::UpdateSelectedTarget::HandleUpdateSelected);
    return data.Used();
}

// Sends one move at the press and repeats it while the direction is held. With the default
// settings a held axis moves at 0 s, 0.5 s, 0.6 s, 0.7 s and so on: the long wait applies only
// after the first move, when the count is 1.
bool GVInputModule::SendMoveEventToSelectedObject() {
    const double now = rt::Time::UnscaledElapsed();
    const rt::Vec2 movement = GetRawMoveVector();
    if (Approximately(movement.x, 0) && Approximately(movement.y, 0)) {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    // The dot product is positive for directions less than 90 degrees apart. A right-angle turn or
    // a reversal gives 0 or less, so the count starts over once that move is sent.
    const bool similarDir = movement.x * m_LastMoveVector.x + movement.y * m_LastMoveVector.y > 0;
    bool allow = rt::Input::GetButtonDown(m_HorizontalAxis) || rt::Input::GetButtonDown(m_VerticalAxis);
    if (!allow) {
        // A hair of tolerance, so a clock stepped in exact fractions meets 0.5 s and 0.1 s on time.
        const double wait = similarDir && m_ConsecutiveMoveCount == 1 ? m_RepeatDelay : 1.0 / m_InputActionsPerSecond;
        allow = now + 1e-6 >= m_PrevActionTime + wait;
    }
    if (!allow) return false;
    rt::AxisEvent& axis = GetAxisEventData(movement.x, movement.y, 0.6f);
    if (axis.moveDir != rt::MoveDirection::None) {
        rt::EventSystem* es = GetEventSystem();
        ev::Execute(es ? es->CurrentSelected() : nullptr, axis, &rt::MoveTarget::HandleMove);
        if (!similarDir) m_ConsecutiveMoveCount = 0;
        ++m_ConsecutiveMoveCount;
        // The time and vector are stored only when a move goes out, so the waits run from the last
        // move sent and not from the last frame.
        m_PrevActionTime = now;
        m_LastMoveVector = movement;
    } else {
        m_ConsecutiveMoveCount = 0;
    }
    return axis.Used();
}

bool GVInputModule::SendSubmitEventToSelectedObject() {
    rt::EventSystem* es = GetEventSystem();
    rt::SceneObject* selected = es ? es->CurrentSelected() : nullptr;
    if (!selected) return false;
    rt::EventData& data = GetBaseEventData();
    // Both buttons are tested, so submit and cancel can go out in one frame. Both go to the object
    // selected at the start, even if the submit handler changes the selection.
    if (rt::Input::GetButtonDown(m_SubmitButton)) ev::Execute(selected, data, &rt::SubmitTarget::HandleSubmit);
    if (rt::Input::GetButtonDown(m_CancelButton)) ev::Execute(selected, data, &rt::CancelTarget::HandleCancel);
    return data.Used();
}

void GVInputModule::RegisterType(rt::TypeRegistry& r) {
    // The rate must be above 0 because the repeat wait divides by it, while a delay of 0 is
    // allowed. A check that fails writes its message and yields false through the comma operator.
    r.Register<GVInputModule>("GVInputModule")
        .Field("m_HorizontalAxis", &GVInputModule::m_HorizontalAxis)
        .Field("m_VerticalAxis", &GVInputModule::m_VerticalAxis)
        .Field("m_SubmitButton", &GVInputModule::m_SubmitButton)
        .Field("m_CancelButton", &GVInputModule::m_CancelButton)
        .Field("m_InputActionsPerSecond", &GVInputModule::m_InputActionsPerSecond,
               [](float v, std::string& e) { return v > 0 || (e = "must be greater than 0", false); })
        .Field("m_RepeatDelay", &GVInputModule::m_RepeatDelay,
               [](float v, std::string& e) { return v >= 0 || (e = "must not be negative", false); })
        .Field("m_ForceModuleActive", &GVInputModule::m_ForceModuleActive)
        .Method("SetBan", &GVInputModule::SetBan);
}
