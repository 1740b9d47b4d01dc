// Entering, restarting and leaving levels through the level manager, on the booted game.

#include "tests/game/flow/FlowFixture.h"

namespace bvtest {
namespace {

// A chain of two: "a" leads to "b", and the empty NextID makes "b" the last level, which is where
// NextLevel turns to the level over callbacks.
constexpr std::string_view kLevels = R"([
  {"ID": "a", "Path": "SceneA", "Order": 0, "NextID": "b"},
  {"ID": "b", "Path": "SceneB", "Order": 1, "NextID": ""}
])";

// Registers its scenes, boots the game and then replaces the level table. No level is current
// after this set-up and the active scene is "Open"; the test of operations without a level depends
// on both.
class LevelManagerTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        AddScene("SceneA");
        AddScene("SceneB");
        AddScene("Between");
        Boot();
        UseLevels(kLevels);
    }
    // Looks the manager up on every call, so it also reaches the new one after ResetForTests,
    // where a stored reference would still mean the old one.
    static LevelManager& LM() { return *LevelManager::SP(); }
    int betweenShown = 0;
};

TEST_F(LevelManagerTest, LaunchInstallsThePlainCommandAndCreateLevelLoadsThePathAtOnce) {
    // Checked first because a dynamic_cast of a null pointer is null as well, and the next check
    // would then pass without any command installed.
    ASSERT_NE(LM().Command(), nullptr);
    EXPECT_EQ(dynamic_cast<LevelTransitionSceneCommand*>(LM().Command()), nullptr);
    LM().CreateLevel("a");
    Step();
    EXPECT_EQ(ActiveSceneName(), "SceneA");
    ASSERT_NE(LM().CurLevelVo(), nullptr);
    EXPECT_EQ(LM().CurLevelVo()->ID, "a");
    // The current level is a copy: the table's record is untouched by changes to it.
    LM().CurLevelVo()->Path = "Elsewhere";
    EXPECT_EQ(LevelVoCfgMgr::SP()->GetConfig("a")->Path, "SceneA");
}

TEST_F(LevelManagerTest, NextLevelEntersTheNextLevelWhateverItsProgress) {
    // Progress lists "a" alone, so "b" is locked in the level select. NextLevel must follow NextID
    // without asking about that.
    SetProgress({{"a", 1}});  // b is not open
    LM().CreateLevel("a");
    Step();
    LM().NextLevel();
    Step();
    EXPECT_EQ(ActiveSceneName(), "SceneB");
    EXPECT_EQ(LM().CurLevelVo()->ID, "b");
}

TEST_F(LevelManagerTest, NextLevelAfterTheLastRunsTheLevelOverCallbacksOnly) {
    // The launch added the callback that leads to the level select.
    LM().CreateLevel("b");
    // "b" has an empty NextID, so the following NextLevel has no level to enter and runs the
    // callbacks instead.
    Step();
    LM().NextLevel();
    Step();
    EXPECT_EQ(ActiveSceneName(), "StageScene");

    // Without callbacks nothing happens.
    LevelManager::ResetForTests();
    // The reset dropped the callback added at launch, and Init with null adds none. Levels still
    // load without a command: "b" is entered below, and NextLevel then leaves its scene in place
    // without an error.
    LevelManager::SP()->Init(nullptr);
    LevelManager::SP()->CreateLevel("b");
    Step();
    LevelManager::SP()->NextLevel();
    Step();
    EXPECT_EQ(ActiveSceneName(), "SceneB");
    EXPECT_TRUE(log.Errors().empty()) << log.Dump();
}

TEST_F(LevelManagerTest, LevelOverCallbacksRunInTheOrderAddedAndCanBeRemoved) {
    LevelManager::ResetForTests();
    LevelManager& fresh = *LevelManager::SP();
    fresh.Init(nullptr);
    struct Calls {
        std::string order;
        void First() { order += "1"; }
        void Second() { order += "2"; }
    } calls;
    // A handle is matched by its object and method, not by identity: the removal below passes a
    // newly made handle equal to this one.
    fresh.AddLevelOverAction(LevelOverHandle(&calls, &Calls::First));
    fresh.AddLevelOverAction(LevelOverHandle(&calls, &Calls::Second));
    fresh.CreateLevel("b");
    // No frame is stepped after CreateLevel: the level is current at once, and only the change of
    // scene has to wait for a Step.
    fresh.NextLevel();
    fresh.RemoveLevelOverAction(LevelOverHandle(&calls, &Calls::First));
    fresh.NextLevel();
    // The first NextLevel runs both callbacks and gives "12"; the second, after First was removed,
    // adds one more "2".
    EXPECT_EQ(calls.order, "122");
}

