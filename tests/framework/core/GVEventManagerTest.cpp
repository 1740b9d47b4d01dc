/*
 * Drives an event bus through its public calls and checks who is called, in what order, and when
 * the lists shrink. Listeners are keyed by a tag and an owner; most tests register lambdas that
 * append to a shared vector, raise the tag with ExecuteEvent and compare the vector. Removal takes
 * two steps: RemoveEvent or RemoveAllEvent marks entries so that raises skip them, and Update is
 * the flush that takes them out. Listener counts and known owners therefore show a removal only
 * after Update.
 */
#include "framework/core/GVEventManager.h"

#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Not an rt::Object, so the bus has nothing but the address to tell one such owner from another.
struct Owner {
    int unused = 0;
};

// Being an rt::Object lets the bus tell a freed owner from a new one that got the same address.
struct Component : rt::Object {};

constexpr const char* kTag = "Gameplay_SomethingHappened";

class EventBusTest : public ::testing::Test {
protected:
    // A listener that records its name when called.
    GVEventHandler Record(std::string name) {
        // The name is copied into the handler, but the fixture is held by pointer, so a handler
        // must not be called after the test object is gone.
        return [this, name](std::string_view, const rt::Args&) { calls.push_back(name); };
    }

    GVEventManager bus;
    std::vector<std::string> calls;
    Owner a, b, c, d;
};

TEST_F(EventBusTest, NewestFirstThenSwapRemovalReordersAfterFlush) {
    bus.AddEvent(kTag, Record("A"), &a);
    bus.AddEvent(kTag, Record("B"), &b);
    bus.AddEvent(kTag, Record("C"), &c);
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("C", "B", "A"));

    bus.RemoveEvent(kTag, &a);
    calls.clear();
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("C", "B")) << "a marked entry stops being called before the flush";
    EXPECT_EQ(bus.ListenerCount(kTag), 3u) << "lists change only in the flush";

    // The list was A, B, C and is walked from the back. The flush moves the last entry into the
    // hole, giving C, B, so the next raise calls B before C.
    bus.Update();
    EXPECT_EQ(bus.ListenerCount(kTag), 2u);
    EXPECT_FALSE(bus.IsTargetKnown(&a));
    calls.clear();
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("B", "C")) << "C was moved into A's slot";
}

TEST_F(EventBusTest, SecondAddForSamePairKeepsFirstHandler) {
    bus.AddEvent(kTag, Record("first"), &a);
    // Tag and owner make up the key; the handler is not part of it, so this call adds nothing and
    // replaces nothing.
    bus.AddEvent(kTag, Record("second"), &a);
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("first"));
    EXPECT_EQ(bus.ListenerCount(kTag), 1u);
}

TEST_F(EventBusTest, RemoveThenAddInOneFrameCancelsRemovalAndKeepsFirstHandler) {
    bus.AddEvent(kTag, Record("first"), &a);
    bus.RemoveEvent(kTag, &a);
    // The entry is still in the list with its removal mark, so the add clears the mark instead of
    // appending. That is why the first handler survives.
    bus.AddEvent(kTag, Record("second"), &a);
    bus.Update();
    EXPECT_EQ(bus.ListenerCount(kTag), 1u);
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("first"));

    // The cancelled removal must not linger: a later flush keeps the entry too.
    bus.Update();
    calls.clear();
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("first"));
}

TEST_F(EventBusTest, TagsAreComparedByValue) {
    const std::string longTag = std::string("Gameplay_") + "SomethingHappened";
    bus.AddEvent(longTag, Record("A"), &a);
    const std::string buffer = "xxGameplay_SomethingHappenedyy";
    // The view points into other storage and has no terminator after the tag, so a match needs a
    // comparison by length and content, not by pointer or as a C string.
    bus.ExecuteEvent(std::string_view(buffer).substr(2, longTag.size()));
    // A proper prefix of the tag must not match, which leaves a single call in the list.
    bus.ExecuteEvent("Gameplay_Something");
    EXPECT_THAT(calls, ElementsAre("A"));
}

TEST_F(EventBusTest, ListenerRemovedDuringRaiseIsSkippedIfNotYetReached) {
    bus.AddEvent(kTag, Record("A"), &a);
    bus.AddEvent(kTag, Record("B"), &b);
    bus.AddEvent(
        kTag,
        [&](std::string_view, const rt::Args&) {
            calls.push_back("C");
            // The raise goes C, B, A, so A is marked while it is still ahead and must be skipped;
            // B is untouched.
            bus.RemoveEvent(kTag, &a);
            bus.RemoveEvent(kTag, &c);  // itself: already called, harmless
        },
        &c);
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("C", "B"));
    // The flush drops A and C together, leaving B.
    bus.Update();
    EXPECT_EQ(bus.ListenerCount(kTag), 1u);
}

TEST_F(EventBusTest, ListenerAddedDuringRaiseWaitsForTheNextRaise) {
    bus.AddEvent(kTag, Record("A"), &a);
    bus.AddEvent(
        kTag,
        [&](std::string_view, const rt::Args&) {
            calls.push_back("B");
            // The new entry goes to the end of the list, which the backwards walk has already
            // passed. In the second raise D runs first, and this add then finds the pair already
            // there, so D is not doubled.
            bus.AddEvent(kTag, Record("D"), &d);
        },
        &b);
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("B", "A"));
    calls.clear();
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("D", "B", "A"));
}

