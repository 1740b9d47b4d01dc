/*
 * Checks a registry of jobs addressed by small integer tags: a request marks a slot, and marked
 * jobs run in the next scheduler pass in rising tag order. The fixture publishes its own
 * scheduler, resets the registry and gives it three slots; Pass updates that scheduler, which in
 * turn runs the registry. ExecuteImmediateHandler is the path that runs a job without waiting for
 * a pass.
 */
#include "framework/core/GVExecuteMgr.h"
#include "framework/core/GVSchedule.h"

#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

class GVExecuteMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Passes reach the registry through this scheduler, so it is published before the registry
        // is set up.
        GVSchedule::SetSP(&m_schedule);
        GVExecuteMgr::ResetForTests();
        Mgr().Init(3);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the registry is reset while its scheduler is still
        // published and alive.
        GVExecuteMgr::ResetForTests();
        GVSchedule::SetSP(nullptr);
    }
    static GVExecuteMgr& Mgr() { return *GVExecuteMgr::SP(); }
    // One frame's scheduler pass, which runs the registry.
    void Pass() { m_schedule.Update(1.f / 60); }
    SExecuteHandler Note(std::string name) {
        return [this, name] { m_ran.push_back(name); };
    }

    GVSchedule m_schedule;
    std::vector<std::string> m_ran;
};

TEST_F(GVExecuteMgrTest, RepeatedRequestsRunTheJobOnceInTheNextPass) {
    Mgr().RegisterHandler(0, Note("save"));
    for (int i = 0; i < 5; ++i) Mgr().ExecuteHandler(0);
    EXPECT_TRUE(m_ran.empty());
    Pass();
    EXPECT_THAT(m_ran, ElementsAre("save"));
    // Nothing was requested since the last pass, so a second run here would mean the mark had not
    // been cleared.
    Pass();
    EXPECT_THAT(m_ran, ElementsAre("save"));
}

TEST_F(GVExecuteMgrTest, CancelledAndEmptyRequestsRunNothing) {
    Mgr().RegisterHandler(0, Note("save"));
    Mgr().ExecuteHandler(0);
    Mgr().CancelHandler(0);
    Mgr().ExecuteHandler(1);  // no job in the slot
    // The request is refused when it is made; a job registered in slot 1 later would not inherit
    // it.
    EXPECT_FALSE(Mgr().IsRequested(1));
    Pass();
    EXPECT_TRUE(m_ran.empty());
}

TEST_F(GVExecuteMgrTest, JobsRunInTagOrderAndAHigherTagRequestedByAJobRunsInTheSamePass) {
    Mgr().RegisterHandler(0, [this] {
        m_ran.push_back("0");
        Mgr().ExecuteHandler(2);
    });
    Mgr().RegisterHandler(1, [this] {
        m_ran.push_back("1");
        Mgr().ExecuteHandler(0);  // lower: next pass
        Mgr().ExecuteHandler(1);  // its own: lost, its mark is cleared when it returns
    });
    Mgr().RegisterHandler(2, Note("2"));
    Mgr().ExecuteHandler(1);
    Mgr().ExecuteHandler(0);
    // Job 0 marks 2, which is still ahead, so it runs in this pass after 1. Job 1 marks 0, already
    // passed, so 0 runs in the second pass and marks 2 again. That gives 3 runs, then 2, and the
    // third pass finds no marks.
    Pass();
    EXPECT_THAT(m_ran, ElementsAre("0", "1", "2"));
    Pass();
    EXPECT_THAT(m_ran, ElementsAre("0", "1", "2", "0", "2"));
    Pass();
    EXPECT_EQ(m_ran.size(), 5u);
}

TEST_F(GVExecuteMgrTest, AJobThatThrowsIsLoggedAndLaterRequestsStillRun) {
    int calls = 0;
    Mgr().RegisterHandler(0, [&] {
        if (++calls == 1) throw std::runtime_error("disk on fire");
    });
    Mgr().RegisterHandler(1, Note("next"));
    rt::test::LogCapture log;
    Mgr().ExecuteHandler(0);
    Mgr().ExecuteHandler(1);
    Pass();
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(m_ran, ElementsAre("next"));  // the pass went on
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "disk on fire"));
    // The mark is cleared even though the job threw, so a failing job is not retried until someone
    // requests it again.
    EXPECT_FALSE(Mgr().IsRequested(0));
    Mgr().ExecuteHandler(0);
    Pass();
    EXPECT_EQ(calls, 2);
}

TEST_F(GVExecuteMgrTest, RemovingAJobWithdrawsItsRequest) {
    Mgr().RegisterHandler(0, Note("old"));
    Mgr().ExecuteHandler(0);
    Mgr().RemoveHandler(0);
    EXPECT_FALSE(Mgr().IsRequested(0));
    // The withdrawn request belonged to the old job; a new one in the same slot starts unmarked.
    Mgr().RegisterHandler(0, Note("new"));
    Pass();
    EXPECT_TRUE(m_ran.empty());
}

TEST_F(GVExecuteMgrTest, AnImmediateRunClearsTheRequest) {
    Mgr().RegisterHandler(0, Note("save"));
    Mgr().ExecuteHandler(0);
    Mgr().ExecuteImmediateHandler(0);
    EXPECT_THAT(m_ran, ElementsAre("save"));
    EXPECT_FALSE(Mgr().IsRequested(0));
    Pass();
    EXPECT_THAT(m_ran, ElementsAre("save"));
}

TEST_F(GVExecuteMgrTest, TagsOutOfRangeAreRefusedWithAnError) {
    rt::test::LogCapture log;
    // The nearest values outside the range at either end, since Init(3) allows 0, 1 and 2.
    for (int tag : {-1, 3}) {
        Mgr().RegisterHandler(tag, Note("x"));
        Mgr().ExecuteHandler(tag);
        Mgr().ExecuteImmediateHandler(tag);
        Mgr().CancelHandler(tag);
        Mgr().RemoveHandler(tag);
    }
    Pass();
    EXPECT_TRUE(m_ran.empty());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "tags are 0 to 2"));
}

}  // namespace
