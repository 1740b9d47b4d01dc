/*
 * Runs the two moving pieces of level 22 on small scenes: a lamp that circles the rim of a board
 * and halts on one of ten stops, and two digit reels, the left of which judges a guess of big or
 * small. Each test loads its scene, sets a component going through its methods or public flags,
 * and steps frames until those flags show that it has halted. The outcome is then read from a
 * state machine, where "S 4" is the winning state and "S 5" a wrong guess. Some runs use frames of
 * 0.1 s, since a long frame must not carry a piece past its stop.
 */
#include "game/BVGame.h"
#include "game/levels/Level22.h"
#include "game/levels/ScriptRules.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Random.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/core/Value.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Sprite.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class Level22Test : public ::testing::Test {
protected:
    void Load(const char* scene) {
        BVRegisterGame();
        // A fixed seed makes the shuffles and the spins repeat from run to run. The check that a
        // shuffle changes the order needs this, because a random deal could in principle return
        // the same order.
        rt::Random::Seed(22);
        ASSERT_TRUE(h.LoadScene(scene)) << h.Log().Dump();
        h.Step();
    }
    rt::test::Harness h{rt::test::Harness::SourcePath("tests/game/levels/content")};
};

// ---- Gq_Level22

class LightBoardTest : public Level22Test {
protected:
    void SetUp() override {
        Load("LightBoard");
        marker = h.Find("LightBoard/Marker")->GetComponent<Gq_Level22>();
        machine = h.Find("LightBoard/Marker")->GetComponent<rt::Fsm>();
    }
    rt::Vec3 At() const { return marker->GetTransform()->LocalPosition(); }
    // Exactly the four direction flags count as movement. Halting clears them, and their state is
    // how the tests notice a halt.
    bool Moving() const { return marker->left || marker->right || marker->up || marker->down; }
    // Steps until the marker halts; false when it is still moving after the time.
    bool RunUntilHalted(float seconds, float dt = 1.f / 60.f) {
        // Counts simulated time, not real time: 6 s at 1/60 is about 360 frames. The flags are
        // tested after each step, so a lamp that was never moving counts as halted after the first
        // frame.
        for (float t = 0; t < seconds; t += dt) {
            h.Step(1, dt);
            if (!Moving()) return true;
        }
        return false;
    }
    Gq_Level22* marker = nullptr;
    rt::Fsm* machine = nullptr;
};

TEST_F(LightBoardTest, ACrawlHaltsOnTheNextStopAheadAndOnlyTheSecondTopStopPays) {
    struct Case {
        const char* dir;
        rt::Vec3 from;
        rt::Vec3 stop;
        bool jackpot;
        float dt;
    };
    // The board is 2.72 wide and 3.2475 high. The top and bottom have a stop halfway, at 1.36, and
    // the sides have one at every third, 1.0825 apart. A lamp moving right from 1.0 halts at 1.36
    // and pays, while one from 1.5 has passed that stop and goes on to the corner. The halfway
    // stop on the bottom has the same x but does not pay.
    const Case cases[] = {
        {"right", {1.0f, 0, 0}, {1.36f, 0, 0}, true, 1.f / 60},
        {"right", {1.5f, 0, 0}, {2.72f, 0, 0}, false, 1.f / 60},
        // A long frame carries the lamp from before the star to beyond it: the stop ahead is
        // still the star's.
        {"right", {1.35f, 0, 0}, {1.36f, 0, 0}, true, 0.1f},
        {"down", {2.72f, -0.5f, 0}, {2.72f, -1.0825f, 0}, false, 1.f / 60},
        {"down", {2.72f, -1.5f, 0}, {2.72f, -2.165f, 0}, false, 1.f / 60},
        {"down", {2.72f, -2.5f, 0}, {2.72f, -3.2475f, 0}, false, 1.f / 60},
        {"left", {2.0f, -3.2475f, 0}, {1.36f, -3.2475f, 0}, false, 1.f / 60},
        {"left", {1.0f, -3.2475f, 0}, {0, -3.2475f, 0}, false, 1.f / 60},
        {"up", {0, -3.0f, 0}, {0, -2.165f, 0}, false, 1.f / 60},
        {"up", {0, -1.5f, 0}, {0, -1.0825f, 0}, false, 1.f / 60},
        {"up", {0, -0.5f, 0}, {0, 0, 0}, false, 1.f / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dir) + " from " + std::to_string(c.from.x) + ", " + std::to_string(c.from.y));
        // Clears the direction and position left by the row before. The machine is put back as
        // well, or an earlier jackpot would still show "S 4" in a row that should not pay.
        marker->inte();
        machine->SetState("S 1");
        marker->GetTransform()->SetLocalPosition(c.from);
        const std::string d = c.dir;
        (d == "right" ? marker->right : d == "down" ? marker->down : d == "left" ? marker->left : marker->up) = true;
        // Has to follow inte, which sets the speed to 50. At this crawl the lamp takes the next
        // stop ahead instead of running past it.
        marker->speed = 0.45f;
        ASSERT_TRUE(RunUntilHalted(6, c.dt));
        // Compared with the stop itself and no tolerance of the test's own, so the lamp must be
        // set onto the stop when it halts, not left near it.
        EXPECT_EQ(At(), c.stop);
        EXPECT_EQ(machine->ActiveStateName(), c.jackpot ? "S 4" : "S 1");
    }
}

