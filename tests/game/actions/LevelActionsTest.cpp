// The stage, win, lose and touch-ban actions and the scripted stage transition, in machines of
// small level scenes.

#include "framework/input/DragDataInfo.h"
#include "framework/input/DragEntryComponent.h"
#include "framework/input/DragManager.h"
#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVInputModule.h"
#include "framework/ui/GVUIEvent.h"
#include "game/flow/BVStageTransitionBase.h"
#include "game/flow/LevelScene.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/fsm/FsmGlobals.h"
#include "runtime/render/Sprite.h"
#include "tests/game/flow/FlowFixture.h"

#include <algorithm>

namespace bvtest {
namespace {

// Runs each action through a machine in a small level. SetUp boots the game with a table of three
// levels (e leads to p, p to b) and attaches the recorder; a test then enters a level, sends an
// event to a named object's machine and checks what was raised and what changed.
class LevelActionsTest : public FlowTest {
protected:
    // The scenes are added before the boot and the level table is set after it. The recorder
    // listens last, so nothing raised during the boot is in it.
    void SetUp() override {
        FlowTest::SetUp();
        AddFixtureScene("Enders");
        AddFixtureScene("ScriptedPlay");
        AddFixtureScene("ScriptedBroken");
        Boot();
        UseLevels(R"([{"ID": "e", "Path": "Enders", "Order": 0, "NextID": "p"},
                      {"ID": "p", "Path": "ScriptedPlay", "Order": 1, "NextID": "b"},
                      {"ID": "b", "Path": "ScriptedBroken", "Order": 2}])");
        // The two BVEvent tags are wrapped because a braced list in a range-for needs one element
        // type.
        for (std::string_view tag : {GVUIEvent::UIShow, GVUIEvent::UIUserData, LevelScene::GameOver, LevelManager::LevelWin,
                                     std::string_view(BVEvent::GameTouchBan), std::string_view(BVEvent::GameBagBan),
                                     BVStageTransitionBase::UpdateStageBtn, BVStageTransitionBase::VisbleStageBtnBox})
            rec.Listen(tag);
    }
    void Enter(const std::string& id) {
        LevelManager::SP()->CreateLevel(id);
        Step(2);
    }
    // The assertion returns from this helper only: a missing object fails the test, but the test's
    // next lines still run.
    static void Send(const char* object, const char* event) {
        rt::SceneObject* o = rt::SceneObject::Find(object);
        ASSERT_NE(o, nullptr) << object;
        o->GetComponent<rt::Fsm>()->SendEvent(event);
    }
    static GV2DRaycaster* Raycaster() { return GVDirector::SP()->MainCamera()->GetComponent<GV2DRaycaster>(); }
    static GVInputModule* Input() { return dynamic_cast<GVInputModule*>(GVDirector::SP()->GVInputModule()); }
    static float CameraX() { return GVDirector::SP()->MainCamera()->GetTransform()->Position().x; }
    std::vector<std::string> Order() {
        std::vector<std::string> tags;
        for (const auto& [tag, raises] : rec.raised)
            for (std::size_t i = 0; i < raises.size(); ++i) tags.push_back(tag);
        return tags;
    }

