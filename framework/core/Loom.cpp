/*
 * Carries actions from any thread to the main thread and starts background jobs.
 * QueueOnMainThread() puts items into one of two locked queues in a shared state, and OnUpdate()
 * moves them out under the lock and runs them after releasing it. The component only publishes
 * itself as _current in OnEnable() and withdraws in OnDisable(), OnDestroy() or Reset(); without a
 * current component new items are dropped.
 */
#include "framework/core/Loom.h"

#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

std::atomic<int> Loom::numThreads{0};

namespace {

// Namespace-scope statics are initialised before main, on the main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();
bool OnMainThread() { return std::this_thread::get_id() == g_mainThread; }

struct Item {
    Loom::Action action;
    rt::Value param;
};
struct DelayedItem {
    double time;
    Loom::Action action;
    rt::Value param;
};

// The queues live outside the component so that a thread racing the queue's teardown never
// touches freed memory: `current` is read and items go in under the same lock that teardown
// takes to clear it.
struct LoomState {
    // actionsLock guards _actions and delayedLock guards _delayed. _current is written with both
    // held, so holding either one is enough to keep it from changing. The two _current... vectors
    // are used by OnUpdate() alone and need no lock.
    std::mutex actionsLock;
    std::vector<Item> _actions;
    std::mutex delayedLock;
    std::vector<DelayedItem> _delayed;
    std::vector<Item> _currentActions;
    std::vector<DelayedItem> _currentDelayed;
    std::atomic<Loom*> _current{nullptr};
    std::atomic<bool> initialized{false};
    // The scaled clock as the main thread last saw it, for delays queued from other threads.
    std::atomic<double> clock{0};
};

LoomState& S() {
    static LoomState* s = new LoomState();  // outlives static destruction: jobs may still queue
    return *s;
}

// Other threads get the value stored by the last OnUpdate(), so a delay queued there counts from
// that frame: clock 10.0 plus 2 s is due at 12.0.
double ClockNow() { return OnMainThread() ? rt::Time::Elapsed() : S().clock.load(std::memory_order_relaxed); }

void Dropped(const char* why) { rt::Log::Warningf("Loom: an item queued {} was dropped", why); }

// Catches per item, so one failing action does not keep the rest of the batch from running. An
// empty action is skipped.
void RunItem(const Loom::Action& action, const rt::Value& param) {
    try {
        if (action) action(param);
    } catch (const std::exception& ex) {
        rt::Log::Errorf("Loom: a queued action failed: {}", ex.what());
    } catch (...) {
        rt::Log::Error("Loom: a queued action failed");
    }
}

}  // namespace

void Loom::Initialize() {
    LoomState& s = S();
    if (s.initialized.load()) return;
    if (!OnMainThread()) {
        rt::Log::Error("Loom: Initialize must run on the main thread; nothing was created");
        return;
    }
    // Set before the object is created, so a nested call during creation returns at the top
    // instead of making a second queue.
    s.initialized = true;
    s.clock = rt::Time::Elapsed();
    // The queues outlive the run state (other threads may still hold on to them); its reset
    // empties them.
    rt::RunState::Get().AddReset("Loom", &Loom::Reset);
    rt::SceneObject* go = rt::SceneObject::Create("Loom");
    go->SetHidden(true);
    go->AddComponent<Loom>();
    rt::KeepAcrossScenes(go);
}

Loom* Loom::Current() {
    if (OnMainThread()) Initialize();
    return S()._current.load();
}

bool Loom::IsInitialized() { return S().initialized.load(); }

void Loom::QueueOnMainThread(Action taction) { QueueOnMainThread(std::move(taction), rt::Value(), 0.f); }

void Loom::QueueOnMainThread(Action taction, rt::Value tparam) { QueueOnMainThread(std::move(taction), std::move(tparam), 0.f); }

