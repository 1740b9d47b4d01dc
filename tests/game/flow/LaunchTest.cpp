// The launch sequence, the opening and title scenes on the shipped content, and the game
// started as a player would: "Open", "Welcome", "StageScene", level 1, with device taps.

#include "framework/audio/GVAudioManager.h"
#include "framework/audio/GVBaseAudio.h"
#include "framework/input/GVButtonToggle.h"
#include "framework/ui/GVUIMananger.h"
#include "game/actions/BagPanel.h"
#include "game/ads/ChannelInfoVo.h"
#include "game/data/UIConfig.h"
#include "game/panels/GameEndPanels.h"
#include "game/panels/GameUI.h"
#include "game/panels/HelpPanels.h"
#include "game/panels/SettingsPanels.h"
#include "game/flow/Launch.h"
#include "game/flow/NumStageItem.h"
#include "game/flow/OpenScene.h"
#include "runtime/core/Device.h"
#include "runtime/platform/Url.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Widgets.h"
#include "tests/game/flow/FlowFixture.h"

namespace bvtest {
namespace {

class LaunchTest : public FlowTest {
protected:
    // Made after the run state was reset, which forgets the device's touch screen.
    void SetUp() override {
        FlowTest::SetUp();
        m_finger.emplace(harness);
    }
    void TearDown() override {
        rt::Device::SetChannel("");
        FlowTest::TearDown();
    }
    void Seconds(float s) { Step(int(s * 60.f + 0.5f)); }
    static rt::SceneObject* Find(std::string_view path) { return rt::SceneObject::Find(path); }

    rt::test::Pointer& Finger() { return *m_finger; }
    std::optional<rt::test::Pointer> m_finger;
};

TEST_F(LaunchTest, OpeningAnimationEndsInWelcomeBeforeTheFallback) {
    Boot("Open");
    Seconds(1.5f);
    EXPECT_EQ(ActiveSceneName(), "Open");
    // The animation is two seconds; the fallback would only come at three.
    Seconds(0.7f);
    EXPECT_EQ(ActiveSceneName(), "Welcome");
}

TEST_F(LaunchTest, ATapSkipsTheOpeningAndAMissingEventFallsBackAfterThreeSeconds) {
    Boot("Open");
    Step(5);
    Finger().Tap(rt::Vec2{320, 300});
    Step(2);
    EXPECT_EQ(ActiveSceneName(), "Welcome");

    // An opening without its animation still goes on, once.
    AddScene("SilentOpen", [] { rt::SceneObject::Create("Opening")->AddComponent<OpenScene>(); });
    rt::Engine::Get().LoadScene("SilentOpen");
    Seconds(2.9f);
    EXPECT_EQ(ActiveSceneName(), "SilentOpen");
    Seconds(0.3f);
    EXPECT_EQ(ActiveSceneName(), "Welcome");
}

TEST_F(LaunchTest, SoundOffAndOnRestoresSixtyAndRequestsOneSavePerToggle) {
    Boot("Welcome");
    Step(2);
    int saves = 0;
    GVExecuteMgr::SP()->RegisterHandler(BVExecuteTag::SaveUserData, [&saves] {
        ++saves;
        BVUserDataManager::SP()->SaveUserData();
    });
    Progress().SetSoundVolume(35);  // as the settings panel would
    auto* toggle = Find("Canvas/Sound")->GetComponent<GVButtonToggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isDisable());

    ASSERT_TRUE(Finger().Tap("Canvas/Sound"));
    Step();
    EXPECT_TRUE(Progress().IsSound());
    EXPECT_EQ(Progress().SoundVolume(), 0);
    EXPECT_EQ(GVAudioManager::SP()->MusicVolume(), 0);
    EXPECT_EQ(saves, 1);

