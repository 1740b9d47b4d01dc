/*
 * Holds one job and one request flag per tag and runs the flagged jobs from a callback registered
 * with the scheduler. Init has to come first, since until then every tag is out of range. A
 * request only sets the flag; Update scans the flags and hands each flagged tag to Run, which
 * ExecuteImmediateHandler calls directly.
 */
#include "framework/core/GVExecuteMgr.h"

#include "framework/core/GVSchedule.h"
#include "runtime/core/Log.h"

#include <cassert>
#include <exception>

// The schedule entry is bound to this object and must not outlive it. The scheduler itself may
// already be gone, hence the null test.
GVExecuteMgr::~GVExecuteMgr() {
    if (m_scheduled)
        if (GVSchedule* schedule = GVSchedule::SP())
            schedule->RemoveSchedule(GVLoopHandler::Bind<&GVExecuteMgr::Update>(this), this);
}

void GVExecuteMgr::Init(int total) {
    assert(total >= 0);
    m_total = total < 0 ? 0 : total;
    m_exeList.assign(static_cast<std::size_t>(m_total), nullptr);
    m_tagList.assign(static_cast<std::size_t>(m_total), false);
    m_isDirty = 0;
    m_index = 0;
    GVSchedule* schedule = GVSchedule::SP();
    if (!schedule) {
        rt::Log::Error("GVExecuteMgr: Init without a scheduler; requested jobs will not run");
        return;
    }
    schedule->AddScheduleEntry(GVLoopHandler::Bind<&GVExecuteMgr::Update>(this), this, GVSchedule::DEFAULT_ENTRY_PRIORITY, false);
    m_scheduled = true;
}

bool GVExecuteMgr::Check(int tag, const char* operation) const {
    if (tag >= 0 && tag < m_total) return true;
    assert(!"GVExecuteMgr: tag out of range");
    rt::Log::Errorf("GVExecuteMgr: {}({}) ignored: tags are 0 to {}", operation, tag, m_total - 1);
    return false;
}

void GVExecuteMgr::RegisterHandler(int tag, SExecuteHandler handler) {
    if (!Check(tag, "RegisterHandler")) return;
    m_exeList[std::size_t(tag)] = std::move(handler);
}

void GVExecuteMgr::RemoveHandler(int tag) {
    if (!Check(tag, "RemoveHandler")) return;
    // Clears the request first, so a handler registered in this slot later does not run for an old
    // one.
    CancelHandler(tag);
    m_exeList[std::size_t(tag)] = nullptr;
}

void GVExecuteMgr::ExecuteHandler(int tag) {
    if (!Check(tag, "ExecuteHandler")) return;
    if (m_tagList[std::size_t(tag)] || !m_exeList[std::size_t(tag)]) return;
    m_tagList[std::size_t(tag)] = true;
    ++m_isDirty;
}

void GVExecuteMgr::ExecuteImmediateHandler(int tag) {
    if (!Check(tag, "ExecuteImmediateHandler")) return;
    Run(tag);
}

void GVExecuteMgr::CancelHandler(int tag) {
    if (!Check(tag, "CancelHandler")) return;
    if (!m_tagList[std::size_t(tag)]) return;
    m_tagList[std::size_t(tag)] = false;
    --m_isDirty;
}

// Answers false for a tag out of range, without the assert and error line of Check.
bool GVExecuteMgr::IsRequested(int tag) const { return tag >= 0 && tag < m_total && m_tagList[std::size_t(tag)]; }

void GVExecuteMgr::Run(int tag) {
    // A copy: the job may replace or remove its own slot.
    SExecuteHandler job = m_exeList[std::size_t(tag)];
    try {
        if (job) job();
    } catch (const std::exception& ex) {
        rt::Log::Errorf("GVExecuteMgr: the job of tag {} failed: {}", tag, ex.what());
    } catch (...) {
        rt::Log::Errorf("GVExecuteMgr: the job of tag {} failed", tag);
    }
    m_tagList[std::size_t(tag)] = false;
}

void GVExecuteMgr::Update(float) {
    if (m_isDirty <= 0) return;
    // Zeroed before the jobs run, so that requests they make count towards the next pass: if job 3
    // requests tag 1, the count becomes 1 and the next Update runs it.
    m_isDirty = 0;
    for (m_index = 0; m_index < m_total; ++m_index)
        if (m_tagList[std::size_t(m_index)]) Run(m_index);
}
