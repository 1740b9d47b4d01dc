// The mini-game scripts of levels 12 to 18 through small scenes (tests/game/levels/minigames),
// headless frames and, for the swipe, device input; and the rules they share.

#include "game/BVGame.h"
#include "game/levels/Level12To18.h"
#include "game/levels/ScriptRules.h"
#include "runtime/content/Content.h"
#include "runtime/core/Device.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/ui/PointerBindings.h"
#include "tests/support/Harness.h"
#include "tests/support/Pointer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Separates rotation from scale. At 90 degrees a move of (2, 0) becomes (0, 2) in the world, and
// at 180 degrees (0, -1) becomes (0, 1). An object mirrored by a scale x of -1 still goes to +x
// for a move of +2.
TEST(ScriptRules, OwnAxesTurnWithTheObjectButNeverWithItsScale) {
    struct Case {
        float rotation;
        rt::Vec3 scale;
        rt::Vec2 move, expect;
    };
    rt::test::Harness h;
    for (const Case c : {Case{0, {1, 1, 1}, {-2, 0}, {-2, 0}}, Case{0, {-1, 1, 1}, {2, 0}, {2, 0}},
                         Case{90, {1, 1, 1}, {2, 0}, {0, 2}}, Case{180, {-1, 2, 1}, {0, -1}, {0, 1}},
                         Case{-90, {0.5f, 0.5f, 1}, {1, 0}, {0, -1}}}) {
        auto* parent = rt::SceneObject::Create("Parent");
        parent->GetTransform()->SetLocalScale({3, 3, 1});  // a scaled parent: still world units
        auto* o = rt::SceneObject::Create("Duck", parent->GetTransform());
        o->GetTransform()->SetLocalRotation(c.rotation);
        o->GetTransform()->SetLocalScale(c.scale);
        // The position is set and read in world space under a parent scaled by 3, so a move
        // applied in local units would show up three times too long: 2 would read as 6.
        o->GetTransform()->SetPosition({1, 1, -2});
        levels::MoveOwn(*o->GetTransform(), c.move);
        const rt::Vec3 p = o->GetTransform()->Position();
        EXPECT_NEAR(p.x, 1 + c.expect.x, 1e-5) << c.rotation;
        EXPECT_NEAR(p.y, 1 + c.expect.y, 1e-5) << c.rotation;
        EXPECT_EQ(p.z, -2);
        rt::Destroy(parent);
    }
}

TEST(ScriptRules, ModuloKeepsTheSignOfTheDividendAndLerpClamps) {
    // -1.3 is -1 times 0.9 with -0.4 left over, so the sign comes from the dividend. The next line
    // turns the signs round and gets +0.4.
    EXPECT_NEAR(levels::Modulo(-1.3f, 0.9f), -0.4f, 1e-6);
    EXPECT_NEAR(levels::Modulo(1.3f, -0.9f), 0.4f, 1e-6);
    // 8.1 is nine times 0.9, but neither is exact as a float, hence the wider tolerance.
    EXPECT_NEAR(levels::Modulo(8.1f, 0.9f), 0.f, 1e-5);
    // A divisor of 0 gives 0, where fmod would give NaN and spread it into positions.
    EXPECT_EQ(levels::Modulo(3, 0), 0);
    EXPECT_EQ(levels::Lerp(20, 1, 0.5f), 10.5f);
    EXPECT_EQ(levels::Lerp(20, 1, 1.5f), 1);  // a long frame lands, never passes
    EXPECT_EQ(levels::Lerp(20, 1, -1), 20);
}

// gtest builds a new fixture for each test, so every test has its own harness and log. The exact
// error counts below rely on that.
class MiniGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before a test loads a scene or calls a method by name, since both need the game's
        // types to be registered.
        BVRegisterGame();
        h.SetScreenSize(640, 1136);
    }
    template <class T>
    T* Script(const char* path) {
        rt::SceneObject* o = h.Find(path, true);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A missing object, a missing machine and a machine without an active state all give an empty
    // string, so a comparison with a state name fails instead of the test crashing.
    std::string StateOf(const char* path) {
        rt::SceneObject* o = h.Find(path, true);
        rt::Fsm* m = o ? o->GetComponent<rt::Fsm>() : nullptr;
        return m && m->ActiveState() ? m->ActiveStateName() : "";
    }
    // Every operation goes through its registered name, as machines and buttons call it.
    void Call(rt::Component* c, const char* method) {
        // A failed ASSERT leaves only Call, not the test that called it. The test is marked as
        // failed but carries on with its next line.
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(rt::TypeRegistry::Get().CallMethod(*c, method)) << method;
    }
    rt::test::Harness h{rt::test::Harness::SourcePath("tests/game/levels/minigames")};
};

