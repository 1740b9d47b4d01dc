#pragma once
// The one place where window-system events become device state and application notifications.
//
//   focus gained / lost           Application::SetFocus(true / false)
//   minimised / restored, hidden  Application::NotifyPause(true / false)
//   window closed, quit           Application::NotifyQuit() then RequestQuit()
//   Escape (and the phone's back key, which SDL reports as AC_BACK)
//                                 rt::Input key Escape, which the director reads as "back"
//   other mapped keys             rt::Input keys
// Pointer input is not translated yet; it belongs in HandleEvent next to the keys.

#include <SDL.h>

namespace app {

class EventPump {
public:
    // Translates one event; true when it was used.
    bool HandleEvent(const SDL_Event& event);
    // Drains SDL's queue through HandleEvent.
    void Pump();

    bool Paused() const { return m_paused; }

private:
    void SetPaused(bool paused);
    bool m_paused = false;
};

}  // namespace app
