/*
 * Runs registered callbacks once per pass in priority order and lets them change the set while it
 * runs. The public add calls go through Add(), which updates an existing schedule or appends a new
 * one to m_lists, m_runSlots and the target's list in m_Alls. Update() sorts if needed, walks the
 * slots from the back, then has Flush() delete what was marked. m_lists and m_runSlots must stay
 * parallel, with m_slot as the common index.
 */
#include "framework/core/GVSchedule.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <cassert>
#include <exception>

// ---- schedules ----

GVBasicSchedule::GVBasicSchedule(GVLoopHandler handler, rt::OwnerKey target, GVScheduleType type, int priority, bool pasued)
    : m_scheduleType(type),
      m_target(target),
      m_loopHandler(handler),
      m_priority(priority),
      m_pasued(pasued),
      m_id(++Schedule_ID) {}

void GVBasicSchedule::Destroy() {
    m_target = rt::OwnerKey();
    m_loopHandler = GVLoopHandler();
}

void GVBasicSchedule::Update(float dlt) { Invoke(dlt); }

void GVBasicSchedule::LogFailure(std::exception_ptr failure) const {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& ex) {
        rt::Log::Errorf("GVSchedule: callback of schedule {} (owner {}) threw: {}", m_id, m_target.Address(), ex.what());
    } catch (...) {
        rt::Log::Errorf("GVSchedule: callback of schedule {} (owner {}) threw a non-standard exception", m_id,
                        m_target.Address());
    }
}

GVScheduleTimer::GVScheduleTimer(GVLoopHandler handler, rt::OwnerKey target, bool pasued, float interval, float delay, int repeat,
                                 int priority)
    : GVBasicSchedule(handler, target, GVScheduleType::TIMER, priority, pasued) {
    ResetTimer(pasued, interval, delay, repeat, priority);
}

// Serves both new and re-added timers. Clearing the progress fields means a timer 1.5 s into a 2 s
// interval starts again from 0. A repeat of 0 or less never ends.
void GVScheduleTimer::ResetTimer(bool pasued, float interval, float delay, int repeat, int priority) {
    m_pasued = pasued;
    m_interval = interval;
    m_delay = delay;
    m_repeat = repeat;
    m_priority = priority;
    m_useDelay = delay > 0;
    m_elapsed = 0;
    m_timerExecuted = 0;
    m_forever = repeat <= 0;
}

// Calls the handler at most once per frame. The timer's state is settled before each Invoke(), so
// a handler that re-adds its own timer does not have the restart overwritten afterwards.
void GVScheduleTimer::Update(float dlt) {
    const float before = m_elapsed;
    m_elapsed += dlt;
    if (m_useDelay) {
        if (m_elapsed >= m_delay) {
            // The frame that ends the delay does not count towards the first interval.
            m_useDelay = false;
            // The delayed call counts as an execution: with delay 1, interval 2 and repeat 3 the
            // handler runs once after the delay and twice more by interval.
            ++m_timerExecuted;
            // Takes back this frame's time only. With delay 1, interval 2 and frames of 0.5 s, the
            // delay ends at 1.0, m_elapsed returns to 0.5, and the next call comes three frames
            // later at 2.0.
            m_elapsed = before;
            Invoke(0);
        }
    } else if (m_elapsed >= m_interval) {
        // Time beyond the interval is dropped, not carried over: interval 1 with frames of 0.4 s
        // fires at 1.2 and starts again from 0.
        m_elapsed = 0;
        ++m_timerExecuted;
        Invoke(0);
    }
    // Checked after the call: a handler that re-adds its own timer has restarted it by now.
    if (!m_forever && m_timerExecuted >= m_repeat && m_scheduler) m_scheduler->RemoveSchedule(m_loopHandler, m_target);
}

// ---- scheduler ----

GVSchedule::~GVSchedule() {
    // Marked schedules stay in m_lists until Flush(), so this list holds them all; deleting
    // through m_removeLists as well would free some twice.
    for (GVBasicSchedule* s : m_lists) delete s;
    if (s_sp == this) s_sp = nullptr;
}

void GVSchedule::AddScheduleEntry(GVLoopHandler handler, rt::OwnerKey target, int priority, bool pasued) {
    Add(Request::Entry, handler, target, priority, pasued, {});
}

void GVSchedule::AddScheduleEntry(GVLoopHandler handler, rt::OwnerKey target, bool pasued) {
    Add(Request::Entry, handler, target, DEFAULT_ENTRY_PRIORITY, pasued, {});
}

void GVSchedule::AddScheduleTimer(GVLoopHandler handler, rt::OwnerKey target, float interval, float delay, int repeat,
                                  int priority, bool pasued) {
    Add(Request::Timer, handler, target, priority, pasued, TimerArgs{interval, delay, repeat});
}

void GVSchedule::AddScheduleTimer(GVLoopHandler handler, rt::OwnerKey target, float interval, int priority, bool pasued) {
    Add(Request::Timer, handler, target, priority, pasued, TimerArgs{interval, 0, -1});
}