TEST_F(MiniGamesTest, TheRoadWaitsRunsBrakesAndStopsAtTheDoor) {
    ASSERT_TRUE(h.LoadScene("Road"));
    rt::Transform* road = h.Find("Stage1/Road")->GetTransform();
    h.StepSeconds(1);
    EXPECT_EQ(road->LocalPosition().x, 0);  // speed 0 until star()
    Call(Script<Run_Level12>("Stage1/Road"), "star");
    h.StepSeconds(8);
    EXPECT_NEAR(road->LocalPosition().x, -160, 0.5);  // 20 units a second
    EXPECT_EQ(StateOf("Stage1/Road/ExitDoor"), "S 1");
    h.StepSeconds(2);
    // At 20 units a second the road passes -170 after 8.5 seconds. Here, at 10 seconds, it has
    // been braking for about a second and a half, and the door has not switched yet.
    EXPECT_LT(Script<Run_Level12>("Stage1/Road")->speed, 20);  // braking past -170
    EXPECT_EQ(StateOf("Stage1/Road/ExitDoor"), "S 1");
    h.StepSeconds(2);
    EXPECT_EQ(StateOf("Stage1/Road/ExitDoor"), "S 2");
    // Exact equality holds because the landing sets the place itself. A sum of frame steps would
    // end near -190.14, not on it.
    EXPECT_EQ(road->LocalPosition(), (rt::Vec3{-190.14f, 2.91f, 0}));
    EXPECT_NEAR(h.Find("Stage1/Road/ExitDoor")->GetTransform()->Position().y, 0.51f, 1e-4);
    auto* run = Script<Run_Level12>("Stage1/Road");
    EXPECT_FALSE(run->run);
    EXPECT_FALSE(run->add);
    // The speed is not 0 after the landing, so it is the cleared flags that hold the road still.
    // The extra second below proves that it does not creep on.
    EXPECT_EQ(run->speed, 1);
    h.StepSeconds(1);
    EXPECT_EQ(road->LocalPosition().x, -190.14f);

    // Without a door: one error on its first frame, naming it, and it never moves.
    EXPECT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_TRUE(h.Log().Contains("Run_Level12 on \"NoDoor\"")) << h.Log().Dump();
    EXPECT_EQ(h.Find("Stage1/NoDoor")->GetTransform()->Position().x, 0);
}

TEST_F(MiniGamesTest, TheRoadStillLandsWithLongFrames) {
    ASSERT_TRUE(h.LoadScene("Road"));
    h.Step();
    Call(Script<Run_Level12>("Stage1/Road"), "star");
    // Frames of 0.1 seconds move the road 2 units each at full speed, against a third of a unit at
    // 60 frames a second. The stop must therefore catch a road that steps over the exact landing
    // place.
    h.StepSeconds(15, 0.1f);
    EXPECT_EQ(StateOf("Stage1/Road/ExitDoor"), "S 2");
    EXPECT_EQ(h.Find("Stage1/Road")->GetTransform()->LocalPosition().x, -190.14f);
}

