// The level scene host and the default stage transition, in scenes built by the tests.

#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "game/flow/BVStageTransitionBase.h"
#include "game/flow/LevelScene.h"
#include "runtime/core/Transform.h"
#include "tests/game/flow/FlowFixture.h"

#include <algorithm>

namespace bvtest {
namespace {

// Level "one" has a single stage and "three" has three. They are linked, with "three" as the last.
constexpr std::string_view kLevels = R"([
  {"ID": "one", "Path": "One", "Order": 0, "NextID": "three"},
  {"ID": "three", "Path": "Three", "Order": 1, "NextID": ""}
])";

class LevelSceneTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        AddLevelScene("One", 1, 1);
        AddLevelScene("Three", 3, 1);
        Boot();
        UseLevels(kLevels);
        // Listening starts after the boot, so events raised during start-up stay out of the
        // record. The tests compare whole lists of raises and would fail with them included.
        for (std::string_view tag : {GVUIEvent::UIShow, GVUIEvent::UIDestory, BVStageTransitionBase::UpdateStageBtn,
                                     BVStageTransitionBase::VisbleStageBtnBox})
            rec.Listen(tag);
    }

    // A level scene: the camera, a root "Level" with the host, and a scenery root.
    void AddLevelScene(const std::string& name, int total, int start) {
        // The stage numbers are captured by value because the builder runs later, when the scene
        // loads. Adding a scene under a name already in use replaces its builder, which the start
        // stage test relies on.
        AddScene(name, [total, start] {
            rt::SceneObject* level = rt::SceneObject::Create("Level");
            auto* host = level->AddComponent<LevelScene>();
            host->m_TotalStage = total;
            host->m_CurStage = start;
            rt::SceneObject::Create("Scenery");
        });
    }

    // Steps one frame more than the change of scene needs, so the checks see a level scene that
    // has already been running.
    void Enter(const std::string& id) {
        LevelManager::SP()->CreateLevel(id);
        Step(2);
    }
    // Asks for the current host each time. Every entry or reset builds a new one, so a pointer
    // kept from before would be stale, and after a game over the result is null.
    static LevelScene* Host() { return LevelScene::Current(); }
    static float CameraX() { return GVDirector::SP()->MainCamera()->GetTransform()->Position().x; }
    // Raises the request as an event. One value is a step relative to the current stage, while a
    // leading 0 with a second value names the stage: from stage 1, {1} gives 2 and {0, 3} gives 3.
    static void ChangeStage(rt::Args args) { GVEventManager::SP()->ExecuteEvent(LevelScene::ChangeStage, args); }

    Recorder rec;
};

TEST_F(LevelSceneTest, ThreeStagesWalkRightWithCameraAndArrowCodes) {
    Enter("three");
    ASSERT_NE(Host(), nullptr);
    EXPECT_EQ(Host()->CurStage(), 1);
    EXPECT_FLOAT_EQ(CameraX(), 0.f);
    ChangeStage({1});
    EXPECT_EQ(Host()->CurStage(), 2);
    // The camera stands at 8.55 times (stage - 1): 0 on stage 1, 8.55 on stage 2 and 17.1 on stage
    // 3.
    EXPECT_FLOAT_EQ(CameraX(), 8.55f);
    ChangeStage({1});
    EXPECT_EQ(Host()->CurStage(), 3);
    EXPECT_FLOAT_EQ(CameraX(), 17.1f);
    // One code on entry and one for each move: 0 on the first stage, 1 in between, 2 on the last.
    EXPECT_EQ(rec.Ints(BVStageTransitionBase::UpdateStageBtn), (std::vector<int>{0, 1, 2}));
    // Every move ends the switch: (true, switch mask).
    for (const rt::Args& a : rec.Of(BVStageTransitionBase::VisbleStageBtnBox)) {
        EXPECT_TRUE(a[0].AsBool());
        EXPECT_EQ(a[1].AsInt(), BVHelpUtils::StageVisbleBox_Switch_Mask);
    }
}

