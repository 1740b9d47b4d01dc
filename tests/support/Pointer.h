#pragma once
// Pointer input for tests: taps, presses and drags at a named object or a screen point, through
// the device state (rt::Input) and real frames, as a player's finger or mouse would.
//
//   rt::test::Harness h(...);
//   rt::test::InstallPointerRuntime();            // input latch, physics and event phases, types
//   rt::test::Pointer finger(h);                  // a touch screen, finger 0
//   finger.Tap("Canvas/Panel/OK");                // down, a frame, up, a frame
//   rt::test::Pointer mouse(h, rt::test::Pointer::Mode::Mouse);
//   mouse.Drag({100, 100}, {100, 300}, 10);       // press, 10 frames of movement, release
//
// Each call reports the change and steps one frame (1/60 s) after it, so the notifications it
// causes have been sent when it returns. Positions are screen pixels, bottom-left origin.

#include "runtime/core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace rt {
class SceneObject;
}

namespace rt::test {

class Harness;

// Installs what pointer input needs on a freshly reset engine: the input latch, the physics
// and event-system phases, and the render, event, physics and UI types.
void InstallPointerRuntime();

class Pointer {
public:
    // Touch: the device supports touch and this pointer is a finger. Mouse: the device has no
    // touch and this pointer is the mouse (its left button; Press/Release take another).
    enum class Mode { Touch, Mouse };

    explicit Pointer(Harness& harness, Mode mode = Mode::Touch, int finger = 0);

    // The screen point of an object: the centre of its UI rectangle (through its canvas's
    // camera), otherwise its position seen by the main camera. Empty when it cannot be seen.
    static std::optional<Vec2> ScreenPointOf(const SceneObject& object);
    std::optional<Vec2> ScreenPointOf(std::string_view path) const;

    void Press(Vec2 screen, int mouseButton = 0);
    void MoveTo(Vec2 screen);
    void Release(int mouseButton = 0);
    // A touch that the system takes away (a call comes in): ends as cancelled.
    void Cancel();
    void Tap(Vec2 screen);
    // False (and nothing happens) when the object is missing or cannot be seen.
    bool Tap(std::string_view path);
    // Press at from, move to to in steps frames (straight line), release there.
    void Drag(Vec2 from, Vec2 to, int steps = 10);
    bool Drag(std::string_view fromPath, std::string_view toPath, int steps = 10);
    // Press, then move in steps frames without releasing (for checks in the middle of a drag).
    void DragWithoutRelease(Vec2 from, Vec2 to, int steps = 10);

    Vec2 Position() const { return m_position; }
    bool Down() const { return m_down; }
    void Frame(int frames = 1);

private:
    Harness& m_harness;
    Mode m_mode;
    int m_finger;
    Vec2 m_position{};
    bool m_down = false;
};

}  // namespace rt::test