TEST_F(MiniGamesTest, TheClawGripsOnlyOverThePrize) {
    ASSERT_TRUE(h.LoadScene("Claw"));
    rt::Transform* claw = h.Find("ClawRig/Claw")->GetTransform();
    auto* grip = h.Find("ClawRig/Claw/ClawGrab")->GetComponent<rt::BoxCollider2D>();
    // The steps of the two buttons, the window's edges and just outside them.
    struct Case {
        float x;
        bool on;
    };
    // Of the positions the buttons lead to, only 1.8 lies in the window. The edges 1.68133 and
    // 2.44666 still grip, while 1.68 and 2.447, a hair further out, do not.
    for (const Case c : {Case{-1.0f, false}, Case{1.1f, false}, Case{1.8f, true}, Case{2.5f, false},
                         Case{1.68133f, true}, Case{2.44666f, true}, Case{1.68f, false}, Case{2.447f, false}}) {
        claw->SetLocalPosition({c.x, 0, 0});
        // The script switches the collider in its own frame update, so a new position shows its
        // effect only after a step.
        h.Step();
        EXPECT_EQ(grip->Enabled(), c.on) << c.x;
    }
    // Lowered and raised again, the grab puts the bear and the closed claw at the claw's x.
    claw->SetLocalPosition({1.8f, -1.6f, 0});
    // Only the claw's x is carried over. The claw hangs at y -1.6 here, yet the bear lands at y
    // 0.06 and the closed claw at -0.195, with the bear 0.462 to the left, at 1.338.
    Call(Script<Pos_Level13>("ClawRig/Claw"), "the");
    EXPECT_EQ(h.Find("ClawRig/GrabbedBear")->GetTransform()->LocalPosition(), (rt::Vec3{1.8f - 0.462f, 0.06f, 0}));
    EXPECT_EQ(h.Find("ClawRig/ClawClosed")->GetTransform()->LocalPosition(), (rt::Vec3{1.8f, -0.195f, 0}));

    // The single error belongs to "Bare", an object in the same scene. It does not keep the rig's
    // own script from working.
    EXPECT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_TRUE(h.Log().Contains("Pos_Level13 on \"Bare\": its first child has no box collider")) << h.Log().Dump();
}

TEST_F(MiniGamesTest, TheMotherSwimsToHerDucklingThenBothLeaveRight) {
    ASSERT_TRUE(h.LoadScene("Pond"));
    rt::Transform* mother = h.Find("MotherDuck")->GetTransform();
    rt::Transform* duckling = h.Find("Duckling")->GetTransform();
    h.StepSeconds(1);
    EXPECT_NEAR(mother->Position().x, 2.6f - 1.5f, 0.03f);  // mirrored, and still swimming left
    EXPECT_EQ(StateOf("MotherDuck"), "S 1");
    h.StepSeconds(0.85f);
    // 2.7 units at 1.5 a second: she is within 1.7 of the duckling and they turn to go.
    EXPECT_LT(mother->Position().x - duckling->Position().x, 1.7f);
    EXPECT_EQ(StateOf("MotherDuck"), "S 3");
    EXPECT_EQ(StateOf("Duckling"), "S 10");
    // Measured from after the turn, so the frames spent swimming left do not blur the 2 units a
    // second to the right.
    const float m0 = mother->Position().x, d0 = duckling->Position().x;
    h.StepSeconds(1);
    EXPECT_NEAR(mother->Position().x - m0, 2, 0.05f);
    EXPECT_NEAR(duckling->Position().x - d0, 2, 0.05f);
    // The two carry opposite mirroring and yet both gained 2 units in x, so the direction of
    // travel does not come from the sign of the scale.
    EXPECT_EQ(mother->LocalScale(), (rt::Vec3{-1, 1, 1}));
    EXPECT_EQ(duckling->LocalScale(), (rt::Vec3{1, 1, 1}));
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();
}

TEST_F(MiniGamesTest, TheBreadFollowsTheHandThenFallsAndSinks) {
    ASSERT_TRUE(h.LoadScene("Pond"));
    rt::Transform* bread = h.Find("BreadPiece")->GetTransform();
    rt::Transform* girl = h.Find("Girl")->GetTransform();
    h.Step();
    EXPECT_NEAR(bread->Position().x, -0.2f, 1e-5);  // the hand's place, its own depth
    EXPECT_NEAR(bread->Position().y, 2.5f, 1e-5);
    EXPECT_EQ(bread->Position().z, -1);
    girl->SetPosition({0, 2.8f});
    h.Step();
    // The hand is 0.4 to the right of the girl, so moving her to x 0 brings the bread to 0.4 one
    // frame later.
    EXPECT_NEAR(bread->Position().x, 0.4f, 1e-5);
    Call(Script<Trans_Level15>("BreadPiece"), "stop");
    h.StepSeconds(1);
    // The bread was let go at y 2.5, and one second at 2 units a second leaves it at 0.5.
    EXPECT_NEAR(bread->Position().y, 0.5f, 0.05f);  // 2 units a second
    EXPECT_EQ(StateOf("BreadPiece"), "S 1");
    // From 0.5 to the line at -1.7 takes 1.1 seconds, so 1.2 seconds ends just below it.
    h.StepSeconds(1.2f);  // through the water line at -1.7
    EXPECT_EQ(StateOf("BreadPiece"), "S 3");
    const float y = bread->Position().y;
    h.StepSeconds(1);
    // Below the line the bread sinks at 0.2 units a second, a tenth of its speed in the air.
    EXPECT_NEAR(y - bread->Position().y, 0.2f, 0.01f);
    // "S 3" is entered again every frame below the line.
    const auto* m = h.Find("BreadPiece")->GetComponent<rt::Fsm>();
    // The second stepped above is 60 frames by itself, so a state entered only once would leave
    // the counter far below this.
    EXPECT_GE(m->Variables().Find("entered")->i, 60);
}

