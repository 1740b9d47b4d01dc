/*
 * Exercises a scheduler that calls handlers on behalf of targets, lowest priority number first,
 * once per Update pass. Entries and render schedules receive the frame time, while timers gather
 * time and call their handler with 0. Recorder supplies most callbacks: it notes what it received
 * and can run extra work inside the callback, which is how tests change the scheduler in mid-pass.
 * Schedules added during a pass wait for the next one, removals and pauses hold at once, and
 * removed schedules leave when the pass ends.
 */
#include "framework/core/GVSchedule.h"

#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Eq;

namespace {

// An owner with a few distinct callbacks; each records its name and what it received.
struct Recorder {
    Recorder(std::string n, std::vector<std::string>* o) : name(std::move(n)), order(o) {}

    std::string name;
    // Not owned. Null means that the call order is of no interest and only the received values are
    // kept.
    std::vector<std::string>* order = nullptr;
    std::vector<float> received;
    std::function<void()> onCall;  // extra work done inside the callback

    void Tick(float dlt) { Note(dlt, ""); }
    void Tock(float dlt) { Note(dlt, ".tock"); }

    // Builds a new handler on every call. Lookups with it still succeed because handlers match by
    // object and member function, not by identity.
    GVLoopHandler TickH() { return GVLoopHandler(this, &Recorder::Tick); }
    GVLoopHandler TockH() { return GVLoopHandler(this, &Recorder::Tock); }

private:
    void Note(float dlt, const char* suffix) {
        received.push_back(dlt);
        if (order) order->push_back(name + suffix);
        // Runs after the call is recorded, so a callback that throws from here still shows up in
        // order and received.
        if (onCall) onCall();
    }
};

// An rt::Object, so that the scheduler can notice that the owner has been destroyed.
struct ObjectOwner : rt::Object {
    int calls = 0;
    void Tick(float) { ++calls; }
};

// ---- timers: firing frames for given settings ----

struct TimerCase {
    const char* name;
    // In seconds. With a delay above zero the first firing is due at the delay instead of the
    // interval.
    float interval, delay;
    // The total number of firings, the delayed one included. Zero and -1 both mean no limit.
    int repeat;
    float dt;
    int frames;
    std::vector<int> firingFrames;  // 1-based frame numbers
    bool removesItself;             // after the last listed firing, at the end of that pass
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerFiring : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerFiring, FiresOnTheExpectedFramesWithZero) {
    const TimerCase& c = GetParam();
    GVSchedule sched;
    Recorder r("r", nullptr);
    sched.AddScheduleTimer(r.TickH(), &r, c.interval, c.delay, c.repeat, GVSchedule::DEFAULT_TIMER_PRIORITY, false);

    std::vector<int> fired;
    for (int frame = 1; frame <= c.frames; ++frame) {
        // The callback does not know the frame number, so a firing is recognised by received
        // growing during the Update.
        const std::size_t before = r.received.size();
        sched.Update(c.dt);
        if (r.received.size() != before) fired.push_back(frame);
        // A timer must be findable up to its last firing and gone once that pass ends. With
        // firings on 4, 8 and 12 it is present through frame 11 and absent from 12 on.
        const bool gone = c.removesItself && frame >= c.firingFrames.back();
        EXPECT_EQ(sched.Find(r.TickH(), &r) == nullptr, gone) << "frame " << frame;
    }
    EXPECT_THAT(fired, ElementsAreArray(c.firingFrames));
    EXPECT_THAT(r.received, Each(Eq(0.f))) << "a timer's handler always receives 0";
}

// In the delayed case the firing on frame 4 leaves 1.5 s on the clock. Frame 5 brings it to 2.0 s,
// past the 1 s interval, so it fires straight away; counting from zero then takes two frames of
// 0.5 s, up to frame 7.
INSTANTIATE_TEST_SUITE_P(Scheduler, TimerFiring,
                         ::testing::Values(
                             // 1.2 s, 2.4 s, 3.6 s: the overshoot past each interval is dropped.
                             TimerCase{"Interval1Repeat3At0_3s", 1.f, 0.f, 3, 0.3f, 15, {4, 8, 12}, true},
                             // 2.0 s (elapsed goes back to 1.5), 2.5 s, 3.5 s.
                             TimerCase{"Delay2Interval1Repeat3At0_5s", 1.f, 2.f, 3, 0.5f, 10, {4, 5, 7}, true},
                             TimerCase{"IntervalZeroFiresEveryPass", 0.f, 0.f, -1, 0.1f, 5, {1, 2, 3, 4, 5}, false},
                             TimerCase{"Repeat1WithDelayFiresOnceAfterTheDelay", 1.f, 0.5f, 1, 0.25f, 10, {2}, true},
                             TimerCase{"RepeatZeroIsForever", 0.5f, 0.f, 0, 0.5f, 4, {1, 2, 3, 4}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the scheduler ----

class SchedulerTest : public ::testing::Test {
protected:
    GVSchedule sched;
    // Shared by the four recorders, so it shows the call order across owners.
    std::vector<std::string> order;
    Recorder a{"a", &order}, b{"b", &order}, c{"c", &order}, d{"d", &order};
};

TEST_F(SchedulerTest, RunsLowPrioritiesFirstWhateverTheAddingOrder) {
    sched.AddScheduleRender(a.TickH(), &a, false);
    // A zero interval makes the timer fire in the very first pass, so it can take part in the
    // order check.
    sched.AddScheduleTimer(b.TickH(), &b, 0.f, false);
    sched.AddScheduleEntry(c.TickH(), &c, 1500, false);
    sched.AddScheduleEntry(d.TickH(), &d, false);
    sched.Update(0.016f);
    EXPECT_THAT(order, ElementsAre("d", "b", "c", "a"));  // 500, 1000, 1500, 5000
    EXPECT_THAT(d.received, ElementsAre(0.016f)) << "entries receive the frame time";
    EXPECT_THAT(a.received, ElementsAre(0.016f));
}

TEST_F(SchedulerTest, ReAddingATimerRestartsItWithTheNewValues) {
    sched.AddScheduleTimer(a.TickH(), &a, 1.f, false);
    const int id = sched.Find(a.TickH(), &a)->ID();
    sched.Update(0.5f);
    // The 0.5 s gathered so far must be dropped. Three more steps give 1.5 s, short of the new 2
    // s; had the old time been kept, the third step would have reached 2.0 s and fired.
    sched.AddScheduleTimer(a.TickH(), &a, 2.f, 0.f, 1, 1000, false);
    EXPECT_EQ(sched.Find(a.TickH(), &a)->ID(), id) << "the same schedule, not a second one";
    EXPECT_EQ(sched.Count(), 1u);
    for (int i = 0; i < 3; ++i) sched.Update(0.5f);
    EXPECT_TRUE(a.received.empty()) << "elapsed time was reset, the interval is now 2 s";
    sched.Update(0.5f);
    EXPECT_EQ(a.received.size(), 1u);
    EXPECT_EQ(sched.Find(a.TickH(), &a), nullptr) << "the new repeat count of 1 applies";
    EXPECT_EQ(sched.Count(), 0u);
}

TEST_F(SchedulerTest, ReAddingAsEntryOnlySetsThePausedFlag) {
    sched.AddScheduleEntry(a.TickH(), &a, 200, false);
    sched.AddScheduleTimer(b.TickH(), &b, 1.f, false);
    sched.Update(0.5f);

    sched.AddScheduleEntry(a.TickH(), &a, true);   // default priority 500 is not applied
    sched.AddScheduleEntry(b.TickH(), &b, false);  // an entry request on a timer keeps the timer
    const auto* ea = sched.Find(a.TickH(), &a);
    // The cast is valid only because the schedule stayed a timer, which the type check below
    // confirms.
    const auto* tb = static_cast<const GVScheduleTimer*>(sched.Find(b.TickH(), &b));
    EXPECT_TRUE(ea->pasued());
    EXPECT_EQ(ea->priority(), 200);
    EXPECT_EQ(tb->type(), GVScheduleType::TIMER);
    EXPECT_FLOAT_EQ(tb->elapsed(), 0.5f);
    EXPECT_EQ(sched.Count(), 2u);

    order.clear();
    sched.Update(0.5f);
    EXPECT_THAT(order, ElementsAre("b")) << "a is paused; b fires at 1 s as before";
}

TEST_F(SchedulerTest, RemovedAndReAddedBeforeTheFlushIsRevivedInPlace) {
    sched.AddScheduleEntry(a.TickH(), &a, false);
    sched.AddScheduleEntry(b.TickH(), &b, 600, false);  // b runs after a
    const int id = sched.Find(a.TickH(), &a)->ID();

    // Outside a pass.
    sched.RemoveSchedule(a.TickH(), &a);
    // The removed schedule is only marked until the flush, so this finds it and clears the mark.
    // The unchanged id shows that no new schedule was made.
    sched.AddScheduleEntry(a.TickH(), &a, false);
    sched.Update(0.1f);
    ASSERT_NE(sched.Find(a.TickH(), &a), nullptr);
    EXPECT_EQ(sched.Find(a.TickH(), &a)->ID(), id);
    EXPECT_EQ(sched.Count(), 2u);

    // Inside a pass: a removes itself, then b (run later) adds it back.
    a.onCall = [&] { sched.RemoveSchedule(a.TickH(), &a); };
    // This runs after a has marked itself and before the flush at the end of the same pass, the
    // last moment at which a can be revived in place.
    b.onCall = [&] {
        sched.AddScheduleEntry(a.TickH(), &a, false);
        b.onCall = nullptr;
    };
    order.clear();
    sched.Update(0.1f);
    EXPECT_THAT(order, ElementsAre("a", "b"));
    ASSERT_NE(sched.Find(a.TickH(), &a), nullptr);
    EXPECT_EQ(sched.Find(a.TickH(), &a)->ID(), id);
    EXPECT_EQ(sched.Count(), 2u);
}

TEST_F(SchedulerTest, PausedTimerKeepsItsElapsedTime) {
    sched.AddScheduleTimer(a.TickH(), &a, 1.f, false);
    sched.Update(0.3f);
    sched.Update(0.3f);
    sched.PauseShcedule(a.TickH(), &a);
    // These passes add 1.5 s that must not count: the clock stays at 0.6 s, goes to 0.9 s after
    // the first resumed pass and fires with the second at 1.2 s.
    for (int i = 0; i < 5; ++i) sched.Update(0.3f);
    EXPECT_TRUE(a.received.empty());
    EXPECT_FLOAT_EQ(static_cast<const GVScheduleTimer*>(sched.Find(a.TickH(), &a))->elapsed(), 0.6f);

    sched.ResumeShcedule(a.TickH(), &a);
    sched.Update(0.3f);
    EXPECT_TRUE(a.received.empty());
    sched.Update(0.3f);
    EXPECT_EQ(a.received.size(), 1u) << "fires at 1.2 s of unpaused time";
}

TEST_F(SchedulerTest, ChangesDuringAPassFollowTheDeferralRules) {
    // Order of the pass: a (400), b (500), c (600).
    sched.AddScheduleEntry(a.TickH(), &a, 400, false);
    sched.AddScheduleEntry(b.TickH(), &b, 500, false);
    sched.AddScheduleEntry(c.TickH(), &c, 600, false);
    a.onCall = [&] {
        sched.RemoveSchedule(b.TickH(), &b);
        sched.PauseShcedule(c.TickH(), &c);
        // With priority 100 it would sort ahead of everything, but the pass has already begun, so
        // it gets its first turn in the next one.
        sched.AddScheduleEntry(d.TickH(), &d, 100, false);
        a.onCall = nullptr;
    };
    sched.Update(0.1f);
    EXPECT_THAT(order, ElementsAre("a")) << "b removed and c paused before their turn; d added meanwhile";
    EXPECT_EQ(sched.Find(b.TickH(), &b), nullptr) << "removals take effect at the end of the same pass";
    // The three left are a, c and d; a paused schedule still counts.
    EXPECT_EQ(sched.Count(), 3u);

    order.clear();
    sched.ResumeShcedule(c.TickH(), &c);
    sched.Update(0.1f);
    EXPECT_THAT(order, ElementsAre("d", "a", "c")) << "the added schedule is sorted in before the next pass";
}

TEST_F(SchedulerTest, ManyAdditionsFromACallbackWaitAndPausesByReAddingHold) {
    // Enough additions to move the pass's storage while the callback is still running.
    std::vector<std::unique_ptr<Recorder>> added;
    sched.AddScheduleEntry(a.TickH(), &a, false);
    a.onCall = [&] {
        for (int i = 0; i < 200; ++i) {
            // Each recorder lives on the heap because the schedules hold its address, which must
            // stay valid while the vector grows.
            added.push_back(std::make_unique<Recorder>("n", nullptr));
            sched.AddScheduleEntry(added.back()->TickH(), added.back().get(), false);
        }
        a.onCall = nullptr;
    };
    sched.Update(0.1f);
    EXPECT_EQ(a.received.size(), 1u);
    EXPECT_TRUE(added.front()->received.empty()) << "added during the pass: waits for the next one";
    sched.Update(0.1f);
    EXPECT_EQ(a.received.size(), 2u);
    EXPECT_THAT(added, Each(::testing::Pointee(::testing::Field(&Recorder::received, ElementsAre(0.1f)))));

    // No sort follows these: each change must reach the pass by itself.
    sched.AddScheduleEntry(a.TickH(), &a, true);  // re-adding an entry only sets its paused flag
    sched.RemoveSchedule(added[0]->TickH(), added[0].get());
    sched.AddScheduleEntry(added[0]->TickH(), added[0].get(), false);  // revived before the flush
    sched.Update(0.1f);
    EXPECT_EQ(a.received.size(), 2u);
    // One call came from the second pass and one from this one: being marked and revived between
    // passes cost it no turn.
    EXPECT_EQ(added[0]->received.size(), 2u);
    sched.ResumeShcedule(a.TickH(), &a);
    sched.Update(0.1f);
    EXPECT_EQ(a.received.size(), 3u);
}

TEST_F(SchedulerTest, SchedulesAreKeyedByTargetAndHandler) {
    sched.AddScheduleEntry(a.TickH(), &a, false);
    sched.AddScheduleEntry(a.TockH(), &a, false);
    // Three different keys under one target: two functions of the same object, and the same
    // function on another object.
    sched.AddScheduleEntry(b.TickH(), &a, false);  // b's function with a as owner
    EXPECT_EQ(sched.Count(), 3u);

    sched.RemoveSchedule(a.TickH(), &b);  // no such pair
    sched.RemoveAllSchedule(&c);          // unknown owner
    // A frame time of zero is still a full pass, flush included, so a wrongly marked schedule
    // would be lost here.
    sched.Update(0.f);
    EXPECT_EQ(sched.Count(), 3u);

    // All three schedules of a go, including the one whose handler belongs to b, because the
    // target decides and not the handler's object.
    sched.RemoveAllSchedule(&a);
    sched.AddScheduleEntry(c.TickH(), &c, false);
    order.clear();
    sched.Update(0.f);
    EXPECT_THAT(order, ElementsAre("c"));
    EXPECT_FALSE(sched.IsTargetKnown(&a));
    EXPECT_EQ(sched.Count(), 1u);
}

TEST_F(SchedulerTest, IdsComeFromOneCounterForAllKinds) {
    sched.AddScheduleEntry(a.TickH(), &a, false);
    sched.AddScheduleTimer(b.TickH(), &b, 1.f, false);
    sched.AddScheduleRender(c.TickH(), &c, false);
    // The counter is static and other tests may have advanced it, so the ids are compared with the
    // first one and not with fixed numbers.
    const int first = sched.Find(a.TickH(), &a)->ID();
    EXPECT_GE(first, 1);
    EXPECT_EQ(sched.Find(b.TickH(), &b)->ID(), first + 1);
    EXPECT_EQ(sched.Find(c.TickH(), &c)->ID(), first + 2);
    EXPECT_EQ(GVBasicSchedule::Schedule_ID, first + 2);
    EXPECT_EQ(sched.Find(c.TickH(), &c)->priority(), GVScheduleRender::RENDER_PRIORITY);
}

TEST_F(SchedulerTest, FreedObjectOwnerIsNeverCalledAndLeaves) {
    auto gone = std::make_unique<ObjectOwner>();
    ObjectOwner* raw = gone.get();
    const rt::OwnerKey key(raw);
    sched.AddScheduleEntry(GVLoopHandler(raw, &ObjectOwner::Tick), raw, false);
    sched.AddScheduleTimer(GVLoopHandler(raw, &ObjectOwner::Tick), raw, 0.f, false);  // revives nothing: same pair
    sched.AddScheduleEntry(a.TickH(), &a, false);
    sched.Update(0.1f);
    EXPECT_EQ(raw->calls, 1);

    gone.reset();
    // The pass has to notice the dead owner before calling it, since the handler holds a raw
    // pointer to freed memory. It also drops the schedule, leaving just the one for a.
    sched.Update(0.1f);
    EXPECT_FALSE(sched.IsTargetKnown(key));
    EXPECT_EQ(sched.Count(), 1u);
    EXPECT_EQ(a.received.size(), 2u);
}

// A handler object that is not the target, built in a fixed buffer so that a second one lands at
// the same address as the first: only the object table tells them apart.
struct CountedTicker : rt::Object {
    // Static because it has to add up calls across two objects that occupy the same buffer one
    // after the other.
    static inline int s_calls = 0;
    void Tick(float) { ++s_calls; }
};

TEST_F(SchedulerTest, FreedHandlerObjectOfALiveTargetIsNeverCalled) {
    alignas(CountedTicker) unsigned char storage[sizeof(CountedTicker)];
    CountedTicker::s_calls = 0;
    auto* first = new (storage) CountedTicker();
    sched.AddScheduleEntry(GVLoopHandler(first, &CountedTicker::Tick), &a, false);
    sched.AddScheduleEntry(a.TickH(), &a, false);
    sched.Update(0.1f);
    EXPECT_EQ(CountedTicker::s_calls, 1);

    // Placement new leaves destruction to the caller. Ending the first object by hand frees the
    // buffer for the second while the old schedule still points there.
    first->~CountedTicker();
    auto* second = new (storage) CountedTicker();
    // Added paused, so any rise in the call count during the next pass could come only from the
    // freed object's schedule.
    sched.AddScheduleEntry(GVLoopHandler(second, &CountedTicker::Tick), &a, true);
    EXPECT_EQ(sched.Count(), 3u) << "the new object's registration is its own schedule";
    sched.Update(0.1f);
    EXPECT_EQ(CountedTicker::s_calls, 1) << "the freed one is not called, the new one is paused";
    EXPECT_EQ(sched.Count(), 2u) << "only the freed handler's schedule left";
    EXPECT_TRUE(sched.IsTargetKnown(&a));
    EXPECT_EQ(a.received.size(), 2u);

    // Must reach the second object's schedule; the first one had the same address and function but
    // has been dropped.
    sched.ResumeShcedule(GVLoopHandler(second, &CountedTicker::Tick), &a);
    sched.Update(0.1f);
    EXPECT_EQ(CountedTicker::s_calls, 2);
    // The buffer would not destroy the object by itself. The scheduler still holds the schedule,
    // but no pass follows that could call it.
    second->~CountedTicker();
}

TEST_F(SchedulerTest, ThrowingCallbackIsLoggedAndThePassGoesOn) {
    rt::test::LogCapture log;
    auto boom = [] { throw std::runtime_error("boom"); };
    a.onCall = boom;
    sched.AddScheduleEntry(a.TickH(), &a, 100, false);
    sched.AddScheduleEntry(b.TickH(), &b, false);
    c.onCall = boom;  // a one-shot timer that throws still counts its firing and leaves
    sched.AddScheduleTimer(c.TickH(), &c, 0.f, 0.f, 1, 1000, false);
    sched.Update(0.1f);
    // All three names appear although a and c threw, because a recorder notes the call before its
    // extra work.
    EXPECT_THAT(order, ElementsAre("a", "b", "c"));
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("boom"));
    EXPECT_EQ(sched.Find(c.TickH(), &c), nullptr);
}

TEST_F(SchedulerTest, TimerRequestForAnEntryOnlySetsThePausedFlag) {
#ifndef NDEBUG
    GTEST_SKIP() << "a caller error: asserts in debug builds";
#endif
    rt::test::LogCapture log;
    sched.AddScheduleEntry(a.TickH(), &a, false);
    // The 5 s interval is discarded and only the paused flag is taken over; the schedule stays an
    // entry and one error is logged.
    sched.AddScheduleTimer(a.TickH(), &a, 5.f, true);
    const auto* s = sched.Find(a.TickH(), &a);
    EXPECT_EQ(s->type(), GVScheduleType::SCHEDULE);
    EXPECT_TRUE(s->pasued());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(SchedulerPublishing, SetSpPublishesAndDestructionUnpublishes) {
    // Holds only if any test that ran earlier in this process has unpublished its scheduler.
    EXPECT_EQ(GVSchedule::SP(), nullptr);
    auto* s = new GVSchedule();
    GVSchedule::SetSP(s);
    EXPECT_EQ(GVSchedule::SP(), s);
    delete s;
    EXPECT_EQ(GVSchedule::SP(), nullptr);
}

}  // namespace
