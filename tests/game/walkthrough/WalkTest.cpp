// Reading walkthrough files.

#include "tests/game/walkthrough/Walk.h"

#include <gtest/gtest.h>

namespace bvtest {
namespace {

using Verb = WalkStep::Verb;

TEST(WalkTest, ReadsTheVerbsOfTheLevelDesigns) {
    std::string error;
    auto steps = ParseWalk(R"(# L3
1. next
2. tap FlowerPot
3. tap BrassKey3 +OK
4. prev
5. drag #1→Padlock
6. wait 2
swipe right on Fish   # unnumbered, with a comment
tap LosePanel.Replay
tap Oven +OK +OK
drag #12->Door
)",
                           error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 10u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].verb, Verb::Next);
    EXPECT_EQ(s[1].verb, Verb::Tap);
    EXPECT_EQ(s[1].target, "FlowerPot");
    EXPECT_EQ(s[1].oks, 0);
    EXPECT_EQ(s[2].target, "BrassKey3");
    EXPECT_EQ(s[2].oks, 1);
    EXPECT_EQ(s[3].verb, Verb::Prev);
    EXPECT_EQ(s[4].verb, Verb::Drag);
    EXPECT_EQ(s[4].item, 1);
    EXPECT_EQ(s[4].target, "Padlock");
    EXPECT_EQ(s[5].verb, Verb::Wait);
    EXPECT_FLOAT_EQ(s[5].seconds, 2.f);
    EXPECT_EQ(s[6].verb, Verb::Swipe);
    EXPECT_EQ(s[6].target, "Fish");
    EXPECT_EQ(s[7].target, "LosePanel.Replay");
    EXPECT_EQ(s[8].oks, 2);
    EXPECT_EQ(s[9].item, 12);
    EXPECT_EQ(s[9].target, "Door");
    EXPECT_EQ(s[4].line, 6);
}

TEST(WalkTest, ABadLineIsNamedWithItsNumber) {
    // "wait", "tap" and "swipe right on" lack the blank their prefixes end in, so they are unknown
    // steps like "jump". The others match a verb and fail on its argument: no number, two words,
    // an item below 1 or not numeric, or no arrow.
    const char* bad[] = {"wait",         "wait soon",    "tap",  "tap two words", "drag #x→Door",
                         "drag #0→Door", "drag #1 Door", "jump", "swipe right on"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(ParseWalk(std::string("next\n") + line + "\n", error)) << line;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace bvtest
