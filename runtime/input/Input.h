#pragma once
// Input devices: keys, mouse and touches.
//
// The front end (or a test) reports raw changes at any time between frames; the engine's input
// phase latches them at the start of each frame, so that everything in one frame sees the same
// state and "went down this frame" is well defined. Screen positions are pixels with the
// origin at the bottom left, y up.

#include "runtime/core/Math.h"

#include <string_view>
#include <vector>

namespace rt {

enum class Key { Escape, Return, Space, Backspace, Tab, Left, Right, Up, Down, F1, F2, F3, F12, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
// Direct: a finger on the screen. Indirect: a touch surface away from the screen (a remote's
// pad), whose positions are not screen points.
enum class TouchType { Direct, Indirect };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    int tapCount = 1;
};

class Input {
public:
    // ---- reported by the front end or a test (takes effect at the next latch)
    static void ReportKey(Key key, bool down);
    static void ReportMousePosition(Vec2 screen);
    static void ReportMouseButton(int button, bool down);
    static void ReportMousePresent(bool present);
    // Wheel movement (x right, y away from the user); what is reported between two latches adds up.
    static void ReportScroll(Vec2 delta);
    static void ReportTouchDown(int fingerId, Vec2 screen, TouchType type = TouchType::Direct);
    static void ReportTouchMove(int fingerId, Vec2 screen);
    static void ReportTouchUp(int fingerId, Vec2 screen, bool canceled = false);

    // ---- read during a frame
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static bool MousePresent();
    static Vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement of this frame.
    static Vec2 MouseScrollDelta();

    // Whether the device has a touch screen. On such a device the first touch is also reported
    // as the primary mouse button and the mouse position, as phones do.
    static bool TouchSupported();
    static void SetTouchSupported(bool supported);

    // Named axes and buttons: "Horizontal" (Left/Right arrows, -1..1), "Vertical" (Down/Up
    // arrows), "Submit" (Return), "Cancel" (Escape). An axis's button is down while either of
    // its keys is. Unknown names read 0 / false (with one error line per name).
    static float GetAxisRaw(std::string_view axis);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);

    // Touches of this frame, in the order their fingers went down. With multi-touch off only
    // one finger is reported: the first one down; a finger that went down while another was
    // down stays unreported until it lifts, even when the first lifts before it.
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Installs the latch as the engine's input phase (once per engine reset).
    static void Install();
    // Applies the reported changes; the input phase calls it.
    static void Latch();
    static void ResetForTests();
};

}  // namespace rt
