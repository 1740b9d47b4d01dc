// The SDK start-up, the ads adapter and the rewarded-video flow, in the booted game on the
// desktop stand-ins, from a tap on the button to the handler or the dialog.

#include "framework/sdk/GVAdsManager.h"
#include "game/ads/BVPluginSDKUtil.h"
#include "game/ads/GVAdsToBVAdsAdpater.h"
#include "framework/persistence/GVEncrypt.h"
#include "runtime/audio/AudioBackend.h"
#include "runtime/content/ApplicationSettings.h"

#include <fstream>
#include "tests/game/ads/AdsFixture.h"

namespace adstest {
namespace {

// Follows the adverts from launch to the player's reward. A tap reaches AdsUtils, which keeps the
// waiting handler and asks for a video through BVADSManager and its adapter; the outcome returns
// as a bus event and goes to that handler, while a request that cannot be met ends in a dialog.
// Platform, language and outcome have to be set before Boot, since start-up depends on them. Tests
// that loop over cases call TearDown and SetUp themselves to give each case a new run. The last
// test checks the enciphered SDK configurations without starting the game.
TEST(AdapterTest, BeforeItsInitShowsReturnErrorAndQuestionsFalse) {
    GVAdsToBVAdsAdpater adapter;
    // 5 differs from the 0 that BVADSManager gives when there is no adapter at all, so the two
    // states can be told apart.
    EXPECT_EQ(adapter.ShowInterstitial(), 5);
    EXPECT_EQ(adapter.ShowRewardedVideo(), 5);
    EXPECT_FALSE(adapter.AdsIsPermission("rewardedvideo"));
    EXPECT_FALSE(adapter.AdsIsReady("banner"));
    // These return nothing, so coming back from them is the whole check.
    adapter.ShowBanner("banner");
    adapter.ForceUpdatePosition("rect", 1, 2);
}

TEST_F(AdsTest, TheAdapterArrivesATenthOfASecondAfterLaunchWithTheGamesFourUnits) {
    // Starts the game directly, because after Boot the other tests already find an adapter in
    // place.
    BVStartGame("AdsButton");
    EXPECT_EQ(BVADSManager::Adapter(), nullptr);
    h.Step(3);
    EXPECT_EQ(BVADSManager::Adapter(), nullptr);
    h.StepSeconds(0.1f);
    ASSERT_NE(BVADSManager::Adapter(), nullptr);
    // The ids are read only now because the adapter's start may have changed them.
    for (const std::string* id : {&BVADSManager::BannerAdsID, &BVADSManager::RectAdsID, &BVADSManager::InterstitialAdsID,
                                  &BVADSManager::RewardedvideoAdsID})
        EXPECT_NE(GVAdsManager::SP()->Unit(*id), nullptr) << *id;
    EXPECT_EQ(BVADSManager::BannerAdsID, "banner");
    h.StepSeconds(1.5f);
    EXPECT_TRUE(BVADSManager::AdsIsReady(BVADSManager::RewardedvideoAdsID));
    // The interstitial is not due in the first 180 seconds.
    EXPECT_EQ(BVADSManager::ShowInterstitial(), 0);
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();
}

TEST_F(AdsTest, TheChineseAdvertSetOnlyOffTheAndroidPlatform) {
    struct Case {
        const char* platform;
        const char* language;
        const char* banner;
    };
    const Case cases[] = {{"LinuxPlayer", "ChineseSimplified", "banner-zh"},
                          {"LinuxPlayer", "Chinese", "banner-zh"},
                          {"LinuxPlayer", "ChineseTraditional", "banner"},
                          {"Android", "ChineseSimplified", "banner"},
                          {"LinuxPlayer", "English", "banner"}};
    for (const Case& c : cases) {
        // Puts away the run that is still open, which in the first round is the one the framework
        // made. The last run is left for the framework's own TearDown.
        TearDown();
        SetUp();
        rt::Device::SetPlatform(c.platform);
        rt::Device::SetLanguage(c.language);
        Boot();
        EXPECT_EQ(BVADSManager::BannerAdsID, c.banner) << c.platform << " " << c.language;
        // Adding 6 skips the word "banner", leaving "-zh" or nothing. Both ids therefore have to
        // carry the same ending: "banner-zh" goes with "rewardedvideo-zh".
        EXPECT_EQ(BVADSManager::RewardedvideoAdsID, std::string("rewardedvideo") + (c.banner + 6)) << c.language;
        // The shipped configuration has the "-zh" twins: Chinese players can unlock tips too.
        EXPECT_TRUE(BVADSManager::AdsIsReady(BVADSManager::RewardedvideoAdsID)) << c.language;
        // A second start of the adapter changes nothing (no "banner-zh-zh").
        auto* adapter = static_cast<GVAdsToBVAdsAdpater*>(BVADSManager::Adapter());
        adapter->Init("{}", 1.f, true);
        EXPECT_EQ(BVADSManager::BannerAdsID, c.banner);
    }
}

TEST_F(AdsTest, ConfigurationsThatDoNotDecipherAreLeftOutAndStartUpGoesOn) {
    // Has to be in place before Boot, which deciphers the configurations. The 1 replaces a value
    // that is already in the environment.
    setenv("BREVANE_SDK_KEY", "Key00000000000", 1);
    Boot();
    const auto errors = h.Log().Errors();
    ASSERT_EQ(errors.size(), 3u) << h.Log().Dump();
    for (const char* name : {"GVOtherSDKCfg", "GVAnalyticsCfg", "GVADSCfg"}) {
        bool named = false;
        // Looks through all the lines, so the order in which the configurations are reported does
        // not matter.
        for (const auto& e : errors) named = named || e.find(name) != std::string::npos;
        EXPECT_TRUE(named) << name;
    }
    // Losing the advert configuration costs only the adapter; the scene and the level manager
    // below still come up.
    EXPECT_EQ(BVADSManager::Adapter(), nullptr);
    EXPECT_EQ(rt::Engine::Get().ActiveScene()->Name(), "AdsButton");
    EXPECT_NE(LevelManager::SP(), nullptr);
    // Neither key is ever written to the log.
    EXPECT_FALSE(h.Log().Contains("Key00000000000"));
    EXPECT_FALSE(h.Log().Contains("Key40637058346"));
    // Without adverts the flow always ends in the no-permission dialog.
    ASSERT_TRUE(finger.Tap("Canvas/Watch"));
    h.Step();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, "No Permission!");
}

// Each outcome, from the tap to the handler or the dialog, in English and in Chinese.
TEST_F(AdsTest, EachOutcomeFromATapToTheHandlerOrTheDialog) {
    struct Case {
        native::AdOutcome outcome;
        const char* language;
        // What the button's handler should have heard. An empty list means that it was never
        // called, which is not the same as hearing false.
        std::vector<bool> handled;
        const char* dialog;  // "" for none
        const char* close;
    };
    // Rewarded and Closed play a video and end in the handler; NotReady and NoPermission end in a
    // dialog and leave the handler alone. Each runs in both languages, as the dialog texts differ.
    const Case cases[] = {
        {native::AdOutcome::Rewarded, "English", {true}, "", ""},
        {native::AdOutcome::Closed, "English", {false}, "", ""},
        {native::AdOutcome::NotReady, "English", {}, "No RewardedVideo!", "close"},
        {native::AdOutcome::NoPermission, "English", {}, "No Permission!", "close"},
        {native::AdOutcome::Rewarded, "ChineseSimplified", {true}, "", ""},
        {native::AdOutcome::Closed, "ChineseSimplified", {false}, "", ""},
        {native::AdOutcome::NotReady, "ChineseSimplified", {}, "视频广告未填充!", "关闭"},
        {native::AdOutcome::NoPermission, "ChineseSimplified", {}, "没有权限，无法获得广告!", "关闭"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(native::AdOutcomeName(c.outcome)) + " " + c.language;
        TearDown();
        SetUp();
        native::Configure(native::Settings{c.outcome, true});
        rt::Device::SetLanguage(c.language);
        Boot();
        ASSERT_TRUE(finger.Tap("Canvas/Watch")) << what;
        h.Step();
        // An empty dialog text selects the branch in which a video plays.
        if (*c.dialog) {
            ASSERT_EQ(Dialogs().size(), 1u) << what;
            EXPECT_EQ(Dialogs()[0].title, "") << what;
            EXPECT_EQ(Dialogs()[0].message, c.dialog) << what;
            EXPECT_EQ(Dialogs()[0].buttons, std::vector<std::string>{c.close}) << what;
            // A request that failed is given up at once, even while its dialog is still open, so
            // the next request is not blocked.
            EXPECT_FALSE(AdsUtils::SP()->Waiting()) << what;
            TapDialogButton(c.close);
            EXPECT_TRUE(Dialogs().empty()) << what;
        } else {
            // The game gets no frames while the video plays.
            ASSERT_TRUE(native::GamePaused()) << what;
            // The count is taken while the video is up. After 2.5 seconds of harness time it has
            // to be the same, which shows that the game stood still.
            const int frames = RewardButton::frames;
            h.StepSeconds(2.5f);
            EXPECT_EQ(RewardButton::frames, frames) << what;
            EXPECT_FALSE(rt::Application::HasFocus()) << what;
            EXPECT_TRUE(rt::Audio::Backend().Paused()) << what << ": the game's music is held";
            // 5.5 seconds in all take the video past its end. Focus and sound have to be back by
            // then, and two more frames let the outcome reach the handler.
            h.StepSeconds(3.f);
            EXPECT_FALSE(native::GamePaused()) << what;
            EXPECT_TRUE(rt::Application::HasFocus()) << what;
            EXPECT_FALSE(rt::Audio::Backend().Paused()) << what;
            h.Step(2);
        }
        // Checked for both branches, so a dialog outcome that also called the handler would fail
        // here.
        EXPECT_EQ(Button()->outcomes, c.handled) << what;
        EXPECT_TRUE(h.Log().Errors().empty()) << what << "\n" << h.Log().Dump();
    }
}

TEST_F(AdsTest, AHandlerWhoseObjectWentAwayDuringTheVideoIsDropped) {
    Boot();
    RewardButton* button = Button();
    ASSERT_TRUE(finger.Tap("Canvas/Watch"));
    h.Step();
    ASSERT_TRUE(native::GamePaused());
    // The waiting handler is bound to this object. The button pointer is not used again from here
    // on.
    rt::Destroy(button->Owner());  // as a scene change would, while the video plays
    h.StepSeconds(6);
    // The wait has to end although nobody was left to hear the outcome; otherwise a later request
    // would find the old one still pending.
    EXPECT_FALSE(AdsUtils::SP()->Waiting());
    EXPECT_EQ(h.Find("Canvas/Watch"), nullptr);
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();
}

TEST_F(AdsTest, ARequestWhileAVideoPlaysFindsNoneReadyAndAnOutcomeThatIsNoBoolCountsAsFalse) {
    Boot();
    RewardButton* first = Button();
    // A second button on another object shows which of the two handlers an outcome reaches.
    auto* other = h.Find("Canvas/Label")->AddComponent<RewardButton>();
    AdsUtils::SP()->ShowRewardedVideo(AdsRewardHandler(first, &RewardButton::Rewarded));
    // No frame passes between the two requests. The refused one must not take the place of the
    // handler already waiting, or the outcome would go to the wrong button.
    AdsUtils::SP()->ShowRewardedVideo(AdsRewardHandler(other, &RewardButton::Rewarded));
    h.Step();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, "No RewardedVideo!");
    // The bus outcome without a bool: the waiting handler hears false, once.
    GVEventManager::SP()->ExecuteEvent(BVADSManager::RewardedVideoOver_ADS, rt::Args{std::string("yes")});
    EXPECT_EQ(first->outcomes, std::vector<bool>{false});
    EXPECT_TRUE(other->outcomes.empty());
    EXPECT_FALSE(AdsUtils::SP()->Waiting());
    // The first event used up the waiting handler, so this true finds nobody and the count stays
    // at one.
    GVEventManager::SP()->ExecuteEvent(BVADSManager::RewardedVideoOver_ADS, rt::Args{true});
    EXPECT_EQ(first->outcomes.size(), 1u);
}

TEST_F(AdsTest, TheBannerStripTakesTheTapsOnIt) {
    Boot();
    // Shows that the floor takes taps at all, without which the unchanged count under the banner
    // would prove nothing.
    ASSERT_TRUE(finger.Tap("Canvas/Floor"));
    EXPECT_EQ(floorTaps, 1);
    BVADSManager::ShowBanner(BVADSManager::BannerAdsID);
    h.Step(2);
    std::vector<native::AdView> ads;
    native::VisibleAds(ads);
    ASSERT_EQ(ads.size(), 1u);
    // Zero is the lower edge here, where the floor lies.
    EXPECT_FLOAT_EQ(ads[0].rect.y, 0);
    ASSERT_TRUE(finger.Tap("Canvas/Floor"));
    EXPECT_EQ(floorTaps, 1) << "the banner lies over the floor";
    BVADSManager::HideBanner(BVADSManager::BannerAdsID);
    h.Step();
    // With the strip gone the same tap counts again, so hiding the banner also gives its area
    // back.
    ASSERT_TRUE(finger.Tap("Canvas/Floor"));
    EXPECT_EQ(floorTaps, 2);
}

TEST_F(AdsTest, TheBackButtonAsksQuitInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* question;
        const char* ok;
    };
    for (const Case& c : {Case{"English", "Quit?", "OK"}, Case{"ChineseSimplified", "退出游戏？", "确定"}}) {
        TearDown();
        SetUp();
        rt::Device::SetLanguage(c.language);
        Boot();
        // Press and release fall in separate frames, so each call counts as one new key press.
        auto back = [&] {
            rt::Input::ReportKey(rt::Key::Escape, true);
            h.Step();
            rt::Input::ReportKey(rt::Key::Escape, false);
            h.Step();
        };
        back();
        ASSERT_EQ(Dialogs().size(), 1u) << c.language;
        EXPECT_EQ(Dialogs()[0].message, c.question);
        // Taps on the game are held off while it is up.
        ASSERT_TRUE(finger.Tap("Canvas/Floor"));
        EXPECT_EQ(floorTaps, 0);
        back();  // a second press takes it away
        EXPECT_TRUE(Dialogs().empty()) << c.language;
        // The second press only closed the dialog, so a third is needed to open it again before
        // its button can be tapped.
        back();
        TapDialogButton(c.ok);
        EXPECT_TRUE(rt::Application::QuitRequested()) << c.language;
    }
}

}  // namespace
}  // namespace adstest