TEST_F(LevelManagerTest, UnknownIdLogsOneErrorAndKeepsTheLevelAndTheScene) {
    LM().CreateLevel("a");
    Step();
    // Cleared after the successful entry, so that the count below covers the failing call alone.
    log.Clear();
    LM().CreateLevel("zz");
    Step();
    EXPECT_EQ(log.Errors().size(), 1u) << log.Dump();
    EXPECT_EQ(LM().CurLevelVo()->ID, "a");
    EXPECT_EQ(ActiveSceneName(), "SceneA");

    // A NextID that names no level is the same error.
    UseLevels(R"([{"ID": "a", "Path": "SceneA", "Order": 0, "NextID": "gone"}])");
    // The level has to be entered again after the table changed. The current level is a copy, and
    // the old one would still carry NextID "b".
    LM().CreateLevel("a");
    Step();
    log.Clear();
    LM().NextLevel();
    Step();
    EXPECT_EQ(log.Errors().size(), 1u) << log.Dump();
    EXPECT_EQ(LM().CurLevelVo()->ID, "a");
    EXPECT_EQ(ActiveSceneName(), "SceneA");
}

TEST_F(LevelManagerTest, WithoutACurrentLevelEachOperationWarnsOnceAndDoesNothing) {
    // Four ways to reach the manager without a current level. The last goes through the event, so
    // the listener for LevelWin needs the same guard as the direct calls.
    const std::function<void()> operations[] = {
        [&] { LM().LoadLevel(); },
        [&] { LM().ResetLevel(); },
        [&] { LM().NextLevel(); },
        [&] { GVEventManager::SP()->ExecuteEvent(LevelManager::LevelWin); },
    };
    for (const auto& op : operations) {
        log.Clear();
        op();
        Step();
        EXPECT_EQ(log.Warnings().size(), 1u) << log.Dump();
        EXPECT_TRUE(log.Errors().empty()) << log.Dump();
        EXPECT_EQ(ActiveSceneName(), "Open");
    }
    EXPECT_EQ(TypeOf("a"), 1);  // the first run opened the first level; nothing was won
}

TEST_F(LevelManagerTest, LevelWinRecordsTheCurrentLevelAndBackLevelSceneKeepsIt) {
    LM().CreateLevel("a");
    Step();
    GVEventManager::SP()->ExecuteEvent(LevelManager::LevelWin);
    // The win moves "a" from open (1) to won (2) and opens the level named by its NextID, so "b"
    // becomes 1.
    EXPECT_EQ(TypeOf("a"), 2);
    EXPECT_EQ(TypeOf("b"), 1);
    // A second win changes nothing and asks for no save.
    Step();
    // The Step above let the save asked for by the first win run. Were that request still pending,
    // it would be mistaken for one made by the second win.
    ASSERT_FALSE(GVExecuteMgr::SP()->IsRequested(BVExecuteTag::SaveUserData));
    GVEventManager::SP()->ExecuteEvent(LevelManager::LevelWin);
    EXPECT_EQ(TypeOf("a"), 2);
    EXPECT_FALSE(GVExecuteMgr::SP()->IsRequested(BVExecuteTag::SaveUserData));
    LM().BackLevelScene();
    Step();
    EXPECT_EQ(ActiveSceneName(), "StageScene");
    EXPECT_EQ(LM().CurLevelVo()->ID, "a");
}

TEST_F(LevelManagerTest, TheTransitionCommandShowsTheInBetweenSceneButResetLoadsTheLevelItself) {
    // The boot already installed the plain command, so a new manager is needed to start with the
    // transition command.
    LevelManager::ResetForTests();
    LevelManager& withScene = *LevelManager::SP();
    withScene.Init(std::make_unique<LevelTransitionSceneCommand>("Between"));
    // The in-between scene is done at once and asks for the level.
    m_scenes["Between"] = [this, builder = m_scenes["Between"]] {
        // The captured builder is a copy of the scene's earlier entry, taken before the entry was
        // replaced. This call therefore builds the original scene and does not call itself.
        builder();
        ++betweenShown;
        LevelManager::SP()->LoadLevel();
    };

    withScene.CreateLevel("a");
    Step();
    EXPECT_EQ(betweenShown, 1);
    // The first Step brings up the in-between scene, whose builder asks for the level; that load
    // needs a frame of its own.
    Step();
    EXPECT_EQ(ActiveSceneName(), "SceneA");

    withScene.ResetLevel();
    Step(2);
    // Still 1 after two frames, which is time enough for a detour through the in-between scene to
    // have been counted.
    EXPECT_EQ(betweenShown, 1);
    EXPECT_EQ(ActiveSceneName(), "SceneA");
}

}  // namespace
}  // namespace bvtest