TEST_F(LevelSceneTest, StageRequestsAreClampedAndTheCurrentStageIsIgnored) {
    Enter("three");
    struct Case {
        rt::Args request;
        int stage;
        float cameraX;
        std::size_t boxRaises;  // raises of the box tag after Init's one
    };
    // The rows share one scene and run in order: each starts on the stage the row before it left,
    // and boxRaises is a running total. Moving a row changes what the later ones should expect.
    // The requested stage is compared with the current one before it is clamped, which is why a
    // step past either end still counts as a move.
    const Case cases[] = {
        {{-1}, 1, 0.f, 1},      // 0 differs from 1: clamped back to 1, the camera placed again
        {{0, 5}, 3, 17.1f, 2},  // absolute, above the last
        {{0, 3}, 3, 17.1f, 2},  // the current stage: no effect at all
        {{1}, 3, 17.1f, 3},     // stage 4 at 3 of 3 differs from 3: the move runs again
        {{0, 0}, 1, 0.f, 4},    // absolute 0 gives 1
    };
    for (const Case& c : cases) {
        ChangeStage(c.request);
        EXPECT_EQ(Host()->CurStage(), c.stage);
        // The host and its transition each hold a stage number, and the two must agree after every
        // request, including ignored ones.
        EXPECT_EQ(Host()->Transition()->CurStage(), c.stage);
        EXPECT_FLOAT_EQ(CameraX(), c.cameraX);
        EXPECT_EQ(rec.Of(BVStageTransitionBase::VisbleStageBtnBox).size(), 1 + c.boxRaises);
    }
}

TEST_F(LevelSceneTest, OneStageIgnoresChangeStageAndHidesBothArrows) {
    Enter("one");
    ChangeStage({1});
    ChangeStage({0, 1});
    EXPECT_EQ(Host()->CurStage(), 1);
    EXPECT_FLOAT_EQ(CameraX(), 0.f);
    // The code -1 is raised once on entry and not again, since neither request leads to a move.
    EXPECT_EQ(rec.Ints(BVStageTransitionBase::UpdateStageBtn), std::vector<int>{-1});
    // With a single stage nothing listens for the event at all, so the requests above reach no
    // one.
    EXPECT_EQ(GVEventManager::SP()->ListenerCount(LevelScene::ChangeStage), 0u);
}

TEST_F(LevelSceneTest, MalformedStageRequestsLogOneErrorAndChangeNothing) {
    Enter("three");
    // In turn: no values, a text, a fraction as the stage, and one value too many. Each must be
    // refused as a whole and not read in part.
    const rt::Args bad[] = {{}, {rt::Value("next")}, {0, 1.5f}, {1, 2, 3}};
    for (const rt::Args& args : bad) {
        log.Clear();
        ChangeStage(args);
        EXPECT_EQ(log.Errors().size(), 1u) << log.Dump();
        EXPECT_EQ(Host()->CurStage(), 1);
    }
}

TEST_F(LevelSceneTest, StartStagesOutsideTheRangeAreClampedAndKeptByTheHost) {
    // A start of 0 becomes 1, 9 becomes 3, and 2 stays. The camera has to match the clamped stage,
    // so a start on 2 puts it at 8.55 from the beginning.
    for (auto [start, expected] : {std::pair{0, 1}, std::pair{9, 3}, std::pair{2, 2}}) {
        AddLevelScene("Three", 3, start);
        Enter("three");
        EXPECT_EQ(Host()->CurStage(), expected) << start;
        EXPECT_FLOAT_EQ(CameraX(), 8.55f * float(expected - 1)) << start;
    }
}