    Recorder rec;
};

TEST_F(LevelActionsTest, WinRecordsTheLevelShowsThePanelAndEndsTheGameInOrder) {
    Enter("e");
    ASSERT_NE(Raycaster(), nullptr);
    // Filled by handlers of its own because the recorder groups raises by tag and keeps no order
    // between tags. The handlers hold a reference to this local, so they are removed by the same
    // owner key before the checks.
    std::vector<std::string> order;
    for (const char* tag : {"GameTouchBan", "GameBagBan", "LevelWin", "GVUIUserData", "GVUIShow", "GameOver"})
        GVEventManager::SP()->AddEvent(
            tag, [&order](std::string_view t, const rt::Args&) { order.emplace_back(t); }, &order);
    Send("Level", "WINPIC");
    GVEventManager::SP()->RemoveAllEvent(&order);
    // The UI manager raises the show again once it has made the panel's view.
    order.erase(std::unique(order.begin(), order.end()), order.end());
    EXPECT_EQ(order,
              (std::vector<std::string>{"GameTouchBan", "GameBagBan", "LevelWin", "GVUIUserData", "GVUIShow", "GameOver"}));
    EXPECT_FALSE(Raycaster()->Enabled());
    // The flag says whether touch is allowed, not whether it is banned: false goes with the
    // disabled raycaster.
    EXPECT_FALSE(rec.Of(BVEvent::GameTouchBan).back()[0].AsBool());
    EXPECT_EQ(rec.Ints(GVUIEvent::UIShow).back(), 3);
    ASSERT_EQ(rec.Of(GVUIEvent::UIUserData).size(), 1u);
    EXPECT_EQ(rec.Of(GVUIEvent::UIUserData)[0][0].AsInt(), 3);
    EXPECT_TRUE(rec.Of(GVUIEvent::UIUserData)[0][1].Is<rt::Sprite>());
    // The won level reads 2, and the level its NextID names reads 1, the value a lost level keeps.
    EXPECT_EQ(TypeOf("e"), 2);
    EXPECT_EQ(TypeOf("p"), 1);
    // A frame later only the camera is left.
    Step();
    ASSERT_EQ(rt::Engine::Get().ActiveScene()->Roots().size(), 1u);
    EXPECT_TRUE(rt::Engine::Get().ActiveScene()->Roots()[0]->CompareTag("MainCamera"));
}

// A drag visual whose overrides only count, so it is still there to be read after a cancel.
struct CountingVisual : DragEntryComponent {
    int cancelled = 0, dropped = 0;
    void ForceDestroy() override { ++cancelled; }
    void OnDrop(bool, DragDataInfo&) override { ++dropped; }
};

TEST_F(LevelActionsTest, WinningDuringADragCancelsItWithoutADrop) {
    Enter("e");
    auto* visual = rt::SceneObject::Create("Visual")->AddComponent<CountingVisual>();
    auto info = std::make_shared<DragDataInfo>();
    info->DragEntry = visual;
    ASSERT_TRUE(DragManager::SP()->StartDrag(info));
    Send("Level", "WIN");
    EXPECT_FALSE(DragManager::SP()->IsDragging());
    EXPECT_EQ(visual->cancelled, 1);
    EXPECT_EQ(visual->dropped, 0);
}

// Compared with the win: panel 4 instead of 3, no LevelWin, no user data, and the level's type
// stays 1.
TEST_F(LevelActionsTest, LoseWithoutASpriteShowsTheLosePanelAndRecordsNothing) {
    Enter("e");
    Send("Level", "LOSE");
    EXPECT_TRUE(rec.Of(LevelManager::LevelWin).empty());
    EXPECT_TRUE(rec.Of(GVUIEvent::UIUserData).empty());
    EXPECT_EQ(rec.Ints(GVUIEvent::UIShow).back(), 4);
    EXPECT_EQ(rec.Of(LevelScene::GameOver).size(), 1u);
    EXPECT_EQ(TypeOf("e"), 1);
}

// The log is cleared after the win, so the one warning counted comes from the refused LOSE. The
// panel last shown is still 3, not the 4 of a loss.
TEST_F(LevelActionsTest, OnlyTheFirstEndOfALevelCounts) {
    Enter("e");
    Send("Level", "WIN");
    log.Clear();
    Send("Other", "LOSE");
    EXPECT_EQ(log.Warnings().size(), 1u) << log.Dump();
    EXPECT_EQ(rec.Of(LevelScene::GameOver).size(), 1u);
    EXPECT_EQ(rec.Ints(GVUIEvent::UIShow).back(), 3);
}

// The two flags read opposite ways: a ban with the bag raises GameTouchBan with false (touch off)
// and GameBagBan with true (bag banned), and lifting it raises the reverse.
TEST_F(LevelActionsTest, SceneBanRaisesTouchBanAndTheBagFlagGlobalBanRaisesNothing) {
    Enter("e");
    Send("Level", "BANBAG");
    EXPECT_FALSE(Raycaster()->Enabled());
    EXPECT_FALSE(rec.Of(BVEvent::GameTouchBan).back()[0].AsBool());
    EXPECT_TRUE(rec.Of(BVEvent::GameBagBan).back()[0].AsBool());
    Send("Level", "UNBAN");
    EXPECT_TRUE(Raycaster()->Enabled());
    EXPECT_TRUE(rec.Of(BVEvent::GameTouchBan).back()[0].AsBool());
    EXPECT_FALSE(rec.Of(BVEvent::GameBagBan).back()[0].AsBool());

    // The global ban sits on the input module: the raycaster stays enabled and the total of both
    // events must not grow.
    const std::size_t raised = rec.Of(BVEvent::GameTouchBan).size() + rec.Of(BVEvent::GameBagBan).size();
    Send("Level", "GBAN");
    EXPECT_TRUE(Input()->Ban());
    EXPECT_TRUE(Raycaster()->Enabled());
    EXPECT_EQ(rec.Of(BVEvent::GameTouchBan).size() + rec.Of(BVEvent::GameBagBan).size(), raised);
    Send("Level", "GUNBAN");
    EXPECT_FALSE(Input()->Ban());
}

TEST_F(LevelActionsTest, AGlobalBanIsLiftedByAWinSoTheNextTapReachesAButton) {
    Enter("e");
    Send("Level", "GBAN");
    ASSERT_TRUE(Input()->Ban());
    Send("Level", "WIN");
    EXPECT_FALSE(Input()->Ban());
    Step();
    // A button of the level select takes the tap.
    rt::Engine::Get().LoadScene("StageScene");
    Step(2);
    rt::test::Pointer finger(harness);
    // Home leads to this scene, so it must be known before the tap.
    AddScene("Welcome");
    ASSERT_TRUE(finger.Tap("Canvas/Home"));
    Step();
    EXPECT_EQ(ActiveSceneName(), "Welcome");
}

TEST_F(LevelActionsTest, AGlobalBanLeftOnIsLiftedWhenTheLevelSceneGoes) {
    Enter("e");
    Send("Level", "GBAN");
    LevelManager::SP()->BackLevelScene();
    Step();
    EXPECT_FALSE(Input()->Ban());
}

// Stage 5 is held to the last stage, 3, and stage 0 to 1. Each stage lies 8.55 further right, so
// stage 3 is at 2 x 8.55 = 17.1.
TEST_F(LevelActionsTest, SetStageClampsAndTheCameraBoxStaysHiddenUntilShown) {
    Enter("e");
    Send("Level", "STAGE5");
    EXPECT_EQ(LevelScene::Current()->CurStage(), 3);
    EXPECT_FLOAT_EQ(CameraX(), 17.1f);
    Send("Level", "STAGE0");
    EXPECT_EQ(LevelScene::Current()->CurStage(), 1);
    EXPECT_EQ(rt::FsmGlobals::Store().Find("BVGlobalCurStage")->i, 1);

    rec.raised.clear();
    Send("Level", "HIDE");
    // The argument is a step, not a stage number: 1 moves from stage 1 to stage 2.
    GVEventManager::SP()->ExecuteEvent(LevelScene::ChangeStage, rt::Args{1});
    Send("Level", "SHOW");
    // The camera reason is set by HIDE and cleared only by SHOW; the switch in between only
    // clears its own reason.
    const auto& box = rec.Of(BVStageTransitionBase::VisbleStageBtnBox);
    ASSERT_EQ(box.size(), 3u);
    EXPECT_FALSE(box[0][0].AsBool());
    EXPECT_EQ(box[0][1].AsInt(), BVHelpUtils::StageVisbleBox_Camera_Mask);
    EXPECT_EQ(box[1][1].AsInt(), BVHelpUtils::StageVisbleBox_Switch_Mask);
    EXPECT_TRUE(box[2][0].AsBool());
    EXPECT_EQ(box[2][1].AsInt(), BVHelpUtils::StageVisbleBox_Camera_Mask);
}

TEST_F(LevelActionsTest, TheStageIsPublishedToTheGlobalVariable) {
    Enter("e");
    EXPECT_EQ(rt::FsmGlobals::Store().Find("BVGlobalCurStage")->i, 1);
    GVEventManager::SP()->ExecuteEvent(LevelScene::ChangeStage, rt::Args{1});
    EXPECT_EQ(rt::FsmGlobals::Store().Find("BVGlobalCurStage")->i, 2);
}

// The stage number changes at once, but the view and the button event wait for the machine. Right
// after the event the stage is 2 with the camera still at 0; within 0.6 s the camera is at 8.55,
// the button event has been raised once and the machine is back in Idle.
TEST_F(LevelActionsTest, TheScriptedTransitionMovesTheViewWhenItsMachineReachesTheMiddle) {
    Enter("p");
    rt::SceneObject* level = rt::SceneObject::Find("Level");
    auto* transition = level->GetComponent<BVStageTransitionFsm>();
    ASSERT_NE(transition, nullptr);
    ASSERT_NE(transition->Machine(), nullptr);
    EXPECT_EQ(transition->Machine()->MachineName(), "Move");  // never the puzzle machine
    rec.raised.clear();
    GVEventManager::SP()->ExecuteEvent(LevelScene::ChangeStage, rt::Args{1});
    EXPECT_EQ(LevelScene::Current()->CurStage(), 2);
    EXPECT_EQ(transition->Machine()->ActiveStateName(), "StartStageTransform");
    EXPECT_FLOAT_EQ(CameraX(), 0.f);
    EXPECT_TRUE(rec.Of(BVStageTransitionBase::UpdateStageBtn).empty());
    harness.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(CameraX(), 8.55f);
    EXPECT_EQ(rec.Ints(BVStageTransitionBase::UpdateStageBtn), std::vector<int>{1});
    EXPECT_EQ(transition->Machine()->ActiveStateName(), "Idle");
}

// Without the machine the stage still changes, with no frame stepped in between: one error on
// entry, one more for the change, and the camera at 8.55 straight away.
TEST_F(LevelActionsTest, AScriptedTransitionWithoutItsMachineLogsAndJumps) {
    log.Clear();
    Enter("b");
    // The fixture's content has no HUD template; only the transition's own error counts here.
    const auto errors = log.Errors();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("BVStageTransitionFsm") != std::string::npos; }),
              1)
        << log.Dump();
    log.Clear();
    GVEventManager::SP()->ExecuteEvent(LevelScene::ChangeStage, rt::Args{1});
    EXPECT_EQ(log.Errors().size(), 1u) << log.Dump();
    EXPECT_FLOAT_EQ(CameraX(), 8.55f);
    // The recorder was not cleared here, so the 0 from entering the level comes before the 1 of
    // the change.
    EXPECT_EQ(rec.Ints(BVStageTransitionBase::UpdateStageBtn), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace bvtest
