#pragma once
// Work from other threads onto the main thread, and a small launcher of background jobs.
//
// The queue is a component on its own hidden object "Loom" that survives scene loads. Any thread
// may queue an action with a parameter; it runs on the main thread in the update phase of the
// next frame, or, with a delay, in the first frame whose scaled clock has reached the due time.
// Items queued while the queue's actions run wait for the next frame. The locks are held only
// while items go in or out, never while actions run.
//
// Only the main thread creates the queue (Initialize, Current, or a first QueueOnMainThread
// there). An item queued from another thread while there is no current queue is dropped with a
// log line; so is one queued after the queue's object was disabled.
//
// RunAsync starts a job on a thread of its own, at most maxThreads at a time: a call beyond the
// cap waits in steps of 100 ms until a job ends. A job that throws is logged, never ends the
// program.

#include "runtime/core/Component.h"
#include "runtime/core/Value.h"

#include <atomic>
#include <functional>

class Loom : public rt::Component {
public:
    using Action = std::function<void(const rt::Value& param)>;

    static inline int maxThreads = 8;
    static std::atomic<int> numThreads;

    // Creates the queue object on first use; main thread only (a call from another thread is
    // logged and does nothing).
    static void Initialize();
    // Initialize(), then the queue (null on other threads before it exists, or once disabled).
    static Loom* Current();
    static bool IsInitialized();

    static void QueueOnMainThread(Action taction);
    static void QueueOnMainThread(Action taction, rt::Value tparam);
    // time <= 0: an immediate item; otherwise due at the scaled clock now + time seconds.
    static void QueueOnMainThread(Action taction, rt::Value tparam, float time);

    static void RunAsync(std::function<void()> a);

    // Drops the queue, its items and the flags (the run state's reset; tests).
    static void Reset();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
};
