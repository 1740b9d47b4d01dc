/*
 * Tests a queue that carries actions over to the main thread and a runner for background jobs
 * limited to maxThreads at a time. The harness steps frames and provides the clock and the log;
 * items queued from the test or from other threads run inside a later Step. Jobs started with
 * RunAsync are counted in numThreads, and the fixture waits for that count to reach zero after
 * each test, so that no job outlives the objects it refers to.
 */
#include "framework/core/Loom.h"

#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "tests/support/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace {

class LoomTest : public ::testing::Test {
protected:
    // The harness is a member and so already exists here, before the queue is initialized.
    void SetUp() override { Loom::Initialize(); }
    void TearDown() override { WaitForJobs(); }
    static void WaitForJobs() {
        // Polls for about 5 s at most (500 times 10 ms), so a stuck job fails the test instead of
        // hanging it.
        for (int i = 0; i < 500 && Loom::numThreads.load() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(Loom::numThreads.load(), 0);
    }

    rt::test::Harness m_harness{rt::test::Harness::SourcePath("tests/runtime/content/content")};
    std::vector<int> m_ran;
    Loom::Action Note() {
        return [this](const rt::Value& p) { m_ran.push_back(p.AsInt()); };
    }
};

TEST_F(LoomTest, ImmediateItemsRunInTheNextFrameInQueueOrder) {
    ASSERT_NE(Loom::Current(), nullptr);
    EXPECT_TRUE(m_harness.Find("Loom", true)->Hidden());
    Loom::QueueOnMainThread(Note(), 1);
    Loom::QueueOnMainThread(Note(), 2, 0.f);
    // Queued without a parameter, so the action should see none and record -1; 99 would show that
    // some value had arrived.
    Loom::QueueOnMainThread([this](const rt::Value& p) { m_ran.push_back(p.IsNone() ? -1 : 99); });
    EXPECT_TRUE(m_ran.empty());
    m_harness.Step();
    EXPECT_THAT(m_ran, ElementsAre(1, 2, -1));
}

TEST_F(LoomTest, ItemsQueuedByAQueuedActionWaitForTheNextFrame) {
    Loom::QueueOnMainThread([this](const rt::Value&) {
        m_ran.push_back(1);
        // The new item must not join the batch now running, or an action that queues itself again
        // would keep a single frame going for ever.
        Loom::QueueOnMainThread(Note(), 2);
    });
    m_harness.Step();
    EXPECT_THAT(m_ran, ElementsAre(1));
    m_harness.Step();
    EXPECT_THAT(m_ran, ElementsAre(1, 2));
}

TEST_F(LoomTest, DelayedItemsRunInTheFirstFrameWhoseClockHasReachedTheirTime) {
    m_harness.Step(3, 0.1f);  // the clock is not at zero when the item is queued
    const double queuedAt = rt::Time::Elapsed();
    double ranAt = -1;
    Loom::QueueOnMainThread([&](const rt::Value&) { ranAt = rt::Time::Elapsed(); }, {}, 0.5f);
    for (int i = 0; i < 10 && ranAt < 0; ++i) {
        m_harness.Step(1, 0.1f);
        if (ranAt < 0) {
            // While the item has not run, the clock must still be short of its time. The small
            // margin absorbs rounding in the summed 0.1 s steps.
            EXPECT_LT(rt::Time::Elapsed() - queuedAt, 0.5 - 1e-6);
        }
    }
    EXPECT_GE(ranAt - queuedAt, 0.5 - 1e-6);
    // Steps are 0.1 s, so the frame at 0.5 s is the first that qualifies; reaching 0.6 s would
    // mean the item ran a frame late.
    EXPECT_LT(ranAt - queuedAt, 0.6 - 1e-6);
}

TEST_F(LoomTest, ActionsQueuedFromOtherThreadsRunOnTheMainThread) {
    constexpr int kThreads = 4, kItems = 200;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Filled by the queued actions and not by the threads themselves, so it needs no lock as long
    // as those run on the main thread. The atomic counter records any that do not.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i)
                Loom::QueueOnMainThread(
                    [&, t](const rt::Value& p) {
                        if (std::this_thread::get_id() != mainThread) ++offMain;
                        seen[std::size_t(t)].push_back(p.AsInt());
                    },
                    i, i % 10 == 0 ? 0.05f : 0.f);
        });
    // Frames run while the threads queue.
    for (int f = 0; f < 20; ++f) m_harness.Step();
    for (auto& th : threads) th.join();
    // Items queued after the last of the twenty frames, and delayed ones not yet due, still need
    // frames to run in.
    m_harness.Step(10);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[std::size_t(t)].size(), std::size_t(kItems));
        std::vector<int> immediate;
        // Every tenth item was queued with a delay and may be overtaken by later ones, so only the
        // undelayed ones are checked for order.
        for (int v : seen[std::size_t(t)])
            if (v % 10 != 0) immediate.push_back(v);
        EXPECT_TRUE(std::is_sorted(immediate.begin(), immediate.end()));  // one thread's items keep their order
    }
}

