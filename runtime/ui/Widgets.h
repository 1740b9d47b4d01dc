#pragma once
// The interactive widgets: buttons, toggles and sliders. Each reacts to pointer notifications
// only while it is interactable, active and enabled.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/events/PointerHandlers.h"
#include "runtime/ui/UIEvent.h"

namespace rt {

class RectTransform;
class Camera;

class Selectable : public Component {
public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool v) { m_Interactable = v; }
    // Interactable, active and enabled: what every widget checks before reacting.
    bool IsInteractive() const { return m_Interactable && IsActiveAndEnabled() && !IsDestroying(); }

protected:
    // The camera of the canvas this widget is on (null for an overlay canvas).
    Camera* EventCamera() const;
    bool m_Interactable = true;

public:
    static void RegisterType(TypeRegistry& registry);

private:
};

class Button : public Selectable, public PointerClickTarget {
public:
    UIEventSink<>& OnClick() { return m_OnClick; }
    // What a click does; also for code that presses the button.
    void Press();
    void HandlePointerClick(PointerEvent& e) override;

public:
    static void RegisterType(TypeRegistry& registry);

private:
    UIEvent<> m_OnClick;
};

class Toggle : public Selectable, public PointerClickTarget {
public:
    bool IsOn() const { return m_IsOn; }
    // Raises OnValueChanged when the state changes, from code as from a click.
    void SetIsOn(bool on);
    // Sets the state without raising the event (restoring saved state).
    void SetIsOnWithoutNotify(bool on) { m_IsOn = on; }
    UIEventSink<bool>& OnValueChanged() { return m_OnValueChanged; }
    void HandlePointerClick(PointerEvent& e) override;

public:
    static void RegisterType(TypeRegistry& registry);

private:
    bool m_IsOn = false;
    UIEvent<bool> m_OnValueChanged;
};

// A value from 0 to 1 set by dragging along the slider's rectangle (left to right, or bottom
// to top). The fill rectangle's right (top) anchor follows the value; the handle's anchors sit
// at the value.
class Slider : public Selectable, public PointerDownTarget, public DragTarget, public PotentialDragTarget {
public:
    enum class Direction { LeftToRight = 0, BottomToTop = 1 };

    float GetValue() const { return m_Value; }
    // Clamped to 0..1; raises OnValueChanged when the value changes, as a drag does.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction d) {
        m_Direction = d;
        UpdateVisuals();
    }
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);
    UIEventSink<float>& OnValueChanged() { return m_OnValueChanged; }

    void HandlePointerDown(PointerEvent& e) override;
    void HandleDrag(PointerEvent& e) override;
    void HandlePotentialDrag(PointerEvent& e) override { e.useDragThreshold = false; }

protected:
    void OnCreate() override { UpdateVisuals(); }

public:
    static void RegisterType(TypeRegistry& registry);

private:
    void SetFromScreen(Vec2 screen);
    void UpdateVisuals();
    bool Set(float v, bool notify);

    float m_Value = 0;
    Direction m_Direction = Direction::LeftToRight;
    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    UIEvent<float> m_OnValueChanged;
};

}  // namespace rt