void GVSchedule::AddScheduleTimer(GVLoopHandler handler, rt::OwnerKey target, float interval, bool pasued) {
    Add(Request::Timer, handler, target, DEFAULT_TIMER_PRIORITY, pasued, TimerArgs{interval, 0, -1});
}

void GVSchedule::AddScheduleRender(GVLoopHandler handler, rt::OwnerKey target, bool pasued) {
    Add(Request::Render, handler, target, GVScheduleRender::RENDER_PRIORITY, pasued, {});
}

// Returns marked schedules too, which is what lets Add() revive one. Callers that must leave such
// a schedule alone test isDirty themselves.
GVBasicSchedule* GVSchedule::FindSchedule(const GVLoopHandler& handler, rt::OwnerKey target) const {
    auto it = m_Alls.find(target);
    if (it == m_Alls.end()) return nullptr;
    const ScheduleList& list = it->second;
    // Delegates compare by address; the owner key tells a freed object from a new one at its
    // address, so a new registration never takes over the schedule of a freed handler object.
    for (auto s = list.rbegin(); s != list.rend(); ++s)
        if ((*s)->loopHandler() == handler && (*s)->loopHandler().Owner() == handler.Owner()) return *s;
    return nullptr;
}

const GVBasicSchedule* GVSchedule::Find(const GVLoopHandler& handler, rt::OwnerKey target) const {
    return FindSchedule(handler, target);
}

void GVSchedule::Add(Request kind, GVLoopHandler handler, rt::OwnerKey target, int priority, bool pasued,
                     const TimerArgs& timer) {
    assert(!target.IsNull() && "a schedule needs an owner");
    assert(handler && "a schedule needs a handler");
    if (target.IsNull() || !handler) return;

    auto it = m_Alls.find(target);
    if (it != m_Alls.end()) {
        if (GVBasicSchedule* found = FindSchedule(handler, target)) {
            if (found->isDirty) {
                // Revived in place: same schedule, same id, same position.
                found->isDirty = false;
                // Flush() deletes everything in m_removeLists but takes only dirty schedules out
                // of m_lists. A revived schedule left in the removal list would be deleted while
                // m_lists still pointed at it.
                auto r = std::find(m_removeLists.begin(), m_removeLists.end(), found);
                if (r != m_removeLists.end()) m_removeLists.erase(r);
                --m_isRemoveDirty;
            }
            if (kind != Request::Timer) {
                found->SetPasued(pasued);
            } else if (found->type() != GVScheduleType::TIMER) {
                assert(false && "a timer request for a pair registered under another kind");
                rt::Log::Errorf(
                    "GVSchedule: schedule {} (owner {}) is not a timer; the timer request only sets "
                    "its paused flag",
                    found->ID(), target.Address());
                found->SetPasued(pasued);
            } else {
                // Compared before ResetTimer() overwrites the old priority. The sort waits for the
                // next pass, since moving schedules during one would upset its index.
                if (priority != found->priority()) m_isSort = true;
                static_cast<GVScheduleTimer*>(found)->ResetTimer(pasued, timer.interval, timer.delay, timer.repeat, priority);
            }
            Sync(found);
            return;
        }
    } else {
        it = m_Alls.emplace(target, ScheduleList{}).first;
    }

    GVBasicSchedule* created = nullptr;
    switch (kind) {
        case Request::Entry: created = new GVScheduleEntry(handler, target, priority, pasued); break;
        case Request::Render: created = new GVScheduleRender(handler, target, pasued); break;
        case Request::Timer: {
            auto* t = new GVScheduleTimer(handler, target, pasued, timer.interval, timer.delay, timer.repeat, priority);
            // Without this pointer a timer with a finite repeat could not ask for its own removal
            // and would go on firing.
            t->m_scheduler = this;
            created = t;
            break;
        }
    }
    it->second.push_back(created);
    created->m_slot = m_lists.size();
    m_lists.push_back(created);
    m_runSlots.push_back(RunSlot{handler, created->type(), false, false, handler.Owner() == target});
    Sync(created);
    // The pass runs from the back, so an unsorted new schedule would run first whatever its
    // priority.
    m_isSort = true;
}

// Must follow each change of the paused or dirty flag: the pass decides from the slot, and a
// missed call would leave a paused schedule running.
void GVSchedule::Sync(const GVBasicSchedule* schedule) {
    RunSlot& slot = m_runSlots[schedule->m_slot];
    slot.pasued = schedule->pasued();
    slot.isDirty = schedule->isDirty;
    slot.Refresh();
}

void GVSchedule::SetPaused(GVBasicSchedule* schedule, bool pasued) {
    schedule->SetPasued(pasued);
    Sync(schedule);
}

void GVSchedule::Reindex() {
    m_runSlots.clear();
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        GVBasicSchedule* s = m_lists[i];
        s->m_slot = i;
        m_runSlots.push_back(
            RunSlot{s->loopHandler(), s->type(), s->pasued(), s->isDirty, s->loopHandler().Owner() == s->target()});
        m_runSlots.back().Refresh();
    }
}

void GVSchedule::PauseShcedule(const GVLoopHandler& handler, rt::OwnerKey target) {
    GVBasicSchedule* s = FindSchedule(handler, target);
    if (s && !s->isDirty) SetPaused(s, true);
}