TEST_F(LightBoardTest, ALaunchedLampGoesRoundTheBoardAndHaltsOnAStopAfterStop) {
    // True on the outline of the board, within 0.001: on the top or bottom edge with x in range,
    // or on the left or right edge with y in range. A lamp that overshoots or cuts a corner fails.
    const auto onRim = [](rt::Vec3 p) {
        const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
        const bool inX = p.x > -1e-3f && p.x < 2.72f + 1e-3f, inY = p.y < 1e-3f && p.y > -3.2475f - 1e-3f;
        return (inX && (near(p.y, 0) || near(p.y, -3.2475f))) || (inY && (near(p.x, 0) || near(p.x, 2.72f)));
    };
    marker->launch();
    bool wentDown = false, wentLeft = false, wentUp = false;
    // Each flag is set on one side of the board only, so they are gathered over the frames. The
    // position is checked in every frame, as a cut corner might last for just one.
    for (int i = 0; i < 90; ++i) {
        h.Step();
        ASSERT_TRUE(onRim(At())) << i << ": " << At().x << ", " << At().y;
        wentDown |= marker->down;
        wentLeft |= marker->left;
        wentUp |= marker->up;
    }
    EXPECT_TRUE(wentDown && wentLeft && wentUp);
    marker->stop();
    ASSERT_TRUE(RunUntilHalted(15));  // about 4.6 s to slow down, then a crawl of at most one side
    // Clockwise from the top left corner. The second entry is the one that pays.
    const rt::Vec3 stops[] = {{0, 0, 0}, {1.36f, 0, 0}, {2.72f, 0, 0}, {2.72f, -1.0825f, 0}, {2.72f, -2.165f, 0},
                              {2.72f, -3.2475f, 0}, {1.36f, -3.2475f, 0}, {0, -3.2475f, 0}, {0, -2.165f, 0}, {0, -1.0825f, 0}};
    EXPECT_NE(std::find(std::begin(stops), std::end(stops), At()), std::end(stops)) << At().x << ", " << At().y;
    // Where the lamp halts depends on the run, so the check ties the two facts together: the
    // jackpot state if and only if it is on the paying stop.
    EXPECT_EQ(machine->ActiveStateName() == "S 4", At() == stops[1]);
    // The speed is reduced to 0.4 and no further, so the lamp always has enough left to reach a
    // stop.
    EXPECT_FLOAT_EQ(marker->speed, 0.4f);

    marker->inte();
    EXPECT_EQ(At(), rt::Vec3{});
    EXPECT_FLOAT_EQ(marker->speed, 50);
    EXPECT_FALSE(Moving() || marker->start);
}

