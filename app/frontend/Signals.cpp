#include "app/frontend/Signals.h"

#include <semaphore.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {
namespace {

// Shared with the handler: lock-free atomics and a semaphore (sem_post is async-signal-safe).
std::atomic<int> g_signal{0};       // the first signal
std::atomic<int> g_count{0};        // signals since the guard was installed
std::atomic<long long> g_workSince{0};  // steady-clock ns when the work in progress began, 0: none
std::atomic<bool> g_stop{false};
sem_t g_wake;

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Say(const char* text) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

[[noreturn]] void EndNow(int sig) {
    ::signal(sig, SIG_DFL);
    // Inside its own handler the signal is blocked: let it through, so its default action ends
    // the process now.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::kill(::getpid(), sig);
    ::_exit(128 + sig);  // only if the signal's default action did not end the process
}

extern "C" void OnSignal(int sig) {
    const int saved = errno;
    if (g_count.fetch_add(1) >= 1) {
        Say("[error] A second signal: ending at once\n");
        EndNow(sig);
    }
    g_signal.store(sig);
    ::sem_post(&g_wake);
    errno = saved;
}

}  // namespace

SignalGuard::SignalGuard() {
    g_signal = 0;
    g_count = 0;
    g_workSince = 0;
    g_stop = false;
    ::sem_init(&g_wake, 0, 0);
    m_watcher = std::thread([this] { Watch(); });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, &m_previousInt);
    ::sigaction(SIGTERM, &sa, &m_previousTerm);
}

SignalGuard::~SignalGuard() {
    ::sigaction(SIGINT, &m_previousInt, nullptr);
    ::sigaction(SIGTERM, &m_previousTerm, nullptr);
    g_stop = true;
    ::sem_post(&g_wake);
    m_watcher.join();
    ::sem_destroy(&g_wake);
}

int SignalGuard::QuitAsked() { return g_signal.load(); }

void SignalGuard::BeginWork() { g_workSince.store(Now()); }
void SignalGuard::EndWork() { g_workSince.store(0); }

void SignalGuard::Watch() {
    // Asleep until a signal (or the end of the run); then, while the run goes on, watch the work
    // in progress: once it has gone kPatience without returning (already at the signal, or
    // later), the process ends.
    while (::sem_wait(&g_wake) != 0 && errno == EINTR) {
    }
    if (g_stop) return;
    const long long patience = std::chrono::duration_cast<std::chrono::nanoseconds>(kPatience).count();
    while (!g_stop) {
        const long long since = g_workSince.load();
        if (since != 0 && Now() - since >= patience) {
            Say("[error] The frame in progress has not returned since the signal; ending at once\n");
            EndNow(g_signal.load());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace app