TEST_F(MiniGamesTest, TheSpawnerMakesASheepEveryEightTenthsUntilStopped) {
    ASSERT_TRUE(h.LoadScene("Bedroom"));
    rt::Transform* spawner = h.Find("SheepSpawner")->GetTransform();
    h.StepSeconds(1);
    EXPECT_EQ(spawner->ChildCount(), 0);
    Call(Script<Sapwn_Level17>("SheepSpawner"), "StartCon");
    // Checks both sides of 0.8 seconds: nothing at 0.75, one sheep at 0.85. At 2.45 seconds the
    // sheep of 1.6 and 2.4 have joined it, which makes three.
    h.StepSeconds(0.75f);
    EXPECT_EQ(spawner->ChildCount(), 0);
    h.StepSeconds(0.1f);
    ASSERT_EQ(spawner->ChildCount(), 1);
    EXPECT_EQ(spawner->GetChild(0)->Owner()->Name(), "SheepHop");
    EXPECT_NEAR(spawner->GetChild(0)->Position().x, -0.1f, 1e-5);  // under the spawner
    h.StepSeconds(1.6f);
    EXPECT_EQ(spawner->ChildCount(), 3);
    Call(Script<Sapwn_Level17>("SheepSpawner"), "StopCon");
    // Without the stop, these three seconds would have added sheep at 3.2, 4.0 and 4.8. The sheep
    // already made stay.
    h.StepSeconds(3);
    EXPECT_EQ(spawner->ChildCount(), 3);

    // No template: one error at the first frame, and StartCon makes nothing.
    EXPECT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_TRUE(h.Log().Contains("Sapwn_Level17 on \"NoSheep\": no template")) << h.Log().Dump();
    Call(Script<Sapwn_Level17>("NoSheep"), "StartCon");
    h.StepSeconds(2);
    EXPECT_EQ(h.Find("NoSheep")->GetTransform()->ChildCount(), 0);
}

TEST_F(MiniGamesTest, OnlyASwipeOfFortyFivePixelsOrMoreToTheRightClosesTheCurtain) {
    ASSERT_TRUE(h.LoadScene("Bedroom"));
    h.Step();
    rt::test::Pointer finger(h);
    const rt::Vec2 centre{320, 568};
    auto* curtain = h.Find("Curtain");
    // Short, leftward, upward: nothing happens and the curtain still takes presses.
    for (const rt::Vec2 to : {rt::Vec2{364, 568}, rt::Vec2{200, 568}, rt::Vec2{330, 700}}) {
        finger.Drag(centre, to, 6);
        EXPECT_EQ(StateOf("Curtain"), "S 1") << to.x << "," << to.y;
        EXPECT_NE(curtain->GetComponent<rt::PolygonCollider2D>(), nullptr);
    }
    auto* swipe = Script<OcClick_Level17>("Curtain");
    EXPECT_EQ(swipe->downPos, centre);
    EXPECT_EQ(swipe->upPos, (rt::Vec2{330, 700}));
    // Exactly 45 pixels to the right is enough, and a drift of 8 pixels in y does no harm.
    finger.Drag(centre, {365, 560}, 6);
    EXPECT_EQ(StateOf("Curtain"), "S 3");
    h.Step();
    // Without collider and bindings the curtain takes no second swipe. The script itself stays on
    // the object.
    EXPECT_EQ(curtain->GetComponent<rt::PolygonCollider2D>(), nullptr);
    EXPECT_EQ(curtain->GetComponent<rt::PointerBindings>(), nullptr);
    EXPECT_NE(curtain->GetComponent<OcClick_Level17>(), nullptr);
}

