#pragma once
// Waiting routines on C++20 coroutines.
//
//   rt::Routine Blink(Lamp* lamp) {
//       for (;;) { lamp->Toggle(); co_await rt::WaitSeconds{0.5f}; }
//   }
//   component->StartRoutine(Blink(lamp), "Blink");
//
// A routine runs at once up to its first wait. Waits for a frame or for time resume in the
// routine step of a later frame (after the update phase); waits for the end of the frame resume
// after the after-update phase of the same frame. `co_await OtherRoutine()` runs the inner
// routine to its end first. A routine belongs to the component that started it and stops when
// that component is destroyed or its object is deactivated.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace rt {

enum class WaitKind { None, Frame, Seconds, RealSeconds, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        long suspendedFrame = 0;
        // Suspended by the end-of-frame step itself: a wait for the end of the frame then means
        // the next frame's, or a routine looping on it would never yield back.
        bool suspendedAtEndOfFrame = false;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    explicit operator bool() const { return bool(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !m_handle; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = Release();
        return parent.promise().child;
    }
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

namespace detail {
// Where the engine stands while it resumes a routine. Routines only run inside the engine's
// resume, so a wait takes the frame from here instead of asking the clock on every suspension.
struct ResumePoint {
    long frame = 0;
    bool endOfFrameStep = false;  // the end-of-frame step is running
};
inline ResumePoint g_resumePoint;
inline void MarkSuspended(Routine::promise_type& p, WaitKind kind) {
    p.wait = kind;
    p.suspendedFrame = g_resumePoint.frame;
    p.suspendedAtEndOfFrame = g_resumePoint.endOfFrameStep;
}
double NowScaled();
double NowReal();
}  // namespace detail

// Resume in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { detail::MarkSuspended(h.promise(), WaitKind::Frame); }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled time have passed (never in the same frame).
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().until = detail::NowScaled() + seconds;
        detail::MarkSuspended(h.promise(), WaitKind::Seconds);
    }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of real (unscaled) time have passed.
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().until = detail::NowReal() + seconds;
        detail::MarkSuspended(h.promise(), WaitKind::RealSeconds);
    }
    void await_resume() const noexcept {}
};

// Resume after the after-update phase of this frame; awaited while the end-of-frame routines
// run, it means the next frame's end.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { detail::MarkSuspended(h.promise(), WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Resume in the first routine step (from the next frame on) where the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().predicate = std::move(predicate);
        detail::MarkSuspended(h.promise(), WaitKind::Until);
    }
    void await_resume() const noexcept {}
};

// Identifies a started routine; 0 is no routine.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace rt
