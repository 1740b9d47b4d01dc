/*
 * Holds the program's identity, its data folder and its focus and quit flags, and passes focus,
 * pause and quit events to listeners. All of it lives in one AppState obtained from RunState. The
 * data folder is worked out at the first read and remembered until it is set or reset. Events go
 * through NotifyAll, which shields the listeners from each other's exceptions.
 */
#include "runtime/core/Application.h"

#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Signal.h"

#include <cstdlib>
#include <exception>
#include <optional>
#include <system_error>

namespace rt {
namespace {

struct AppState {
    std::string identifier;  // from the application settings asset
    std::string version = "0.1.0";
    std::optional<std::filesystem::path> overridePath;
    // Unset means not worked out yet; an empty path means that it was tried and no folder could be
    // had.
    std::optional<std::filesystem::path> resolved;
    bool focus = true;
    bool quit = false;
    Signal<bool> focusListeners;
    Signal<bool> pauseListeners;
    Signal<> quitListeners;

    // The identity and the data folder are the program's; a reset gives back the flags and
    // forgets the listeners.
    void Reset() {
        focus = true;
        quit = false;
        focusListeners.Clear();
        pauseListeners.Clear();
        quitListeners.Clear();
    }
};

AppState& S() { return RunState::Get().State<AppState>(); }

}  // namespace

Application::DataPathChoice Application::ChoosePersistentDataPath() {
    AppState& s = S();
    if (s.overridePath) return {*s.overridePath, "--data-dir"};
    // An empty variable counts as unset and falls through to the next source. With only
    // HOME=/home/u set, the result is /home/u/.local/share/brevane with the source "HOME".
    if (const char* d = std::getenv("BREVANE_DATA_DIR"); d && *d) return {d, "BREVANE_DATA_DIR"};
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return {std::filesystem::path(x) / "brevane", "XDG_DATA_HOME"};
    if (const char* h = std::getenv("HOME"); h && *h) return {std::filesystem::path(h) / ".local" / "share" / "brevane", "HOME"};
    return {};
}

const std::string& Application::Identifier() { return S().identifier; }
void Application::SetIdentifier(std::string id) { S().identifier = std::move(id); }
const std::string& Application::Version() { return S().version; }

const std::filesystem::path& Application::PersistentDataPath() {
    AppState& s = S();
    if (!s.resolved) {
        std::filesystem::path p = ChoosePersistentDataPath().path;
        if (p.empty()) {
            Log::Error("No persistent data folder: set --data-dir or BREVANE_DATA_DIR");
        } else {
            std::error_code ec;
            std::filesystem::create_directories(p, ec);
            // create_directories reports no error for a folder that already exists, so an existing
            // data folder passes here.
            if (ec || !std::filesystem::is_directory(p)) {
                Log::Errorf("Cannot create the data folder {}: {}", p.string(), ec.message());
                p.clear();
            }
        }
        // A failure is stored as well, so the error is logged once and the folder is not tried
        // again until the path is set or reset.
        s.resolved = p;
    }
    return *s.resolved;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    S().overridePath = std::move(path);
    // Without this the next read would still return the former folder. It also ends the path that
    // earlier PersistentDataPath calls returned by reference, so a caller that needs it for longer
    // has to copy it.
    S().resolved.reset();
}

void Application::ResetPersistentDataPath() {
    S().overridePath.reset();
    S().resolved.reset();
}

namespace {
// Every listener hears the notification, even when one before it throws.
template <class... A>
void NotifyAll(const char* what, Signal<A...>& listeners, A... args) {
    listeners.Each([&](const auto& f) {
        try {
            // The arguments are passed as they are and not moved, since the same values go to
            // every listener.
            f(args...);
        } catch (const std::exception& ex) {
            Log::Errorf("A {} listener failed: {}", what, ex.what());
        } catch (...) {
            Log::Errorf("A {} listener failed", what);
        }
    });
}
}  // namespace

bool Application::HasFocus() { return S().focus; }

void Application::SetFocus(bool focused) {
    AppState& s = S();
    if (s.focus == focused) return;
    // Set before the listeners are called, so one that asks HasFocus sees the new value.
    s.focus = focused;
    NotifyAll("focus", s.focusListeners, focused);
}

// Keeps no flag, unlike SetFocus: two calls with the same value notify twice.
void Application::NotifyPause(bool paused) { NotifyAll("pause", S().pauseListeners, paused); }

void Application::NotifyQuit() { NotifyAll("quit", S().quitListeners); }

// Only raises the flag, which stays up until a reset; the quit listeners are called by NotifyQuit
// alone.
void Application::RequestQuit() { S().quit = true; }
bool Application::QuitRequested() { return S().quit; }

// Functions and delegates for one event join the same signal, so a single notification reaches
// both.
Connection Application::OnFocus(std::function<void(bool)> f) { return S().focusListeners.Connect(std::move(f)); }
Connection Application::OnFocus(Delegate<void(bool)> d) { return S().focusListeners.Connect(d); }
Connection Application::OnPause(std::function<void(bool)> f) { return S().pauseListeners.Connect(std::move(f)); }
Connection Application::OnPause(Delegate<void(bool)> d) { return S().pauseListeners.Connect(d); }
Connection Application::OnQuit(std::function<void()> f) { return S().quitListeners.Connect(std::move(f)); }
Connection Application::OnQuit(Delegate<void()> d) { return S().quitListeners.Connect(d); }

void Application::ResetForTests() { S().Reset(); }

}  // namespace rt
