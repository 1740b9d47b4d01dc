/*
 * Turns pointer events into clicks, switched states and slider values. Handlers filter on the left
 * button and on being interactive, then go through the same setters that code and content use, so
 * the change events fire from one place per widget. A slider maps the screen point to a fraction
 * of its rectangle, stores it and shows it by moving the anchors of its fill and handle.
 */
#include "runtime/ui/Widgets.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/ClickFeedback.h"
#include "runtime/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

Camera* Selectable::EventCamera() const {
    auto* canvas = Owner() ? Owner()->GetComponentInParent<Canvas>() : nullptr;
    // Null without a canvas, which the rectangle mapping treats like an overlay canvas.
    return canvas ? canvas->EventCamera() : nullptr;
}

void Button::Press() {
    // Checked here and not in the click handler, because content can also call Press by name.
    if (!IsInteractive()) return;
    m_OnClick.Invoke();
    ClickFeedback::Clicked();
}

void Button::HandlePointerClick(PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Toggle::SetIsOn(bool on) {
    // Setting the same state fires nothing, so a listener that writes the state back does not
    // loop.
    if (on == m_IsOn) return;
    m_IsOn = on;
    m_OnValueChanged.Invoke(on);
}

void Toggle::HandlePointerClick(PointerEvent& e) {
    if (e.button != PointerButton::Left || !IsInteractive()) return;
    SetIsOn(!m_IsOn);
    ClickFeedback::Clicked();
}

bool Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp, so it is refused along with infinities and the old value
    // stays.
    if (!std::isfinite(v)) return false;
    v = std::clamp(v, 0.f, 1.f);
    if (v == m_Value) return false;
    m_Value = v;
    // Done before the event, so listeners find fill and handle already in place.
    UpdateVisuals();
    if (notify) m_OnValueChanged.Invoke(m_Value);
    return true;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::UpdateVisuals() {
    const int axis = m_Direction == Direction::LeftToRight ? 0 : 1;
    auto setAxis = [axis](Vec2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    // The fill spans from 0 to the value and the handle has both anchors on it: at 0.25 the fill
    // covers the first quarter. The other axis keeps its anchors.
    if (RectTransform* fill = m_FillRect.Get())
        fill->SetAnchors(setAxis(fill->AnchorMin(), 0), setAxis(fill->AnchorMax(), m_Value));
    if (RectTransform* handle = m_HandleRect.Get())
        handle->SetAnchors(setAxis(handle->AnchorMin(), m_Value), setAxis(handle->AnchorMax(), m_Value));
}

void Slider::SetFromScreen(Vec2 screen) {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    Vec2 local;
    if (!rect || !rect->ScreenPointToLocalPoint(screen, EventCamera(), local)) return;
    Rect r = rect->LocalRect();
    const float length = m_Direction == Direction::LeftToRight ? r.width : r.height;
    if (length <= 0) return;
    // r.x is the left edge relative to the pivot: with width 200 and r.x = -100, a local x of 50
    // gives 150 / 200 = 0.75. Points beyond the ends are clamped in Set.
    const float t = m_Direction == Direction::LeftToRight ? (local.x - r.x) / length : (local.y - r.y) / length;
    SetValue(t);
}

void Slider::HandlePointerDown(PointerEvent& e) {
    if (e.button == PointerButton::Left && IsInteractive()) SetFromScreen(e.position);
}

void Slider::HandleDrag(PointerEvent& e) {
    if (e.button == PointerButton::Left && IsInteractive()) SetFromScreen(e.position);
}

void Slider::SetFillRect(RectTransform* r) {
    m_FillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    m_HandleRect = r;
    // A newly assigned rectangle takes the current value at once, since Set skips unchanged
    // values.
    UpdateVisuals();
}

void Selectable::RegisterType(TypeRegistry& r) {
    r.Register<Selectable>("Selectable")
        .Field("m_Interactable", &Selectable::m_Interactable, &Selectable::SetInteractable)
        .Method("SetInteractable", &Selectable::SetInteractable);
}
void Button::RegisterType(TypeRegistry& r) {
    r.Register<Button>("Button").Base<Selectable>().Field("m_OnClick", &Button::m_OnClick).Method("Press", &Button::Press);
}
void Toggle::RegisterType(TypeRegistry& r) {
    r.Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("m_IsOn", &Toggle::m_IsOn, &Toggle::SetIsOn)
        .Field("m_OnValueChanged", &Toggle::m_OnValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}
void Slider::RegisterType(TypeRegistry& r) {
    r.Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("m_Value", &Slider::m_Value, &Slider::SetValue)
        .Field("m_Direction", &Slider::m_Direction)
        .Field("m_FillRect", &Slider::m_FillRect)
        .Field("m_HandleRect", &Slider::m_HandleRect)
        .Field("m_OnValueChanged", &Slider::m_OnValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

}  // namespace rt