TEST_F(LightBoardTest, AMarkerWithoutItsStopsIsOneErrorAndStaysPut) {
    // The incomplete marker is part of the same scene, so its error is already in the log once
    // loading is done.
    ASSERT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_NE(h.Log().Errors()[0].find("Gq_Level22 on \"Bare marker\""), std::string::npos);
    auto* bare = h.Find("Bare marker")->GetComponent<Gq_Level22>();
    bare->launch();
    // Ten frames after a launch the marker is still at the origin: without its stops, a launch has
    // no effect.
    h.Step(10);
    EXPECT_EQ(bare->GetTransform()->LocalPosition(), rt::Vec3{});
}

// ---- Fz_Level22

class ReelsTest : public Level22Test {
protected:
    void SetUp() override {
        Load("Reels");
        left = h.Find("LeftHolder/vdm_sw22_Left")->GetComponent<Fz_Level22>();
        right = h.Find("RightHolder/vdm_sw22_Right")->GetComponent<Fz_Level22>();
    }
    // Reads each digit from the name of the sprite a child shows, so sprite names have to be
    // numbers. A child without a sprite gives -1, which matches no digit.
    static std::vector<int> Digits(const Fz_Level22* reel) {
        std::vector<int> out;
        const rt::Transform* t = reel->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            const rt::Sprite* s = levels::ShownSprite(*t->GetChild(i)->Owner());
            out.push_back(s ? std::stoi(s->Name()) : -1);
        }
        return out;
    }
    // Places a known digit on one slot, so that the result of landing there is fixed in advance.
    static void Show(Fz_Level22* reel, int child, int digit) {
        levels::ShowSprite(*reel->GetTransform()->GetChild(child)->Owner(),
                             rt::Resources::Load<rt::Sprite>("Number/" + std::to_string(digit)));
    }
    rt::Fsm* Button(const char* name) const { return h.Find(name)->GetComponent<rt::Fsm>(); }
    // The flags end and end1 stay true while a reel is running, and landing clears them. With both
    // set to false only the left reel is waited for.
    bool RunUntilLanded(float seconds, float dt, bool both = true) {
        for (float t = 0; t < seconds; t += dt) {
            h.Step(1, dt);
            if (!left->end && (!both || !right->end1)) return true;
        }
        return false;
    }
    Fz_Level22* left = nullptr;
    Fz_Level22* right = nullptr;
};

// Fourteen slots: the digits 0 to 9, followed by 3 to 6 once more.
const std::vector<int> InOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 3, 4, 5, 6};

TEST_F(ReelsTest, DigitsStartInOrderAndSpriteShufflesExactlyThoseFourteen) {
    EXPECT_EQ(Digits(left), InOrder);
    EXPECT_EQ(left->num.size(), 14u);
    // Deals the digits held in num to the slots and uses them up, which is why num is empty
    // afterwards.
    left->sprite();
    std::vector<int> shuffled = Digits(left);
    EXPECT_NE(shuffled, InOrder);
    // Both lists are sorted before they are compared, so the repeated 3 to 6 must each turn up
    // twice: no digit may be lost or doubled by the shuffle.
    std::sort(shuffled.begin(), shuffled.end());
    std::vector<int> sorted = InOrder;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shuffled, sorted);
    EXPECT_TRUE(left->num.empty());

    const std::vector<int> before = Digits(left);
    left->sprite();  // nothing left to deal
    EXPECT_EQ(Digits(left), before);
    // A second deal without a refill leaves the slots alone and warns once. It is inte that fills
    // num again and restores the first order.
    EXPECT_EQ(h.Log().Warnings().size(), 1u) << h.Log().Dump();

    left->inte();
    EXPECT_EQ(Digits(left), InOrder);
    EXPECT_EQ(left->num.size(), 14u);
}