void GVSchedule::ResumeShcedule(const GVLoopHandler& handler, rt::OwnerKey target) {
    GVBasicSchedule* s = FindSchedule(handler, target);
    if (s && !s->isDirty) SetPaused(s, false);
}

// The schedule must not be marked already, or Flush() would delete it twice. Nothing is moved or
// freed here, so callbacks may cause this in the middle of a pass.
void GVSchedule::Mark(GVBasicSchedule* schedule) {
    schedule->isDirty = true;
    Sync(schedule);
    m_removeLists.push_back(schedule);
    ++m_isRemoveDirty;
}

void GVSchedule::RemoveSchedule(const GVLoopHandler& handler, rt::OwnerKey target) {
    GVBasicSchedule* s = FindSchedule(handler, target);
    if (s && !s->isDirty) Mark(s);
}

void GVSchedule::RemoveAllSchedule(rt::OwnerKey target) {
    auto it = m_Alls.find(target);
    if (it == m_Alls.end()) return;
    for (GVBasicSchedule* s : it->second)
        if (!s->isDirty) Mark(s);
}

void GVSchedule::Update(float dlt) {
    assert(m_runLen < 0 && "GVSchedule::Update is not re-entrant");
    if (m_runLen >= 0) return;

    if (m_isSort) {
        m_isSort = false;
        // Stored highest first because the pass walks backwards: 5000, 1000, 500 in memory runs as
        // 500, 1000, 5000. Only m_lists is moved, so Reindex() has to follow at once.
        std::sort(m_lists.begin(), m_lists.end(),
                  [](const GVBasicSchedule* a, const GVBasicSchedule* b) { return a->priority() > b->priority(); });
        Reindex();
    }

    struct PassGuard {
        GVSchedule& s;
        ~PassGuard() {
            s.m_runLen = -1;
            s.m_runSchedule = nullptr;
        }
    } guard{*this};

    // Schedules added meanwhile are appended beyond the starting index and wait for the next
    // pass; both arrays may reallocate, so they are indexed afresh on every step.
    m_runLen = static_cast<int>(m_lists.size());
    // Sorting and flushing happen outside this loop, so index i keeps meaning the same schedule
    // even when callbacks add or remove some.
    for (auto i = m_lists.size(); i-- > 0;) {
        const RunSlot& slot = m_runSlots[i];
        // The common case in one test: a running entry whose handler belongs to its target.
        if (slot.fast) [[likely]] {
            if (slot.handler.IsAlive()) [[likely]] {
                try {
                    slot.handler(dlt);
                } catch (...) {
                    m_lists[i]->LogFailure(std::current_exception());
                }
            } else {
                RemoveAllSchedule(m_lists[i]->target());
            }
            continue;
        }
        if (slot.pasued || slot.isDirty) continue;
        // When the handler's owner is the target, the handler's liveness answers for both;
        // otherwise the target itself is asked.
        if (slot.ownerIsTarget ? !slot.handler.IsAlive() : !m_lists[i]->target().IsAlive()) {
            RemoveAllSchedule(m_lists[i]->target());
            continue;
        }
        // A handler on another object than the target may die first: only its schedule goes.
        if (!slot.ownerIsTarget && !slot.handler.IsAlive()) {
            Mark(m_lists[i]);
            continue;
        }
        if (slot.type == GVScheduleType::TIMER) {
            m_runSchedule = m_lists[i];
            static_cast<GVScheduleTimer*>(m_runSchedule)->Update(dlt);
            continue;
        }
        // Entries and render schedules only call their handler, straight from the slot. The
        // callback may add schedules and so move the slots: the delegate reads what it needs
        // before it calls, and nothing reads the slot afterwards.
        try {
            slot.handler(dlt);
        } catch (...) {
            m_lists[i]->LogFailure(std::current_exception());
        }
    }
    m_runSchedule = nullptr;

    // Also covers removals marked between passes: those schedules are skipped by this pass and
    // freed here.
    if (m_isRemoveDirty >= 1) Flush();
}

// The order of steps matters: m_Alls is searched by target and the sweep reads isDirty through the
// pointers, so Destroy(), which clears the target, and the delete come last.
void GVSchedule::Flush() {
    for (auto r = m_removeLists.rbegin(); r != m_removeLists.rend(); ++r) {
        GVBasicSchedule* s = *r;
        auto it = m_Alls.find(s->target());
        if (it == m_Alls.end()) continue;
        ScheduleList& own = it->second;
        auto pos = std::find(own.begin(), own.end(), s);
        if (pos != own.end()) own.erase(pos);
        if (own.empty()) m_Alls.erase(it);
    }
    // One order-keeping sweep instead of one erase per removed schedule: the same result (the
    // marked schedules are exactly those of m_removeLists) without quadratic cost.
    std::erase_if(m_lists, [](const GVBasicSchedule* s) { return s->isDirty; });
    Reindex();
    for (GVBasicSchedule* s : m_removeLists) {
        s->Destroy();
        delete s;
    }
    m_removeLists.clear();
    m_isRemoveDirty = 0;
}
