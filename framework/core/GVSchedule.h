#pragma once
// The framework's scheduler: every-frame entries, timers and render schedules, run by one pass
// per frame that the director calls after the event bus flush, with the scaled frame time.
//
// A schedule is identified by (target, handler). The pass runs the lowest priority first:
// entries (500 by default), then timers (1000), then render schedules (5000); no order among
// equal priorities. Removal only marks a schedule, which is skipped from then on; marked
// schedules leave at the end of the pass, so callbacks may add, pause, resume and remove freely.
// A schedule added during a pass first runs in the next one.
//
// Schedules of an rt::Object owner that has been freed are never called: the pass that meets one
// marks all of that owner's schedules, and they leave at the end of that pass. A handler bound to
// an rt::Object other than the target is never called once that object is freed either; only
// that schedule leaves.
//
// A callback that throws is logged as one error line and the pass goes on with the next one.
//
// Main thread only.

#include "framework/core/GVBasicSchedule.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class GVSchedule {
public:
    static constexpr int DEFAULT_ENTRY_PRIORITY = 500;
    static constexpr int DEFAULT_TIMER_PRIORITY = 1000;

    GVSchedule() = default;
    ~GVSchedule();
    GVSchedule(const GVSchedule&) = delete;
    GVSchedule& operator=(const GVSchedule&) = delete;

    // The scheduler the director created at start-up (null before). Construction does not
    // publish: the director calls SetSP(new GVSchedule()) once; tests use their own instances.
    // Destroying the published instance unpublishes it.
    static GVSchedule* SP() { return s_sp; }
    static void SetSP(GVSchedule* schedule) { s_sp = schedule; }

    // Adding a (target, handler) pair that is already there changes the existing schedule
    // instead (and cancels a pending removal of it): an entry or render request only sets its
    // paused flag; a timer request restarts the timer with the new values. The pair must keep
    // one kind: a timer request for an entry or render schedule is refused (assert, error line,
    // only the paused flag is set).
    void AddScheduleEntry(GVLoopHandler handler, rt::OwnerKey target, int priority, bool pasued);
    void AddScheduleEntry(GVLoopHandler handler, rt::OwnerKey target, bool pasued);
    void AddScheduleTimer(GVLoopHandler handler, rt::OwnerKey target, float interval, float delay, int repeat, int priority,
                          bool pasued);
    void AddScheduleTimer(GVLoopHandler handler, rt::OwnerKey target, float interval, int priority, bool pasued);
    void AddScheduleTimer(GVLoopHandler handler, rt::OwnerKey target, float interval, bool pasued);
    void AddScheduleRender(GVLoopHandler handler, rt::OwnerKey target, bool pasued);

    // A paused timer does not count time; resuming continues from where it stood.
    void PauseShcedule(const GVLoopHandler& handler, rt::OwnerKey target);
    void ResumeShcedule(const GVLoopHandler& handler, rt::OwnerKey target);
    void RemoveSchedule(const GVLoopHandler& handler, rt::OwnerKey target);
    void RemoveAllSchedule(rt::OwnerKey target);

    // One pass; the director's per-frame call. A call from inside a callback is ignored.
    void Update(float dlt);

    // Read-only views for diagnostics and tests. The pointer is valid until the next Update.
    const GVBasicSchedule* Find(const GVLoopHandler& handler, rt::OwnerKey target) const;
    std::size_t Count() const { return m_lists.size(); }  // marked schedules included
    bool IsTargetKnown(rt::OwnerKey target) const { return m_Alls.contains(target); }

private:
    enum class Request { Entry, Timer, Render };
    struct TimerArgs {
        float interval = 0, delay = 0;
        int repeat = -1;
    };

    void Add(Request kind, GVLoopHandler handler, rt::OwnerKey target, int priority, bool pasued, const TimerArgs& timer);
    GVBasicSchedule* FindSchedule(const GVLoopHandler& handler, rt::OwnerKey target) const;
    void Mark(GVBasicSchedule* schedule);
    void SetPaused(GVBasicSchedule* schedule, bool pasued);
    void Sync(const GVBasicSchedule* schedule);
    void Reindex();
    void Flush();

    using ScheduleList = std::vector<GVBasicSchedule*>;

    // What the pass reads of every schedule, at the same index as m_lists, in one dense array:
    // the pass streams through it instead of visiting thousands of separate schedule objects.
    // The schedule object stays the truth; Sync() copies its flags here after every change.
    struct RunSlot {
        GVLoopHandler handler;
        GVScheduleType type;
        bool pasued;
        bool isDirty;
        bool ownerIsTarget;  // the handler's own owner is the target: liveness without the object
        bool fast = false;   // a running entry or render schedule of its handler's own owner
        void Refresh() { fast = !pasued && !isDirty && ownerIsTarget && type != GVScheduleType::TIMER; }
    };

    std::unordered_map<rt::OwnerKey, ScheduleList, rt::OwnerKey::Hash> m_Alls;
    ScheduleList m_lists;
    std::vector<RunSlot> m_runSlots;
    ScheduleList m_removeLists;
    bool m_isSort = false;
    int m_isRemoveDirty = 0;
    int m_runLen = -1;                         // length of the running pass, -1 outside a pass
    GVBasicSchedule* m_runSchedule = nullptr;  // the schedule being called (for diagnostics)

    static inline GVSchedule* s_sp = nullptr;
};
