#pragma once
// The schedules the scheduler keeps: every-frame entries, timers and render schedules.
//
// They are created and owned by GVSchedule; code outside it refers to a schedule only by its
// (handler, target) pair.

#include "runtime/core/Delegate.h"
#include "runtime/core/Object.h"

class GVSchedule;

// Comparable: equal when it calls the same function on the same object, which is what
// identifies a schedule for pausing, resuming and removal.
using GVLoopHandler = rt::Delegate<void(float)>;

enum class GVScheduleType : int { SCHEDULE = 0, TIMER = 1, RENDER = 2 };

class GVBasicSchedule {
public:
    // Serial numbers of all schedules of all kinds; incremented before use, so the first is 1.
    static inline int Schedule_ID = 0;

    GVBasicSchedule(GVLoopHandler handler, rt::OwnerKey target, GVScheduleType type, int priority, bool pasued);
    virtual ~GVBasicSchedule() = default;
    GVBasicSchedule(const GVBasicSchedule&) = delete;
    GVBasicSchedule& operator=(const GVBasicSchedule&) = delete;

    int ID() const { return m_id; }
    GVScheduleType type() const { return m_scheduleType; }
    const rt::OwnerKey& target() const { return m_target; }
    const GVLoopHandler& loopHandler() const { return m_loopHandler; }
    bool pasued() const { return m_pasued; }
    void SetPasued(bool pasued) { m_pasued = pasued; }
    // Changing it here does not re-sort the scheduler; re-adding a timer with another priority does.
    int priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }

    void Destroy();
    virtual void Update(float dlt);

    bool isDirty = false;  // removal pending; dropped at the end of the current or next pass

protected:
    // Calls the handler; an exception is logged as one error line and swallowed, so that one
    // faulty callback neither stops the pass nor skips the caller's bookkeeping.
    void Invoke(float dlt);

    GVScheduleType m_scheduleType;
    rt::OwnerKey m_target;
    GVLoopHandler m_loopHandler;
    int m_priority;
    bool m_pasued;
    int m_id;
};

class GVScheduleEntry final : public GVBasicSchedule {
public:
    GVScheduleEntry(GVLoopHandler handler, rt::OwnerKey target, int priority, bool pasued)
        : GVBasicSchedule(handler, target, GVScheduleType::SCHEDULE, priority, pasued) {}
    void Update(float dlt) override { Invoke(dlt); }
};

class GVScheduleRender final : public GVBasicSchedule {
public:
    static constexpr int RENDER_PRIORITY = 5000;

    GVScheduleRender(GVLoopHandler handler, rt::OwnerKey target, bool pasued)
        : GVBasicSchedule(handler, target, GVScheduleType::RENDER, RENDER_PRIORITY, pasued) {}
    void Update(float dlt) override { Invoke(dlt); }
};

// Fires every m_interval seconds, the first time after m_delay when that is positive, m_repeat
// times in all (forever when m_repeat <= 0), then removes itself. The handler always receives 0.
// Whatever a frame overshoots the interval by is dropped, so firings drift late by up to a frame.
class GVScheduleTimer final : public GVBasicSchedule {
public:
    GVScheduleTimer(GVLoopHandler handler, rt::OwnerKey target, bool pasued, float interval, float delay, int repeat,
                    int priority);

    void ResetTimer(bool pasued, float interval, float delay, int repeat, int priority);
    void Update(float dlt) override;

    float interval() const { return m_interval; }
    float delay() const { return m_delay; }
    int repeat() const { return m_repeat; }
    float elapsed() const { return m_elapsed; }
    int timerExecuted() const { return m_timerExecuted; }

private:
    friend class GVSchedule;

    float m_interval = 0;
    float m_delay = 0;
    int m_repeat = 0;
    bool m_useDelay = false;
    bool m_forever = false;
    float m_elapsed = 0;
    int m_timerExecuted = 0;
    GVSchedule* m_scheduler = nullptr;  // where it removes itself; set by the scheduler that owns it
};