TEST_F(MiniGamesTest, TheCodeShowsDigitByDigitThenSwitchesToS4) {
    ASSERT_TRUE(h.LoadScene("CodePanel"));
    h.Step();
    Call(Script<Shuzi_Level18>("CodePanel"), "StartCon");
    // Both scripts start in the same frame, so one count of frames serves for both.
    Call(Script<Shuzi_Level18>("Empty"), "StartCon");
    rt::Transform* panel = h.Find("CodePanel")->GetTransform();
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < panel->ChildCount(); ++i) n += panel->GetChild(i)->Owner()->ActiveSelf() ? 1 : 0;
        return n;
    };
    const int frames[] = {6, 12, 18, 24};  // 0.1 s apart
    int at = 0;
    for (int i = 0; i < 4; ++i) {
        // Stops one frame before each digit is due and then steps two, to one frame after it. For
        // the first digit that is frames 5 and 7, for the second 11 and 13, and the loop ends with
        // at = 25.
        h.Step(frames[i] - at - 1);
        EXPECT_EQ(shown(), i) << i;
        h.Step(2);
        at = frames[i] + 1;
        EXPECT_EQ(shown(), i + 1) << i;
        EXPECT_TRUE(panel->GetChild(i)->Owner()->ActiveSelf()) << i;  // in order
    }
    // No children: "S 4" 1.5 s after StartCon; with four, 1.5 s after the last.
    h.StepSeconds(1.5f - float(at) / 60 - 0.05f);
    // This is 1.45 seconds after StartCon, and the next step goes to 1.55, around the 1.5 of the
    // empty panel. The four digits end at 0.4 seconds, so the full panel is due at 1.9 and is
    // checked at 1.83 and 1.93.
    EXPECT_EQ(StateOf("Empty"), "S 1");
    h.StepSeconds(0.1f);
    EXPECT_EQ(StateOf("Empty"), "S 4");
    EXPECT_EQ(StateOf("CodePanel"), "S 1");
    h.StepSeconds(0.28f);
    EXPECT_EQ(StateOf("CodePanel"), "S 1");
    h.StepSeconds(0.1f);
    EXPECT_EQ(StateOf("CodePanel"), "S 4");
}

TEST_F(MiniGamesTest, AScriptWithoutTheMachineItSwitchesSaysSoOnceAndDoesNothing) {
    ASSERT_TRUE(h.LoadScene("Missing"));
    h.Step();
    Call(Script<Trans_Level15>("Bread"), "stop");
    Call(Script<Shuzi_Level18>("Panel"), "StartCon");
    h.StepSeconds(3);
    const auto errors = h.Log().Errors();
    // An exact count, so a script that complained again on a later frame, or when its method was
    // called, would fail here.
    ASSERT_EQ(errors.size(), 5u) << h.Log().Dump();
    for (const char* line : {"Run_Level12 on \"Road\": no state machine on \"men\" (\"Door\")",
                             "Yy_Level15 on \"Mother\": no state machine on its own object",
                             "Trans_Level15 on \"Bread\": no state machine on its own object",
                             "Shuzi_Level18 on \"Panel\": no state machine on its own object",
                             "OcClick_Level17 on \"Curtain\": no state machine on its own object"})
        EXPECT_TRUE(h.Log().Contains(line)) << line << "\n" << h.Log().Dump();
    EXPECT_EQ(h.Find("Road")->GetTransform()->Position().x, 0);
    EXPECT_EQ(h.Find("Mother")->GetTransform()->Position().x, 4);
    EXPECT_EQ(h.Find("Bread")->GetTransform()->Position().y, 0);
    EXPECT_FALSE(h.Find("Panel/D1", true)->ActiveSelf());
}

TEST(MiniGamesContent, TheFixtureScenesValidate) {
    rt::test::Harness h;
    BVRegisterGame();
    std::vector<std::string> errors;
    EXPECT_TRUE(rt::Content::Validate(rt::test::Harness::SourcePath("tests/game/levels/minigames"), errors))
        << ::testing::PrintToString(errors);
}

}  // namespace
