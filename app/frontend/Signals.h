#pragma once
// SIGINT and SIGTERM for the desktop run.
//
// The first signal asks the game to quit as closing the window does: the frame loop reads
// QuitAsked() and ends after the frame in progress (exit status 0). A frame that never returns
// would ignore that, so a second signal ends the process at once, and so does the first one
// while the frame in progress has gone kPatience without returning (at the signal or later). "At once" is the signal's own default
// action (the parent sees the process ended by that signal), after one line on stderr.
//
// Installed for the length of a run (the handlers it replaced come back afterwards), so tests
// that call RunGame keep their own.

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace app {

class SignalGuard {
public:
    static constexpr std::chrono::seconds kPatience{2};

    SignalGuard();
    ~SignalGuard();
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;

    // The signal that asked to quit, or 0.
    static int QuitAsked();
    // Brackets work that may not return (a frame, the game's start-up); kPatience counts from
    // BeginWork.
    static void BeginWork();
    static void EndWork();

private:
    void Watch();

    struct sigaction m_previousInt {}, m_previousTerm {};
    std::thread m_watcher;
};

}  // namespace app