TEST_F(ReelsTest, TheLandedDigitAndThePickedButtonDecideTheGuess) {
    struct Case {
        const char* button;
        int digit;
        const char* state;
    };
    // A 7 counts as big and a 4 as small. Each button is tried with both digits, so a right guess
    // has to give "S 4" and a wrong one "S 5" whichever button was picked.
    const Case cases[] = {{"vdm_sw22_big", 7, "S 4"}, {"vdm_sw22_big", 4, "S 5"}, {"vdm_sw22_small", 7, "S 5"}, {"vdm_sw22_small", 4, "S 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.digit));
        left->inte();
        // Each button is used in two rows, so its machine must leave the result of the earlier row
        // first.
        Button(c.button)->SetState("S 1");
        // Passes the picked button along with the start; the reel sends the verdict to that
        // button's machine when it lands.
        left->StartRun(rt::Value(h.Find(c.button)));
        left->speed = 0.05f;                                 // already slowed down
        // Slots lie 0.9 apart, so from 2.0 the next multiple upwards is 3 times 0.9, and child 3
        // is the one whose digit is read.
        left->GetTransform()->SetLocalPosition({0, 2.0f, 0});  // the next slot up is 3 (y 2.7)
        Show(left, 3, c.digit);
        // Only the left reel was started here, so the wait leaves the right one out.
        ASSERT_TRUE(RunUntilLanded(5, 1.f / 60, false));
        EXPECT_EQ(left->act, 3);
        EXPECT_FLOAT_EQ(left->GetTransform()->LocalPosition().y, 2.7f);
        EXPECT_EQ(Button(c.button)->ActiveStateName(), c.state);
    }
}

TEST_F(ReelsTest, BothReelsSpinSlowAndLandOnASlotEvenWithLongFrames) {
    for (const float dt : {1.f / 60, 0.1f}) {
        SCOPED_TRACE(dt);
        for (Fz_Level22* reel : {left, right}) {
            // Refills the digits before the shuffle. In the second round sprite would otherwise
            // have nothing to deal and would warn, and the test ends by demanding a log without
            // warnings.
            reel->inte();
            reel->sprite();
            reel->StartRun(rt::Value(h.Find("vdm_sw22_big")));
        }
        Button("vdm_sw22_big")->SetState("S 1");
        // Lets both reels spin for a while before StartCon has them slow down and land.
        h.StepSeconds(1.5f, dt);
        left->StartCon();
        right->StartCon();
        ASSERT_TRUE(RunUntilLanded(14, dt)) << left->GetTransform()->LocalPosition().y;

        const float y = left->GetTransform()->LocalPosition().y;
        EXPECT_FLOAT_EQ(y, left->act * 0.9f);
        // Checked before act is used as an index into the digits. Both bounds stop the test.
        ASSERT_GE(left->act, 1);
        ASSERT_LE(left->act, 10);
        const int digit = Digits(left)[left->act];
        // The button stands for big, so digits 0 to 4 lose and 5 to 9 win: 4 gives "S 5" and 5
        // gives "S 4".
        EXPECT_EQ(Button("vdm_sw22_big")->ActiveStateName(), digit < 5 ? "S 5" : "S 4") << digit;

        // The other reel spins downwards: its slot is negative, so it reads nothing and only lands.
        EXPECT_LT(right->act1, 0);
        EXPECT_FLOAT_EQ(right->GetTransform()->LocalPosition().y, right->act1 * 0.9f);
    }
    EXPECT_TRUE(h.Log().Warnings().empty()) << h.Log().Dump();
}

TEST_F(ReelsTest, AReelWithoutItsDigitsIsOneErrorAndNeverSpins) {
    ASSERT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_NE(h.Log().Errors()[0].find("Fz_Level22 on \"Short reel\""), std::string::npos);
    auto* reel = h.Find("Short/Short reel")->GetComponent<Fz_Level22>();
    // Started with an empty value in place of a button. The reel has to stay at the origin all the
    // same, with no error beyond the one logged at loading.
    reel->StartRun(rt::Value());
    h.Step(10);
    EXPECT_EQ(reel->GetTransform()->LocalPosition(), rt::Vec3{});
}

}  // namespace