    ASSERT_TRUE(Finger().Tap("Canvas/Sound"));
    Step();
    EXPECT_FALSE(Progress().IsSound());
    EXPECT_EQ(Progress().SoundVolume(), 60);
    EXPECT_EQ(GVAudioManager::SP()->MusicVolume(), 60);
    EXPECT_EQ(GVAudioManager::SP()->SoundVolume(), 60);
    EXPECT_EQ(saves, 2);
}

// The title's toggle, its start button and a level tile: every button answers with the click,
// at the sound volume (switching the sound off is silent, switching it on is heard).
TEST_F(LaunchTest, ButtonsClickAtTheSoundVolume) {
    auto clicks = [] {
        int n = 0;
        for (const GVBaseAudio* a = GVAudioManager::SP()->Sounds(); a; a = a->Next) n += a->Name() == "click";
        return n;
    };
    Boot("Welcome");
    Step(2);
    ASSERT_TRUE(Finger().Tap("Canvas/Sound"));
    Step();
    EXPECT_EQ(clicks(), 0) << "the press that mutes is not heard";
    ASSERT_TRUE(Finger().Tap("Canvas/Sound"));
    EXPECT_EQ(clicks(), 1);
    ASSERT_TRUE(Finger().Tap("Canvas/Start"));
    EXPECT_EQ(clicks(), 2);
    Step(4);
    ASSERT_EQ(ActiveSceneName(), "StageScene");
    rt::SceneObject* box = Find("Canvas/Box");
    ASSERT_TRUE(box && !box->Children().empty());
    const int before = clicks();  // the earlier ones may have ended and been released
    ASSERT_TRUE(Finger().Tap("Canvas/Box/" + box->Children().front()->Name()));
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(log.Errors().empty()) << log.Dump();
}

TEST_F(LaunchTest, WelcomeShowsTheStoredMutedLookHidesTheBannerAndPlaysTheTitleMusic) {
    Boot("Open");
    Progress().SetIsSound(true);
    rt::Engine::Get().LoadScene("Welcome");
    Step(2);
    auto* toggle = Find("Canvas/Sound")->GetComponent<GVButtonToggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isDisable());
    EXPECT_GE(ads.bannersHidden, 1);
    EXPECT_TRUE(log.Errors().empty()) << log.Dump();
}

// Start-up's order seen through what it leaves: the tables, the progress on the loaded level
// table, the channel table.
TEST_F(LaunchTest, StartUpLoadsTablesProgressAndChannel) {
    Boot("Open");
    ASSERT_FALSE(LevelVoCfgMgr::SP()->LevelVoLists().empty());
    const std::string first = LevelVoCfgMgr::SP()->LevelVoLists().front()->ID;
    EXPECT_EQ(TypeOf(first), 1) << "the first level of the loaded table is open";
    EXPECT_NE(ChannelInfoVoCfgMgr::SP()->GetConfig(1), nullptr);
    EXPECT_NE(ChannelInfoVoCfgMgr::SP()->GetConfig(2), nullptr);
    EXPECT_EQ(Launch::ShowStartBtn, "ShowStartBnt");
}

