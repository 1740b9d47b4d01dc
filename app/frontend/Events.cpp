/*
 * Turns SDL events into calls on rt::Input and rt::Application. Pump feeds the queue to
 * HandleEvent, which deals with quit, window and key events and passes the rest to HandlePointer.
 * Pointer positions go through ToFrame, so they are only as good as the last geometry given to
 * SetFrameGeometry. Listener calls are wrapped in Notify, so an exception from one does not stop
 * the pump.
 */
#include "app/frontend/Events.h"

#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"

#include <exception>
#include <optional>

namespace app {
namespace {

// A key without an entry gives nullopt, and HandleEvent then reports the event as unused.
std::optional<rt::Key> MapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return rt::Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return rt::Key::Return;
        case SDLK_SPACE: return rt::Key::Space;
        case SDLK_BACKSPACE: return rt::Key::Backspace;
        case SDLK_TAB: return rt::Key::Tab;
        case SDLK_LEFT: return rt::Key::Left;
        case SDLK_RIGHT: return rt::Key::Right;
        case SDLK_UP: return rt::Key::Up;
        case SDLK_DOWN: return rt::Key::Down;
        case SDLK_F1: return rt::Key::F1;
        case SDLK_F2: return rt::Key::F2;
        case SDLK_F3: return rt::Key::F3;
        case SDLK_F12: return rt::Key::F12;
        default: return std::nullopt;
    }
}

// The game's listeners run inside the event translation; one that throws must not lose the
// event's effect (a close that never quits) nor end the program.
template <class F>
void Notify(const char* what, F&& notify) {
    try {
        notify();
    } catch (const std::exception& ex) {
        rt::Log::Errorf("A {} listener failed: {}", what, ex.what());
    } catch (...) {
        rt::Log::Errorf("A {} listener failed", what);
    }
}

}  // namespace

void EventPump::SetPaused(bool paused) {
    // Minimising sends both "minimised" and "hidden"; the game hears one pause.
    if (paused == m_paused) return;
    // Stored before the listeners run, so one that throws still leaves the new state in place. The
    // flag starts false, so the "shown" event of a new window notifies nobody.
    m_paused = paused;
    Notify("pause", [paused] { rt::Application::NotifyPause(paused); });
}

bool EventPump::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Closing the last window makes SDL send a quit event as well as the close event; this
            // test keeps the listeners from hearing it twice.
            if (!rt::Application::QuitRequested()) {
                Notify("quit", [] { rt::Application::NotifyQuit(); });
                rt::Application::RequestQuit();
            }
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Notify("focus", [] { rt::Application::SetFocus(true); }); return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: Notify("focus", [] { rt::Application::SetFocus(false); }); return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); return true;
                case SDL_WINDOWEVENT_CLOSE: {
                    // The close takes the same path as a real quit event, including the test for
                    // an earlier request.
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    return HandleEvent(quit);
                }
                default: return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys repeat as further key-down events; the key state already says "held".
            if (e.type == SDL_KEYDOWN && e.key.repeat) return true;
            const auto key = MapKey(e.key.keysym.sym);
            if (!key) return false;
            rt::Input::ReportKey(*key, e.type == SDL_KEYDOWN);
            return true;
        }
        default: return HandlePointer(e);
    }
}

// The three values belong together: a finger is scaled by the window size and then mapped through
// the rectangle, so a stale one among them shifts the positions.
void EventPump::SetFrameGeometry(rt::Vec2 windowSize, rt::Rect frameInWindow, rt::Vec2 frameSize) {
    m_windowSize = windowSize;
    m_frameInWindow = frameInWindow;
    m_frameSize = frameSize;
}

rt::Vec2 EventPump::ToFrame(float x, float y) const {
    const rt::Rect& r = m_frameInWindow;
    if (r.width <= 0 || r.height <= 0) return {};
    // The y axis is turned over here. With a 640 x 1136 frame shown at x = 320 in a 1280 x 1136
    // window, the point (640, 100) becomes (320, 1036). Points on the black bars give values
    // outside the frame; they are not clamped.
    return rt::Vec2{(x - r.x) / r.width * m_frameSize.x, m_frameSize.y - (y - r.y) / r.height * m_frameSize.y};
}

bool EventPump::HandlePointer(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            // SDL marks the mouse events it makes from touches with this id. Under emulation they
            // would press finger 0 in addition to the real finger.
            if (m_touchEmulation && e.motion.which == SDL_TOUCH_MOUSEID) return true;
            const rt::Vec2 p = ToFrame(float(e.motion.x), float(e.motion.y));
            rt::Input::ReportMousePosition(p);
            // Finger 0 exists only while the left button is held; plain hovering moves just the
            // mouse.
            if (m_emulatedFingerDown) rt::Input::ReportTouchMove(0, p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (m_touchEmulation && e.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const rt::Vec2 p = ToFrame(float(e.button.x), float(e.button.y));
            // Reported before the button, so that a press is seen at its own position and not at
            // that of the last motion.
            rt::Input::ReportMousePosition(p);
            // SDL counts left, middle, right as 1, 2, 3, while the input side takes 0 for left, 1
            // for right and 2 for middle. Other buttons give -1 and count as unused, though their
            // position has been reported.
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) return false;
            if (m_touchEmulation && button == 0) {
                // Downs and ups are paired through the flag: a release whose press came before
                // emulation was switched on reports no touch.
                if (down && !m_emulatedFingerDown) rt::Input::ReportTouchDown(0, p);
                if (!down && m_emulatedFingerDown) rt::Input::ReportTouchUp(0, p);
                m_emulatedFingerDown = down;
                return true;
            }
            rt::Input::ReportMouseButton(button, down);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // With flipped scrolling SDL delivers both axes negated, and this turns them back.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            rt::Input::ReportScroll(rt::Vec2{e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const rt::Vec2 p = ToFrame(e.tfinger.x * m_windowSize.x, e.tfinger.y * m_windowSize.y);
            // The emulated finger is 0; real ones are numbered after it.
            const int id = int(e.tfinger.fingerId & 0x3fffffff) + 1;
            if (e.type == SDL_FINGERDOWN) {
                // The device type is looked up just for the down event; moves and ups carry the id
                // alone.
                const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(e.tfinger.touchId);
                const bool indirect = type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
                rt::Input::ReportTouchDown(id, p, indirect ? rt::TouchType::Indirect : rt::TouchType::Direct);
            } else if (e.type == SDL_FINGERMOTION) {
                rt::Input::ReportTouchMove(id, p);
            } else {
                rt::Input::ReportTouchUp(id, p);
            }
            return true;
        }
        default: return false;
    }
}

void EventPump::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

}  // namespace app
