/*
 * Tests the small level scripts one by one, mostly on objects built by hand: a test adds the
 * component, steps frames and reads positions, viewport, colours, active flags or the log. Many
 * expectations are counted in frames, so they depend on the harness's default step and on how a
 * script paces itself. The log gathers through a test, so an expected single error also means that
 * the earlier steps logged none. The last test differs: it registers the whole game and validates
 * a content folder instead of running a script.
 */
#include "game/BVGame.h"
#include "game/levels/BVLevelScriptTypes.h"
#include "runtime/content/Content.h"
#include "game/levels/LevelScripts.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Random.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// Registers just the level script types, which is enough for objects built in code.
class LevelScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BVRegisterLevelScriptTypes();
        // A fixed seed makes the random draws repeat on each run, so the measured counts and
        // distances do too.
        rt::Random::Seed(7);
    }
    rt::test::Harness h;
};

// ---- PointTween

struct Tween {
    rt::SceneObject* obj;
    PointTween* tween;
    int ends = 0;
};

// Makes a mover at the origin whose tween is set up but not started, so a test can still set
// looping or disappearing before Play().
Tween MakeTween(std::vector<rt::Vec3> points, float time = 1) {
    Tween t{rt::SceneObject::Create("Mover"), nullptr};
    t.tween = t.obj->AddComponent<PointTween>();
    t.tween->pointList = std::move(points);
    t.tween->time = time;
    return t;
}

