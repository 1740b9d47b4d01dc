// The shipped content against the game's real registrations: it validates, and the game boots
// into its first scene with the director's services in place.

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVDirector.h"
#include "framework/core/GVEventManager.h"
#include "framework/persistence/GVSaveData.h"
#include "game/BVGame.h"
#include "game/data/BVUserDataManager.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class GameContentTest : public ::testing::Test {
protected:
    void SetUp() override { NewRun(); }
    // A fresh start of the program on the same data folder.
    void NewRun() {
        rt::RunState::Get().Reset();
        rt::Application::SetPersistentDataPath(m_data.Path());
        rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/content");
        rt::Resources::ClearCache();
        rt::Device::SetScreenSize(640, 1136);
        BVRegisterGame();
    }
    void TearDown() override {
        rt::RunState::Get().Reset();
        rt::Application::ResetPersistentDataPath();
        rt::Resources::ClearCache();
    }
    rt::test::TempDir m_data{"game-content"};
};

TEST_F(GameContentTest, ShippedContentValidates) {
    std::vector<std::string> errors;
    EXPECT_TRUE(rt::Content::Validate(BREVANE_SOURCE_DIR "/content", errors));
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(GameContentTest, BootsIntoTheOpeningSceneWithoutErrors) {
    rt::test::LogCapture log;
    BVStartGame("Open");
    for (int i = 0; i < 3; ++i) rt::Engine::Get().Tick(1 / 60.f);
    for (const auto& line : log.Lines())
        if (line.level == rt::LogLevel::Error) ADD_FAILURE() << line.text;
    ASSERT_NE(GVDirector::SP(), nullptr);
    ASSERT_NE(GVDirector::SP()->MainCamera(), nullptr);
    EXPECT_FLOAT_EQ(GVDirector::SP()->MainCamera()->OrthographicSize(), 5.68f);
    EXPECT_NE(GVEventManager::SP(), nullptr);
    EXPECT_EQ(rt::Engine::Get().ActiveScene()->Name(), "Open");

    // The package identifier comes from the application settings and keys the first save.
    EXPECT_EQ(rt::Application::Identifier(), "com.dalmere.brevane");
    GVSaveData reader;
    reader.Init("com.dalmere.brevane");
    auto saved = reader.ReadData(BVUserDataManager::DefaultDataName);
    ASSERT_TRUE(saved && !saved->empty());
    EXPECT_EQ(*saved, UserDataToJson(BVUserDataManager::SP()->Data()));

    // The back button reaches the director's callbacks through the game's own input set-up.
    struct Back {
        int presses = 0;
        void Press() { ++presses; }
    } back;
    GVDirector::EscapeButtonMethod.Add(EscapeButtonHandle(&back, &Back::Press));
    rt::Input::ReportKey(rt::Key::Escape, true);
    rt::Engine::Get().Tick(1 / 60.f);
    rt::Engine::Get().Tick(1 / 60.f);
    EXPECT_EQ(back.presses, 1);
}

// A win is written when the game quits before the next frame, and the next start reads it.
TEST_F(GameContentTest, ProgressOfOneRunIsThereInTheNext) {
    BVStartGame("Open");
    rt::Engine::Get().Tick(1 / 60.f);
    BVUserDataManager::SP()->ChangeLevelDataType("s1");
    BVUserDataManager::SP()->SetSoundVolume(0);
    rt::Application::NotifyQuit();

    NewRun();
    BVStartGame("Open");
    BVUserDataManager& store = *BVUserDataManager::SP();
    ASSERT_TRUE(store.GetLevelData("s1") && store.GetLevelData("s2"));
    EXPECT_EQ(store.GetLevelData("s1")->Type, 2);
    EXPECT_EQ(store.GetLevelData("s2")->Type, 1);
    EXPECT_TRUE(store.IsSound());
    EXPECT_EQ(GVAudioManager::SP()->MusicVolume(), 0);
}

}  // namespace