TEST_F(LevelSceneTest, HudShownOnCreateDestroyedWithTheSceneAndResetShowsTheNewAfterTheOldIsGone) {
    Enter("one");
    // The UI manager raises the show again once the view it had to make first exists.
    auto once = [](std::vector<std::string> v) {
        // std::unique drops neighbouring repeats only. "destroy, show, show" shrinks to the
        // expected pair, but "show, destroy, show" keeps all three and fails, so the order is
        // still tested.
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    std::vector<int> shows = rec.Ints(GVUIEvent::UIShow, 0);
    shows.erase(std::unique(shows.begin(), shows.end()), shows.end());
    EXPECT_EQ(shows, std::vector<int>{LevelScene::GameUI});
    std::vector<std::string> order;
    // The address of order is the key under which both listeners are registered, and a single call
    // at the end removes them together.
    GVEventManager::SP()->AddEvent(
        GVUIEvent::UIShow, [&](std::string_view, const rt::Args&) { order.push_back("show"); }, &order);
    GVEventManager::SP()->AddEvent(
        GVUIEvent::UIDestory, [&](std::string_view, const rt::Args&) { order.push_back("destroy"); }, &order);
    LevelManager::SP()->ResetLevel();
    Step(2);
    EXPECT_EQ(once(order), (std::vector<std::string>{"destroy", "show"}));
    EXPECT_EQ(ActiveSceneName(), "One");

    // The same with the transition command: the level's own scene, no in-between scene.
    LevelManager::ResetForTests();
    LevelManager::SP()->Init(std::make_unique<LevelTransitionSceneCommand>("Between"));
    AddScene("Between");
    LevelManager::SP()->CreateLevel("one");
    Step(2);
    ASSERT_EQ(ActiveSceneName(), "Between");
    // This in-between scene is a plain one that does not ask for the level, so the test has to do
    // it.
    LevelManager::SP()->LoadLevel();
    Step(2);
    ASSERT_EQ(ActiveSceneName(), "One");
    // Forgets the entries made so far, leaving only what the reset raises.
    order.clear();
    LevelManager::SP()->ResetLevel();
    // One frame only: had the reset gone through the command, "Between" would be the active scene
    // at this point.
    Step();
    EXPECT_EQ(ActiveSceneName(), "One");
    EXPECT_EQ(once(order), (std::vector<std::string>{"destroy", "show"}));
    // Must run before order goes out of scope, because both listeners write to it by reference.
    GVEventManager::SP()->RemoveAllEvent(&order);
}

TEST_F(LevelSceneTest, TheGuideShowsOnTheFirstLevelEnteredOnly) {
    // Starts with the guide not yet seen; without that the first entry would have no reason to
    // show the panel.
    SetProgress({{"one", 1}}, false);
    Enter("one");
    // Asked for once (the panel's own load raises the show a second time).
    const GVUIBaseCtrl* guide = GVUIMananger::SP()->GetUICtrl(LevelScene::GuidePanel);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->IsShow());
    // Hidden by hand, so that a panel found visible after the later entries could only have been
    // shown again.
    GVEventManager::SP()->ExecuteEvent(GVUIEvent::UIHide, rt::Args{rt::Value(LevelScene::GuidePanel)});
    // Remembers how long the record is now. The count further down starts from this position and
    // so leaves out the raises of the first entry.
    const std::size_t shows = rec.Of(GVUIEvent::UIShow).size();
    Enter("three");
    LevelManager::SP()->ResetLevel();
    Step(2);
    EXPECT_FALSE(guide->IsShow());
    const std::vector<int> later = rec.Ints(GVUIEvent::UIShow, 0);
    EXPECT_EQ(std::count(later.begin() + std::ptrdiff_t(shows), later.end(), LevelScene::GuidePanel), 0);
    EXPECT_TRUE(Progress().IsGuide());
    // Three entries in all, "one", "three" and the reset of "three", each with one banner and one
    // interstitial.
    EXPECT_EQ(ads.bannersShown, 3);
    EXPECT_EQ(ads.interstitials, 3);
    // It was saved: the next run knows.
    Step();
    // Drops the data held in memory, so the flag read after Init must come from what the preceding
    // Step saved.
    BVUserDataManager::ResetForTests();
    BVUserDataManager::SP()->Init();
    EXPECT_TRUE(Progress().IsGuide());
}

TEST_F(LevelSceneTest, GameOverClearsTheSceneButTheCameraOneFrameLater) {
    Enter("three");
    GVEventManager::SP()->ExecuteEvent(LevelScene::GameOver);
    // The objects are still there in the frame of the event and go with the next Step, so code
    // that runs after the event in the same frame can still find them.
    EXPECT_NE(rt::SceneObject::Find("Scenery"), nullptr);
    Step();
    EXPECT_EQ(rt::SceneObject::Find("Scenery"), nullptr);
    EXPECT_EQ(rt::SceneObject::Find("Level"), nullptr);
    ASSERT_NE(rt::SceneObject::Find("Main Camera"), nullptr);
    // Counts the roots as well, because looking up names would miss any other object left behind.
    ASSERT_EQ(rt::Engine::Get().ActiveScene()->Roots().size(), 1u);
    // The host went with its object, and so did the HUD.
    EXPECT_EQ(LevelScene::Current(), nullptr);
    EXPECT_EQ(rec.Ints(GVUIEvent::UIDestory, 0), std::vector<int>{LevelScene::GameUI});
}

TEST_F(LevelSceneTest, OnlyTheFirstEndOfALevelCounts) {
    Enter("one");
    // The first call claims the end of the level and returns true. A later one is refused with a
    // warning, even if it names a different outcome.
    EXPECT_TRUE(Host()->TryEndLevel("BVGameWin"));
    log.Clear();
    EXPECT_FALSE(Host()->TryEndLevel("BVGameLose"));
    EXPECT_EQ(log.Warnings().size(), 1u);
    // A new entry of the level starts afresh.
    LevelManager::SP()->ResetLevel();
    // The reset builds a new host, and the claim lives and dies with the host.
    Step(2);
    EXPECT_TRUE(Host()->TryEndLevel("BVGameWin"));
}

}  // namespace
}  // namespace bvtest