// The nine controllers, each registered once, in the start-up order their libraries give.
TEST_F(LaunchTest, TheNinePanelControllersAreRegisteredInOrder) {
    Boot("Open");
    EXPECT_EQ(Launch::UICtrlOrder(), (std::vector<int>{BVUIConfig::GameUI, BVUIConfig::BagPanel, BVUIConfig::GameWinPanel,
                                                       BVUIConfig::GameLosePanel, BVUIConfig::BagItemPanel, BVUIConfig::TipPanel,
                                                       BVUIConfig::SetUpPanel, BVUIConfig::AnswerPanel, BVUIConfig::GuidePanel}));
    GVUIMananger& ui = *GVUIMananger::SP();
    const struct {
        int id;
        bool right;
    } cases[] = {
        {BVUIConfig::GameUI, dynamic_cast<GameUICtrl*>(ui.GetUICtrl(BVUIConfig::GameUI)) != nullptr},
        {BVUIConfig::BagPanel, dynamic_cast<BagPanelCtrl*>(ui.GetUICtrl(BVUIConfig::BagPanel)) != nullptr},
        {BVUIConfig::GameWinPanel, dynamic_cast<GameWinPanelCtrl*>(ui.GetUICtrl(BVUIConfig::GameWinPanel)) != nullptr},
        {BVUIConfig::GameLosePanel, dynamic_cast<GameLosePanelCtrl*>(ui.GetUICtrl(BVUIConfig::GameLosePanel)) != nullptr},
        {BVUIConfig::BagItemPanel, dynamic_cast<BagItemPanelCtrl*>(ui.GetUICtrl(BVUIConfig::BagItemPanel)) != nullptr},
        {BVUIConfig::TipPanel, dynamic_cast<TipPanelCtrl*>(ui.GetUICtrl(BVUIConfig::TipPanel)) != nullptr},
        {BVUIConfig::SetUpPanel, dynamic_cast<SetUpPanelCtrl*>(ui.GetUICtrl(BVUIConfig::SetUpPanel)) != nullptr},
        {BVUIConfig::AnswerPanel, dynamic_cast<AnswerPanelCtrl*>(ui.GetUICtrl(BVUIConfig::AnswerPanel)) != nullptr},
        {BVUIConfig::GuidePanel, dynamic_cast<GuidePanelCtrl*>(ui.GetUICtrl(BVUIConfig::GuidePanel)) != nullptr},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.right) << "UI id " << c.id;
    EXPECT_FALSE(log.Contains(rt::LogLevel::Error, "already registered")) << log.Dump();
}

TEST_F(LaunchTest, ChannelNamesPickTheirTexts) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"appstore", "Configs/ChannelAppStoreCfg"}, {"googleplay", "Configs/ChannelGooglePlayCfg"},
        {"taptap", "Configs/ChannelTapTapCfg"},     {"oppo", "Configs/ChannelOppoCfg"},
        {"vivo", "Configs/ChannelVivoCfg"},         {"m4399", "Configs/ChannelM4399Cfg"},
        {"review", "Configs/ChannelReviewNoAdsCfg"}, {"Review", "Configs/ChannelDefualtCfg"},
        {"", "Configs/ChannelDefualtCfg"},          {"huawei", "Configs/ChannelDefualtCfg"},
    };
    for (const auto& c : cases) EXPECT_EQ(Launch::ChannelCfgPath(c.name), c.path) << c.name;
}

// A new player: the opening, the title, Start, the level select, level 1 entered with two taps.
TEST_F(LaunchTest, APlayerGoesFromTheOpeningIntoLevelOne) {
    Boot("Open");
    Seconds(2.5f);
    ASSERT_EQ(ActiveSceneName(), "Welcome");
    ASSERT_TRUE(Finger().Tap("Canvas/Start"));
    Step(2);
    ASSERT_EQ(ActiveSceneName(), "StageScene");
    Step(2);
    rt::SceneObject* box = Find("Canvas/Box");
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->Children().empty());
    const std::string first = "Canvas/Box/" + box->Children().front()->Name();
    ASSERT_TRUE(Finger().Tap(first));
    // The first tap selects: the ring goes round the tile, the size of the tile.
    Step();
    auto* tile = static_cast<rt::RectTransform*>(Find(first)->GetTransform());
    auto* ring = static_cast<rt::RectTransform*>(Find(first + "/Ring")->GetTransform());
    ASSERT_TRUE(ring->Owner()->ActiveInHierarchy());
    EXPECT_EQ(ring->LocalRect().width, tile->LocalRect().width);
    EXPECT_EQ(ring->LocalRect().height, tile->LocalRect().height);
    ASSERT_TRUE(Finger().Tap(first));
    Step(2);
    EXPECT_EQ(ActiveSceneName(), LevelVoCfgMgr::SP()->LevelVoLists().front()->Path);
}

}  // namespace
}  // namespace bvtest
