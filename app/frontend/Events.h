#pragma once
// The one place where window-system events become device state and application notifications.
//
//   focus gained / lost           Application::SetFocus(true / false)
//   minimised / restored, hidden  Application::NotifyPause(true / false)
//   window closed, quit           Application::NotifyQuit() then RequestQuit()
//   Escape (and the phone's back key, which SDL reports as AC_BACK)
//                                 rt::Input key Escape, which the director reads as "back"
//   other mapped keys             rt::Input keys
//   mouse motion, buttons, wheel  rt::Input mouse (positions mapped into the frame)
//   fingers                       rt::Input touches (indirect devices as indirect touches)
// With touch emulation (--touch) the left mouse button is finger 0 instead of a button, and
// mouse events SDL makes up from real fingers are dropped (the fingers are reported as such).
// Window positions (top-left origin, window points) become frame pixels with a bottom-left
// origin through the frame's rectangle in the window.

#include "runtime/core/Math.h"

#include <SDL.h>

namespace app {

class EventPump {
public:
    // Translates one event; true when it was used.
    bool HandleEvent(const SDL_Event& event);
    // Drains SDL's queue through HandleEvent.
    void Pump();

    bool Paused() const { return m_paused; }

    void SetTouchEmulation(bool on) { m_touchEmulation = on; }
    // windowSize: the window in window points; frameInWindow: where the frame is shown in it;
    // frameSize: the frame in pixels (the screen the game sees).
    void SetFrameGeometry(rt::Vec2 windowSize, rt::Rect frameInWindow, rt::Vec2 frameSize);
    // A window point as a frame pixel (bottom-left origin).
    rt::Vec2 ToFrame(float windowX, float windowY) const;

private:
    void SetPaused(bool paused);
    bool HandlePointer(const SDL_Event& event);
    bool m_paused = false;
    bool m_touchEmulation = false;
    bool m_emulatedFingerDown = false;
    rt::Vec2 m_windowSize{640, 1136};
    rt::Rect m_frameInWindow{0, 0, 640, 1136};
    rt::Vec2 m_frameSize{640, 1136};
};

}  // namespace app