void Loom::QueueOnMainThread(Action taction, rt::Value tparam, float time) {
    if (OnMainThread()) Initialize();
    LoomState& s = S();
    if (time <= 0.f) {
        std::lock_guard lock(s.actionsLock);
        // Tested under the lock: teardown could otherwise clear the queue between the test and the
        // push and leave a stale item behind.
        if (!s._current.load()) return Dropped(OnMainThread() ? "after the queue was disabled" : "with no queue yet");
        s._actions.push_back(Item{std::move(taction), std::move(tparam)});
    } else {
        const double due = ClockNow() + time;
        std::lock_guard lock(s.delayedLock);
        if (!s._current.load()) return Dropped(OnMainThread() ? "after the queue was disabled" : "with no queue yet");
        s._delayed.push_back(DelayedItem{due, std::move(taction), std::move(tparam)});
    }
}

void Loom::RunAsync(std::function<void()> a) {
    // Creates the queue before the job starts, because a job on its own thread cannot create it
    // and its queued results would be dropped.
    if (OnMainThread()) Initialize();
    while (numThreads.load() >= maxThreads) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    numThreads.fetch_add(1);
    std::thread([job = std::move(a)] {
        try {
            if (job) job();
        } catch (const std::exception& ex) {
            rt::Log::Errorf("Loom: a background job failed: {}", ex.what());
        } catch (...) {
            rt::Log::Error("Loom: a background job failed");
        }
        // Reached whether or not the job threw, since both kinds of exception are caught above; a
        // missed decrement would use up one place under the cap for good.
        numThreads.fetch_sub(1);
    }).detach();
}

void Loom::OnEnable() {
    LoomState& s = S();
    std::scoped_lock lock(s.actionsLock, s.delayedLock);
    s._current = this;
    s.initialized = true;
}

void Loom::OnUpdate() {
    LoomState& s = S();
    const double now = rt::Time::Elapsed();
    s.clock.store(now, std::memory_order_relaxed);
    if (s._current.load() != this) return;

    s._currentActions.clear();
    {
        std::lock_guard lock(s.actionsLock);
        // The swap empties the shared queue in one step, so actions that queue more items fill
        // _actions for the next frame.
        s._currentActions.swap(s._actions);
    }
    for (const Item& item : s._currentActions) RunItem(item.action, item.param);
    s._currentActions.clear();

    s._currentDelayed.clear();
    {
        std::lock_guard lock(s.delayedLock);
        std::size_t w = 0;
        // Due items run in the order they were queued, not by due time: A due at 12.0 and then B
        // due at 11.5 both run in a frame at 12.3, A first.
        for (std::size_t r = 0; r < s._delayed.size(); ++r) {
            if (s._delayed[r].time <= now)
                s._currentDelayed.push_back(std::move(s._delayed[r]));
            else
                s._delayed[w++] = std::move(s._delayed[r]);
        }
        s._delayed.resize(w);
    }
    for (const DelayedItem& item : s._currentDelayed) RunItem(item.action, item.param);
    s._currentDelayed.clear();
}

// Items already queued are kept and run once the component is enabled again; only OnDestroy() and
// Reset() clear them.
void Loom::OnDisable() {
    LoomState& s = S();
    std::scoped_lock lock(s.actionsLock, s.delayedLock);
    if (s._current.load() == this) s._current = nullptr;
}

void Loom::OnDestroy() {
    LoomState& s = S();
    std::scoped_lock lock(s.actionsLock, s.delayedLock);
    if (s._current.load() == this) s._current = nullptr;
    s._actions.clear();
    s._delayed.clear();
    s.initialized = false;
}

// Withdraws whichever component is current without destroying its object. numThreads is left
// alone, because running jobs still count themselves out.
void Loom::Reset() {
    LoomState& s = S();
    std::scoped_lock lock(s.actionsLock, s.delayedLock);
    s._current = nullptr;
    s.initialized = false;
    s._actions.clear();
    s._delayed.clear();
    s.clock = 0;
}