TEST_F(LevelScriptsTest, PointTweenTwoPointsTakeAboutFiftyFramesAndEndOnce) {
    Tween t = MakeTween({{0, 0, 0}, {10, 0, 0}});
    int ends = 0;
    t.tween->pointEndAction.AddListener([&] { ++ends; });
    t.tween->Play();
    h.Step(49);
    EXPECT_TRUE(t.tween->isPlaying);
    EXPECT_EQ(ends, 0);
    // A time of 1 gives about 50 steps of 10 / 50 = 0.2 units, so 49 steps reach about 9.8.
    EXPECT_GT(t.obj->GetTransform()->LocalPosition().x, 9.5f);
    // Two steps rather than one, as the exact final frame may differ by one.
    h.Step(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(t.tween->isPlaying);
    EXPECT_FLOAT_EQ(t.obj->GetTransform()->LocalPosition().x, 10);
    // Thirty more frames show that the end action does not fire again.
    h.Step(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(LevelScriptsTest, PointTweenPingPongRunsBackOverEverySegment) {
    // A, B, C one unit apart, a time that makes each segment 5 frames.
    Tween t = MakeTween({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.2f);
    t.tween->isLoop = t.tween->isPingPong = true;
    t.tween->Play();
    std::vector<float> turns;  // x at the frames where the direction changed
    float last = 0, dir = 0;
    // One way is two segments of 5 frames, so a turn comes about every 10 frames and 60 frames
    // leave ample room for three.
    for (int i = 0; i < 60; ++i) {
        h.Step();
        const float x = t.obj->GetTransform()->LocalPosition().x;
        // A frame without movement keeps the old direction, so a pause at an end point is not
        // taken for a turn.
        const float d = x > last ? 1.f : x < last ? -1.f : dir;
        // Records the previous x, which is the farthest point reached before the reversal. While
        // `dir` is 0 nothing has moved yet, so the first movement is no turn.
        if (dir != 0 && d != dir) turns.push_back(last);
        dir = d;
        last = x;
    }
    ASSERT_GE(turns.size(), 3u);
    EXPECT_NEAR(turns[0], 2, 1e-4);  // A->B->C, back
    EXPECT_NEAR(turns[1], 0, 1e-4);  // C->B->A, forward again
    EXPECT_NEAR(turns[2], 2, 1e-4);
}

TEST_F(LevelScriptsTest, PointTweenWithoutTwoDistinctPointsOnlyActivates) {
    // One point, then two equal points: neither gives a distance to cover.
    for (const std::vector<rt::Vec3>& points : {std::vector<rt::Vec3>{{1, 1, 0}}, std::vector<rt::Vec3>{{1, 1, 0}, {1, 1, 0}}}) {
        Tween t = MakeTween(points);
        t.obj->SetActive(false);
        t.tween->Play();
        EXPECT_TRUE(t.obj->ActiveSelf());
        h.Step(3);
        EXPECT_FALSE(t.tween->isPlaying);
        // The mover stays at the origin and is not even placed on its point at (1, 1, 0).
        EXPECT_EQ(t.obj->GetTransform()->LocalPosition(), rt::Vec3{});
    }
}

TEST_F(LevelScriptsTest, PointTweenPlayAgainRestartsWithOneRoutine) {
    Tween t = MakeTween({{0, 0, 0}, {10, 0, 0}});
    t.tween->Play();
    h.Step(20);
    t.tween->Play();  // no delay: the old routine would miss isStop and keep moving
    h.Step(10);
    // One routine: 10 steps of 0.2 units from the start, not twice that.
    EXPECT_NEAR(t.obj->GetTransform()->LocalPosition().x, 2, 1e-3);
}

TEST_F(LevelScriptsTest, PointTweenStopReturnsToTheStartAndDisappearTypesEnd) {
    Tween t = MakeTween({{0, 0, 0}, {10, 0, 0}});
    t.tween->Play();
    h.Step(10);
    t.tween->Stop();
    // The running routine needs a frame to notice the stop before the position can be checked.
    h.Step();
    EXPECT_EQ(t.obj->GetTransform()->LocalPosition(), rt::Vec3{});
    EXPECT_FALSE(t.tween->isPlaying);

    struct Case { DisappearType type; bool destroyed; };
    for (const Case c : {Case{DisappearType::Disable, false}, Case{DisappearType::Destroy, true}}) {
        Tween d = MakeTween({{0, 0, 0}, {1, 0, 0}}, 0);  // a time of 0: one frame per segment
        d.tween->isDisappear = true;
        d.tween->disType = c.type;
        // A tracked reference reads null once the object is destroyed. `d.obj` is a plain pointer
        // and must not be used after that, hence the check on `c.destroyed` below.
        rt::Ref<rt::SceneObject> ref(d.obj);
        d.tween->Play();
        // One frame for the only segment and one to spare for the disappearing.
        h.Step(2);
        EXPECT_EQ(ref.Get() == nullptr, c.destroyed);
        if (!c.destroyed) {
            EXPECT_FALSE(d.obj->ActiveSelf());
        }
    }
}

// ---- ShakeCamera

TEST_F(LevelScriptsTest, ShakeCameraChangesTheViewportAtMostOncePerShakeFrameAndFades) {
    auto* obj = rt::SceneObject::Create("Main Camera");
    auto* cam = obj->AddComponent<rt::Camera>();
    auto* shake = obj->AddComponent<ShakeCamera>();
    shake->StartShake();
    int changes = 0;
    rt::Rect last = cam->Viewport();
    for (int i = 0; i < 120; ++i) {  // one second at 120 frames per second
        h.Step(1, 1.f / 120);
        // Counts frames on which the viewport differs from the frame before. Shaking on every
        // frame would give about 120 changes, so the limit of 45 shows that the script keeps its
        // own slower pace.
        if (!(cam->Viewport() == last)) ++changes;
        last = cam->Viewport();
    }
    EXPECT_GT(changes, 20);
    EXPECT_LE(changes, 45);
    shake->StartCon();
    h.StepSeconds(0.35f);
    // StartCon() makes the shaking fade: the level is 1.2 after 0.35 seconds and has reached zero
    // or less two seconds later.
    EXPECT_NEAR(shake->shakeLevel, 1.2f, 1e-3);
    h.StepSeconds(2);
    EXPECT_LE(shake->shakeLevel, 0);
    shake->Stop();
    // Stop() must give back the full viewport, or the picture would stay shifted after the shake.
    EXPECT_EQ(cam->Viewport(), (rt::Rect{0, 0, 1, 1}));
}

TEST_F(LevelScriptsTest, ShakeCameraWithoutCameraSaysSoOnce) {
    auto* shake = rt::SceneObject::Create("NoCamera")->AddComponent<ShakeCamera>();
    shake->StartShake();
    // Five frames with one error show that the complaint is not repeated each frame.
    h.Step(5);
    EXPECT_EQ(h.Log().Errors().size(), 1u);
}

// ---- BlockShake

TEST_F(LevelScriptsTest, BlockShakeStaysNearItsFirstPlaceAndKeepsYOnEnd) {
    auto* obj = rt::SceneObject::Create("Block");
    obj->GetTransform()->SetLocalPosition({1, 2, 3});
    auto* shake = obj->AddComponent<BlockShake>();
    // Lets the script run a first frame at (1, 2, 3), the place it must stay near, before the
    // shaking starts.
    h.Step();
    shake->StartShake();
    for (int i = 0; i < 30; ++i) {
        h.Step();
        const rt::Vec3 p = obj->GetTransform()->LocalPosition();
        // Z is set to 0 on both sides so that only the shift in the plane counts; the small
        // addition allows for float rounding.
        EXPECT_LE(rt::Vec3::Distance({p.x, p.y, 0}, {1, 2, 0}), 0.03f + 1e-5f);
        EXPECT_EQ(p.z, 3);
    }
    // Read before EndShake(), which puts x back to 1 but leaves y wherever the last shake moved
    // it.
    const float y = obj->GetTransform()->LocalPosition().y;
    shake->EndShake();
    EXPECT_EQ(obj->GetTransform()->LocalPosition(), (rt::Vec3{1, y, 3}));
}

// ---- Ani

TEST_F(LevelScriptsTest, AniRevealsTheChildOfItsSprite) {
    // The scene matters as well as the sprite: vdm_go1_cg1 gives Lev1_1 in Level7 but Lev1 in
    // Level2. The sprite's last digit is not the child's, since sb3 gives Lev4_2. An unknown
    // sprite gives an empty name.
    struct Case { const char* sprite; const char* scene; const char* child; };
    for (const Case c : {Case{"vdm_go1_cg1", "Level7", "Lev1_1"}, Case{"vdm_go1_cg1", "Level2", "Lev1"},
                         Case{"vdm_go4_sb3", "Level4", "Lev4_2"}, Case{"vdm_go23_cg1", "Level23", "Lev23"},
                         Case{"other", "Level1", ""}})
        EXPECT_EQ(Ani::ChildFor(c.sprite, c.scene), c.child) << c.sprite << " in " << c.scene;
}

TEST_F(LevelScriptsTest, AniKeepsLookingThenSwapsAndAMissingChildIsOneError) {
    auto* obj = rt::SceneObject::Create("Pic");
    auto* img = obj->AddComponent<rt::Image>();
    auto* child = rt::SceneObject::Create("Lev3", obj->GetTransform());
    auto* childImg = child->AddComponent<rt::Image>();
    // The child begins transparent; the swap is a change of colours, with both objects staying
    // active.
    childImg->SetColor({1, 1, 1, 0});
    auto* ani = obj->AddComponent<Ani>();
    img->SetSprite(std::make_shared<rt::Sprite>("unknown", nullptr, rt::Rect{0, 0, 1, 1}));
    h.Step(3);
    // `start` stays true while the sprite matches no child, so the script looks again on the next
    // frame.
    EXPECT_TRUE(ani->start);
    img->SetSprite(std::make_shared<rt::Sprite>("vdm_go3_sb1", nullptr, rt::Rect{0, 0, 1, 1}));
    h.Step();
    EXPECT_FALSE(ani->start);
    EXPECT_EQ(img->GetColor(), (rt::Color{1, 1, 1, 0}));
    EXPECT_EQ(childImg->GetColor(), rt::Color::White());

    // This sprite does call for a child, but the object has none. The script gives up by clearing
    // `start`, so three frames log one error.
    auto* lonely = rt::SceneObject::Create("Lonely");
    lonely->AddComponent<rt::Image>()->SetSprite(std::make_shared<rt::Sprite>("vdm_go5_sb2", nullptr, rt::Rect{0, 0, 1, 1}));
    auto* ani2 = lonely->AddComponent<Ani>();
    h.Step(3);
    EXPECT_FALSE(ani2->start);
    EXPECT_EQ(h.Log().Errors().size(), 1u);
}

TEST_F(LevelScriptsTest, AniOnAWorldSpriteRevealsTheChildsSprite) {
    auto* frame = rt::SceneObject::Create("PhotoFrame");
    auto* own = frame->AddComponent<rt::SpriteRenderer>();
    own->SetSprite(std::make_shared<rt::Sprite>("l4_frame_empty", nullptr, rt::Rect{0, 0, 1, 1}));
    auto* photo = rt::SceneObject::Create("Lev4_1", frame->GetTransform());
    auto* shown = photo->AddComponent<rt::SpriteRenderer>();
    shown->SetColor({1, 1, 1, 0});
    auto* ani = frame->AddComponent<Ani>();
    // The empty frame's sprite matches nothing, so the script is still waiting when the photo
    // arrives.
    h.Step(2);
    EXPECT_TRUE(ani->start);
    own->SetSprite(std::make_shared<rt::Sprite>("vdm_go4_sb1", nullptr, rt::Rect{0, 0, 1, 1}));
    h.Step();
    EXPECT_FALSE(ani->start);
    EXPECT_EQ(own->GetColor(), (rt::Color{1, 1, 1, 0}));
    EXPECT_EQ(shown->GetColor(), rt::Color::White());

    // A child drawn as an image under a sprite is not the picture: one error, nothing swapped.
    auto* odd = rt::SceneObject::Create("Odd");
    auto* oddSprite = odd->AddComponent<rt::SpriteRenderer>();
    rt::SceneObject::Create("Lev4_1", odd->GetTransform())->AddComponent<rt::Image>();
    odd->AddComponent<Ani>();
    oddSprite->SetSprite(std::make_shared<rt::Sprite>("vdm_go4_sb1", nullptr, rt::Rect{0, 0, 1, 1}));
    h.Step(2);
    EXPECT_EQ(oddSprite->GetColor(), rt::Color::White());
    EXPECT_EQ(h.Log().Errors().size(), 1u);
}

// ---- HideOnStartScript

TEST_F(LevelScriptsTest, HideOnStartHidesOnceAndStaysShownWhenShownAgain) {
    auto* obj = rt::SceneObject::Create("Hidden");
    obj->AddComponent<HideOnStartScript>();
    h.Step();
    EXPECT_FALSE(obj->ActiveSelf());
    // Showing the object again must not hide it a second time, so the hiding belongs to the first
    // start and not to each activation.
    obj->SetActive(true);
    h.Step(2);
    EXPECT_TRUE(obj->ActiveSelf());
}

// ---- AnalysisName

TEST_F(LevelScriptsTest, AnalysisNameReadsTheShippedListAndABrokenOneStaysEmpty) {
    AnalysisName::Load();
    EXPECT_EQ(AnalysisName::nameData.size(), 12u);

    rt::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Resources/Configs");
    // The array is left unclosed, which makes the JSON invalid. The temporary stream closes at the
    // end of the statement, so the text is on disk before Load() reads it.
    std::ofstream(dir.Path() / "Resources/Configs/StaringCfg.json") << "[{\"ID\": 3}";
    const auto old = rt::Resources::ContentRoot();
    rt::Resources::SetContentRoot(dir.Path());
    AnalysisName::Load();
    // Restored before the checks, because the content root is shared by the whole process.
    rt::Resources::SetContentRoot(old);
    // `nameData` is static and held 12 entries from the first load, so being empty shows that a
    // failed load also drops the old list.
    EXPECT_TRUE(AnalysisName::nameData.empty());
    EXPECT_EQ(h.Log().Errors().size(), 1u);
}

}  // namespace

namespace {

TEST(LevelScriptsContentTest, TheValidatorRefusesHideOnStartOnHiddenObjectsAndTweensWithoutTime) {
    rt::test::Harness h;
    BVRegisterGame();
    std::vector<std::string> errors;
    // This is the same folder that the scenes for levels 27 to 30 load from. A scene added there
    // with a validation error of its own would change the count of two.
    EXPECT_FALSE(rt::Content::Validate(rt::test::Harness::SourcePath("tests/game/levels/content"), errors));
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    // Joined into one text so that the checks do not depend on which error comes first.
    const std::string all = errors[0] + "\n" + errors[1];
    EXPECT_NE(all.find("Stage1/Saved hidden: HideOnStartScript"), std::string::npos) << all;
    EXPECT_NE(all.find("Stage1/Mover: PointTween.time"), std::string::npos) << all;
}

}  // namespace