TEST_F(LoomTest, AnItemFromAnotherThreadWithNoQueueIsDroppedWithALogLine) {
    Loom::Reset();  // no current queue
    bool ran = false;
    // Joined at once, so the item has been dealt with before the frames run and ran is read
    // without a race.
    std::thread([&] { Loom::QueueOnMainThread([&](const rt::Value&) { ran = true; }); }).join();
    m_harness.Step(2);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(m_harness.Log().Contains(rt::LogLevel::Warning, "dropped"));
}

TEST_F(LoomTest, AThrowingActionOrJobIsLogged) {
    Loom::QueueOnMainThread([](const rt::Value&) { throw std::runtime_error("queued boom"); });
    // Queued behind the throwing action, so it shows that the rest of the batch still runs in the
    // same frame.
    Loom::QueueOnMainThread(Note(), 7);
    Loom::RunAsync([] { throw std::runtime_error("async boom"); });
    m_harness.Step();
    // The job throws on its own thread, at no fixed moment relative to the frame, so the log is
    // read only after it has ended.
    WaitForJobs();
    EXPECT_THAT(m_ran, ElementsAre(7));
    EXPECT_TRUE(m_harness.Log().Contains(rt::LogLevel::Error, "queued boom"));
    EXPECT_TRUE(m_harness.Log().Contains(rt::LogLevel::Error, "async boom"));
}

TEST_F(LoomTest, ANinthBackgroundJobWaitsUntilOneOfTheEightEnds) {
    std::mutex m;
    std::condition_variable cv;
    // A count of permits guarded by m. Each job takes one as it leaves, so a value of 1 lets
    // exactly one go even though notify_all wakes them all.
    int released = 0;
    std::atomic<int> started{0};
    auto blocking = [&] {
        ++started;
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return released > 0; });
        --released;
    };
    for (int i = 0; i < Loom::maxThreads; ++i) Loom::RunAsync(blocking);
    std::atomic<bool> ninthStarted{false}, ninthQueued{false};
    // RunAsync blocks while every place is taken. Called from the test's own thread it would wait
    // for ever, because that thread is the one handing out the permits.
    std::thread caller([&] {
        Loom::RunAsync([&] { ninthStarted = true; });
        ninthQueued = true;
    });
    for (int i = 0; i < 100 && started.load() < Loom::maxThreads; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Loom::numThreads.load(), Loom::maxThreads);
    // Gives the ninth job time to slip through if the limit did not hold; without the pause the
    // two checks below could pass by luck.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_FALSE(ninthQueued.load());  // still waiting for a free place
    EXPECT_FALSE(ninthStarted.load());
    {
        std::lock_guard lock(m);
        released = 1;
    }
    cv.notify_all();
    // Returns only after RunAsync has found a free place, which the single permit provided.
    caller.join();
    for (int i = 0; i < 100 && !ninthStarted.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ninthStarted.load());
    {
        std::lock_guard lock(m);
        // One blocking job has already left, so these permits are more than enough for the rest.
        released = Loom::maxThreads;
    }
    cv.notify_all();
    // The jobs still use the mutex and the condition on this frame: let them end before they go.
    WaitForJobs();
}

}  // namespace
