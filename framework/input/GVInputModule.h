#pragma once
// The game's only input module. Once per frame it turns touches (on a device with touch
// support) or the mouse (on one without) and the navigation keys into pointer and navigation
// notifications. Beyond the usual handling:
//   - Ban stops all processing (no notifications, no clearing); setting it during a press
//     releases that press as cancelled (pointer-up and end-drag sent, no click);
//   - on a touch device only touches count, never the mouse;
//   - a touch's pointer data stay after it ends (with the raycast where it ended) until the
//     first frame in which no touch is down, so GetCurPointerData can still read them;
//   - the mouse's pointer data (ids -1, -2, -3) stay for the run.
// The director adds it to its persistent object.

#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/events/InputModule.h"

#include <string>

namespace rt {
class TypeRegistry;
}

class GVInputModule : public rt::PointerInputModule {
public:
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void UpdateModule() override;
    void Process() override;

    // The pointer data kept for this pointer id (touch finger id, or -1 for the left mouse
    // button); null for an id never seen or already cleared. Never creates data.
    rt::PointerEvent* GetCurPointerData(int fingerId) const { return FindPointerData(fingerId); }
    rt::SceneObject* GetCurrentFocusedObject() const { return m_CurrentFocusedObject.Get(); }

    bool Ban() const { return m_Ban; }
    void SetBan(bool ban);

    const std::string& horizontalAxis() const { return m_HorizontalAxis; }
    void SethorizontalAxis(std::string v) { m_HorizontalAxis = std::move(v); }
    const std::string& verticalAxis() const { return m_VerticalAxis; }
    void SetverticalAxis(std::string v) { m_VerticalAxis = std::move(v); }
    const std::string& submitButton() const { return m_SubmitButton; }
    void SetsubmitButton(std::string v) { m_SubmitButton = std::move(v); }
    const std::string& cancelButton() const { return m_CancelButton; }
    void SetcancelButton(std::string v) { m_CancelButton = std::move(v); }
    float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void SetinputActionsPerSecond(float v) { m_InputActionsPerSecond = v; }
    float repeatDelay() const { return m_RepeatDelay; }
    void SetrepeatDelay(float v) { m_RepeatDelay = v; }
    bool forceModuleActive() const { return m_ForceModuleActive; }
    void SetforceModuleActive(bool v) { m_ForceModuleActive = v; }
    bool allowActivationOnMobileDevice() const { return m_ForceModuleActive; }
    void SetallowActivationOnMobileDevice(bool v) { m_ForceModuleActive = v; }

    static void RegisterType(rt::TypeRegistry& r);

private:
    bool DesktopWithoutFocus() const;
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    rt::Vec2 GetRawMoveVector() const;
    void ProcessTouchEvents();
    void ProcessTouchPress(rt::PointerEvent& pointerEvent, bool pressed, bool released);
    void ProcessMouseEvent(int id);
    void ProcessMousePress(const ButtonState& button);
    // A press: the pointer's press state, then (after the touch's enter step) pointer-down,
    // the pressed object, click counting and the drag target.
    void BeginPress(rt::PointerEvent& e, rt::SceneObject* currentOverGo);
    void SendPress(rt::PointerEvent& e, rt::SceneObject* currentOverGo);
    // The release up to clearing the drag; the caller does the hover step.
    void Release(rt::PointerEvent& e, rt::SceneObject* currentOverGo);
    void CancelPresses();

    double m_PrevActionTime = 0;  // unscaled seconds
    rt::Vec2 m_LastMoveVector{};
    int m_ConsecutiveMoveCount = 0;
    rt::Vec2 m_LastMousePosition{};
    rt::Vec2 m_MousePosition{};
    rt::Ref<rt::SceneObject> m_CurrentFocusedObject;
    bool m_Ban = false;
    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    std::string m_SubmitButton = "Submit";
    std::string m_CancelButton = "Cancel";
    float m_InputActionsPerSecond = 10;
    float m_RepeatDelay = 0.5f;
    bool m_ForceModuleActive = false;
};
