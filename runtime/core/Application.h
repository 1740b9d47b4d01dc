#pragma once
// Facts and notifications of the running application: identity, the persistent data folder,
// focus, pause and quit.

#include "runtime/core/Delegate.h"
#include "runtime/core/DispatchList.h"

#include <filesystem>
#include <functional>
#include <string>

namespace rt {

class Application {
public:
    // The package identifier (also the key of the save file's cipher): empty until the
    // application settings are applied (rt::ApplicationSettings).
    static const std::string& Identifier();
    static void SetIdentifier(std::string id);
    static const std::string& Version();

    // The per-user folder for saves. Chosen, in this order, from SetPersistentDataPath (the
    // --data-dir flag), $BREVANE_DATA_DIR, $XDG_DATA_HOME/brevane, ~/.local/share/brevane; and
    // created when missing. An empty path means none could be found or created (an error is
    // logged once); writers must then report failure instead of writing elsewhere.
    static const std::filesystem::path& PersistentDataPath();
    // The folder PersistentDataPath would use, and which of those sources chose it ("--data-dir",
    // "BREVANE_DATA_DIR", "XDG_DATA_HOME", "HOME"), without creating anything; both empty when
    // none is set. The front end checks it before anything is played.
    struct DataPathChoice {
        std::filesystem::path path;
        std::string source;
    };
    static DataPathChoice ChoosePersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // Recomputes the folder from the environment at the next read (tests change the environment).
    static void ResetPersistentDataPath();

    // Focus and pause, as reported by the window system (or set by tests).
    static bool HasFocus();
    // Sets the focus flag and calls the focus listeners when it changed.
    static void SetFocus(bool focused);
    // Calls the pause listeners with the flag (minimised or hidden: true).
    static void NotifyPause(bool paused);
    // Calls the quit listeners; the front end then ends the loop.
    static void NotifyQuit();
    static void RequestQuit();
    static bool QuitRequested();

    // Listeners: a function lives until its connection is disconnected (or the run state is
    // reset); a delegate also ends when its owner is freed.
    static Connection OnFocus(std::function<void(bool)> f);
    static Connection OnFocus(Delegate<void(bool)> d);
    static Connection OnPause(std::function<void(bool)> f);
    static Connection OnPause(Delegate<void(bool)> d);
    static Connection OnQuit(std::function<void()> f);
    static Connection OnQuit(Delegate<void()> d);
    // Forgets every listener and resets the flags (the test harness calls it between tests).
    static void ResetForTests();
};

}  // namespace rt
