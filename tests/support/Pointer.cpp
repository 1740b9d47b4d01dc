/*
 * Simulates a finger or a mouse by reporting device changes to Input and then stepping the
 * harness, so that the engine handles them in ordinary frames. Press, MoveTo, Release and Cancel
 * each make one report and run a frame; taps and drags are built from them. The path overloads
 * first turn objects into screen points, and do nothing if that fails.
 */
#include "tests/support/Pointer.h"

#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/events/EventSystem.h"
#include "runtime/events/EventTypes.h"
#include "runtime/input/Input.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/physics2d/PhysicsTypes.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UITypes.h"
#include "tests/support/Harness.h"

namespace rt::test {

void InstallPointerRuntime() {
    Input::Install();
    Physics2D::Install();
    EventSystem::Install();
    RegisterRenderTypes();
    RegisterEventTypes();
    RegisterPhysicsTypes();
    RegisterUITypes();
}

// Touch support is a global input setting, so the pointer constructed last decides it for all. The
// harness is kept by reference and must outlive the pointer.
Pointer::Pointer(Harness& harness, Mode mode, int finger) : m_harness(harness), m_mode(mode), m_finger(finger) {
    Input::SetTouchSupported(mode == Mode::Touch);
}

std::optional<Vec2> Pointer::ScreenPointOf(const SceneObject& object) {
    if (auto* rect = dynamic_cast<const RectTransform*>(object.GetTransform())) {
        Vec3 c[4];
        rect->GetWorldCorners(c);
        // Corners 0 and 2 are diagonally opposite, so their average is the centre, whatever the
        // pivot.
        const Vec3 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, (c[0].z + c[2].z) / 2};
        const Canvas* canvas = object.GetComponentInParent<Canvas>();
        const Camera* cam = canvas ? canvas->EventCamera() : nullptr;
        // Without an event camera the canvas's world coordinates are taken as screen pixels
        // directly.
        if (!cam) return centre.xy();
        return cam->WorldToScreenPoint(centre).xy();
    }
    const Camera* cam = Camera::Main();
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(object.GetTransform()->Position()).xy();
}

std::optional<Vec2> Pointer::ScreenPointOf(std::string_view path) const {
    // Find is called without inactive objects, so an inactive target gives no point.
    const SceneObject* o = m_harness.Find(path);
    return o ? ScreenPointOf(*o) : std::nullopt;
}

void Pointer::Frame(int frames) { m_harness.Step(frames); }

void Pointer::Press(Vec2 screen, int mouseButton) {
    m_position = screen;
    m_down = true;
    if (m_mode == Mode::Touch) {
        Input::ReportTouchDown(m_finger, screen);
    } else {
        // The position goes in before the button, so the press lands at the new point.
        Input::ReportMousePosition(screen);
        Input::ReportMouseButton(mouseButton, true);
    }
    Frame();
}

void Pointer::MoveTo(Vec2 screen) {
    m_position = screen;
    if (m_mode == Mode::Touch) {
        // A lifted finger has no touch to move: only the stored position changes, and the frame
        // still runs.
        if (m_down) Input::ReportTouchMove(m_finger, screen);
    } else {
        Input::ReportMousePosition(screen);
    }
    Frame();
}

// A touch ends at the last position given to Press or MoveTo.
void Pointer::Release(int mouseButton) {
    m_down = false;
    if (m_mode == Mode::Touch)
        Input::ReportTouchUp(m_finger, m_position);
    else
        Input::ReportMouseButton(mouseButton, false);
    Frame();
}

// Only a touch can be reported as cancelled; in mouse mode this is a plain release of button 0.
void Pointer::Cancel() {
    m_down = false;
    if (m_mode == Mode::Touch)
        Input::ReportTouchUp(m_finger, m_position, true);
    else
        Input::ReportMouseButton(0, false);
    Frame();
}

void Pointer::Tap(Vec2 screen) {
    Press(screen);
    Release();
}

bool Pointer::Tap(std::string_view path) {
    const auto p = ScreenPointOf(path);
    if (!p) return false;
    Tap(*p);
    return true;
}

void Pointer::DragWithoutRelease(Vec2 from, Vec2 to, int steps) {
    Press(from);
    if (steps < 1) steps = 1;
    // Starting at 1 skips the point already pressed, and the last step lands on the target: from y
    // 100 to 300 in 10 steps, the moves go 120, 140, up to 300.
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
}

void Pointer::Drag(Vec2 from, Vec2 to, int steps) {
    DragWithoutRelease(from, to, steps);
    Release();
}

bool Pointer::Drag(std::string_view fromPath, std::string_view toPath, int steps) {
    // Both ends are resolved before the press, so a target that moves during the drag is not
    // followed.
    const auto a = ScreenPointOf(fromPath);
    const auto b = ScreenPointOf(toPath);
    if (!a || !b) return false;
    Drag(*a, *b, steps);
    return true;
}

}  // namespace rt::test