TEST_F(EventBusTest, NestedRaiseRunsToCompletionFirst) {
    bus.AddEvent(kTag, Record("outer-A"), &a);
    bus.AddEvent("Inner", Record("inner"), &a);
    bus.AddEvent(
        kTag,
        [&](std::string_view tag, const rt::Args&) {
            calls.push_back("outer-B");
            bus.ExecuteEvent("Inner");
            // The size check ends the recursion. The first pass through has 2 calls recorded and
            // raises again, the second has 4 and stops. The nested raise then finishes with its
            // own outer-A before the outer one reaches outer-A, hence two at the end.
            if (calls.size() < 4) bus.ExecuteEvent(tag);  // the same tag once more
        },
        &b);
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("outer-B", "inner", "outer-B", "inner", "outer-A", "outer-A"));
}

TEST_F(EventBusTest, RemoveAllEventMarksEveryEntryOfTheTarget) {
    bus.RemoveAllEvent(&d);  // never registered
    // An owner the bus does not know must leave no flush pending.
    EXPECT_FALSE(bus.IsRemovalPending());

    bus.AddEvent(kTag, Record("a1"), &a);
    bus.AddEvent("Other", Record("a2"), &a);
    bus.AddEvent(kTag, Record("b"), &b);
    bus.RemoveAllEvent(&a);
    // Both raises come before the flush, so the marks alone have to silence the owner under both
    // tags.
    bus.ExecuteEvent(kTag);
    bus.ExecuteEvent("Other");
    EXPECT_THAT(calls, ElementsAre("b"));

    bus.Update();
    EXPECT_FALSE(bus.IsTargetKnown(&a));
    EXPECT_TRUE(bus.IsTargetKnown(&b));
    EXPECT_TRUE(bus.HasTagList("Other")) << "an emptied tag list stays";
    EXPECT_EQ(bus.ListenerCount("Other"), 0u);
    bus.ExecuteEvent("Other");
    EXPECT_THAT(calls, ElementsAre("b"));
}

TEST_F(EventBusTest, FreedObjectOwnerIsNeverCalledAndIsDropped) {
    auto gone = std::make_unique<Component>();
    // Taken while the object is alive, so that the freed owner can still be asked about after its
    // pointer is useless.
    const rt::OwnerKey goneKey(gone.get());
    bus.AddEvent(kTag, Record("gone"), gone.get());
    bus.AddEvent("Other", Record("gone-other"), gone.get());
    bus.AddEvent(kTag, Record("kept"), &a);
    gone.reset();

    // A new object may land at the same address; it is a different owner.
    auto fresh = std::make_unique<Component>();
    bus.AddEvent(kTag, Record("fresh"), fresh.get());

    bus.ExecuteEvent(kTag);
    bus.ExecuteEvent("Other");
    EXPECT_THAT(calls, ElementsAre("fresh", "kept"));
    bus.Update();
    EXPECT_FALSE(bus.IsTargetKnown(goneKey));
    EXPECT_EQ(bus.ListenerCount("Other"), 0u) << "all entries of the freed owner go, not only the raised tag's";
    EXPECT_EQ(bus.ListenerCount(kTag), 2u);
}

TEST_F(EventBusTest, EveryListenerGetsTheSameArgumentArray) {
    std::vector<const rt::Args*> seen;
    auto probe = [&](std::string_view tag, const rt::Args& args) {
        EXPECT_EQ(tag, kTag);
        // Keeping addresses rather than values shows that the array is passed on by reference and
        // not copied for each listener.
        seen.push_back(&args);
    };
    bus.AddEvent(kTag, probe, &a);
    bus.AddEvent(kTag, probe, &b);
    const rt::Args args{rt::Value(3), rt::Value("x")};
    bus.ExecuteEvent(kTag, args);
    EXPECT_THAT(seen, ElementsAre(&args, &args));

    bus.RemoveAllEvent(&b);
    bus.AddEvent(
        kTag, [&](std::string_view, const rt::Args& none) { EXPECT_THAT(none, IsEmpty()); }, &c);
    // Raised without arguments, so listeners get an empty array. The first probe is still
    // registered and appends to seen again, but that vector has already been compared.
    bus.ExecuteEvent(kTag);
}

TEST_F(EventBusTest, ThrowingListenerIsLoggedAndTheRaiseGoesOn) {
    rt::test::LogCapture log;
    bus.AddEvent(kTag, Record("A"), &a);
    bus.AddEvent(
        kTag, [](std::string_view, const rt::Args&) { throw std::runtime_error("boom"); }, &b);
    // An int is not a std::exception, so the bus needs a catch-all besides its handler for
    // standard exceptions.
    bus.AddEvent(
        kTag, [](std::string_view, const rt::Args&) { throw 7; }, &c);
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("A"));
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_THAT(log.Lines()[1].text, HasSubstr(kTag));
    EXPECT_THAT(log.Lines()[1].text, HasSubstr("boom"));

    // The bus is still consistent: the flush may run and later raises work.
    bus.RemoveEvent(kTag, &b);
    bus.Update();
    calls.clear();
    // The listener that throws the int is still registered and throws again here; A must get its
    // turn all the same.
    bus.ExecuteEvent(kTag);
    EXPECT_THAT(calls, ElementsAre("A"));
}

TEST(EventBusPublishing, SetSpPublishesAndDestructionUnpublishes) {
    EXPECT_EQ(GVEventManager::SP(), nullptr);
    auto* bus = new GVEventManager();
    GVEventManager::SetSP(bus);
    EXPECT_EQ(GVEventManager::SP(), bus);
    // The bus has to clear the published pointer as it dies, or SP() would hand out a dangling
    // one.
    delete bus;
    EXPECT_EQ(GVEventManager::SP(), nullptr);
}

}  // namespace