namespace adstest {
namespace {

TEST(SdkConfigCheckTest, EachConfigurationMustDecipherToJson) {
    rt::test::Harness h;
    // The settings type has to be registered before the key is read from the settings.
    rt::ApplicationSettings::RegisterType();
    rt::test::TempDir dir("brevane-sdkcfg");
    const std::string key = rt::ApplicationSettings::SdkConfigKey();
    ASSERT_EQ(key.size(), 14u);
    auto write = [&](const char* name, const std::string& bytes) {
        const auto file = dir.Path() / name;
        // The stream is a temporary and closes at the end of this statement, so the bytes are
        // written out before the checker opens the file. Binary mode keeps them unchanged on every
        // platform.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    };
    // Enciphers with the game's own key. The bytes are copied by range, so a zero byte does not
    // cut the text short.
    auto enciphered = [&](std::string_view text) {
        const auto b = GVEncrypt::Encrypt(text, std::string_view(key));
        return std::string(b.begin(), b.end());
    };
    struct Case {
        const char* what;
        const char* path;
        std::string bytes;
        const char* error;  // "" when it passes
    };
    // Two different faults are kept apart: a file that does not decipher at all, and one that
    // deciphers to something other than JSON. The case with another key calls Encrypt itself,
    // because the helper above uses only the game's key.
    const Case cases[] = {
        {"JSON", "GVADSCfg", enciphered(R"({"ads": {}})"), ""},
        {"not JSON", "GVAnalyticsCfg", enciphered("events: all"), "deciphers to no JSON"},
        {"another key", "GVOtherSDKCfg", [] {
             const auto b = GVEncrypt::Encrypt(std::string_view("{}"), std::string_view("Key00000000000"));
             return std::string(b.begin(), b.end());
         }(), "does not decipher"},
        {"plain text", "GVADSCfg", std::string("{}"), "does not decipher"},
        {"other resources are not its business", "Sounds/chime", std::string("xyz"), ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // Every case writes the same file name, so the resource path passed in decides whether the
        // content is checked. That is why "xyz" passes as Sounds/chime, while plain "{}" fails as
        // GVADSCfg.
        BVPluginSDKUtil::CheckConfigFile(c.path, write("x.bytes", c.bytes), errors);
        if (!*c.error) {
            EXPECT_TRUE(errors.empty()) << c.what;
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
            // The message has to name the configuration, since the file name is the same in every
            // case.
            EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
        }
    }
}

}  // namespace
}  // namespace adstest
