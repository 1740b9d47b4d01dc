// The advert manager and its units, through the plugin bridge and the desktop stand-in.

#include "framework/sdk/GVInterstitialUnit.h"
#include "framework/sdk/GVPluginSDKUtils.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "framework/sdk/GVRewardedvideoUnit.h"
#include "runtime/core/Device.h"
#include "tests/framework/sdk/SdkFixture.h"

#include <thread>

namespace {

// Builds new units for each call, because Init takes the list over by move. The interstitial shows
// on request after interstitialTime seconds; "flaky" is a second interstitial on which Init is not
// called.
std::vector<std::unique_ptr<GVAdsUnit>> Units(float interstitialTime = 180, bool withFlaky = false) {
    std::vector<std::unique_ptr<GVAdsUnit>> list;
    list.push_back(std::make_unique<GVBannerUnit>("banner"));
    list.push_back(std::make_unique<GVBannerUnit>("rect"));
    auto interstitial = std::make_unique<GVInterstitialUnit>("interstitial");
    interstitial->Init(false, interstitialTime);
    list.push_back(std::move(interstitial));
    list.push_back(std::make_unique<GVRewardedvideoUnit>("rewardedvideo"));
    if (withFlaky) list.push_back(std::make_unique<GVInterstitialUnit>("flaky"));
    return list;
}

// Makes failed checks print numbers. In these tests 1 means no such unit, 2 no permission, 3 not
// ready and 4 a full-screen advert shown. A banner that was shown gives 0, and so does an
// interstitial that is not due yet.
int Code(GVAdsCode c) { return int(c); }

bool Shows(const std::string& id) {
    std::vector<native::AdView> ads;
    native::VisibleAds(ads);
    for (const auto& a : ads)
        if (a.id == id) return true;
    return false;
}

// Notes each reward event and whether it arrived on the thread that created this object, so create
// it on the main thread. The listener holds this: the object must stay where it is for as long as
// the bus can call it.
struct Rewards {
    std::vector<bool> outcomes;
    std::vector<bool> onMainThread;
    std::thread::id main = std::this_thread::get_id();
    void Listen(GVEventManager& bus) {
        bus.AddEvent(
            "RewardedVideoOverADS",
            [this](std::string_view, const rt::Args& a) {
                outcomes.push_back(a.at(0).AsBool());
                onMainThread.push_back(std::this_thread::get_id() == main);
            },
            this);
    }
};

using AdsManagerTest = SdkFixture;

TEST_F(AdsManagerTest, BannersShowOnRequestAndUnknownIdsAnswerNull) {
    GVAdsManager& ads = *GVAdsManager::SP();
    ads.Init(Units(), kTestAdsConfig, 1.f);
    Frames(2);
    EXPECT_EQ(Code(ads.ShowAds("nothing")), 1);
    EXPECT_FALSE(ads.AdsIsReady("nothing"));
    EXPECT_FALSE(ads.AdsIsPermission("nothing"));
    EXPECT_EQ(Code(ads.ShowAds("banner")), 0);
    Frame();
    EXPECT_TRUE(Shows("banner"));
    // Hiding takes effect at once; no frame is needed before the check.
    ads.HideAds("banner");
    EXPECT_FALSE(Shows("banner"));

    // The box goes where the world position is seen: pixels from the top left for the SDK.
    EXPECT_EQ(Code(ads.ShowAds("rect", {200, 300}, nullptr)), 0);
    std::vector<native::AdView> views;
    native::VisibleAds(views);
    // Exactly one view also proves that the hidden banner has not come back.
    ASSERT_EQ(views.size(), 1u);
    // The position names the middle of the box, so half its size is added to the corner.
    EXPECT_FLOAT_EQ(views[0].rect.x + views[0].rect.width / 2, 200);
    EXPECT_FLOAT_EQ(views[0].rect.y + views[0].rect.height / 2, 300);
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();
}

TEST_F(AdsManagerTest, TheInterstitialWaitsItsFullTimeBetweenShowings) {
    GVAdsManager& ads = *GVAdsManager::SP();
    ads.Init(Units(180), kTestAdsConfig, 1.f);
    // The manager still owns the unit; the cast only gives access to the timer, which GVAdsUnit
    // does not offer here.
    auto& unit = static_cast<GVInterstitialUnit&>(*ads.Unit("interstitial"));
    Frames(2);
    ASSERT_TRUE(ads.AdsIsReady("interstitial"));
    // Every request of the first 180 seconds of counting returns 0 and shows nothing.
    for (int i = 0; i < 179; ++i) {
        Frame(1.f);
        ASSERT_EQ(Code(ads.ShowAds("interstitial")), 0) << i;
    }
    EXPECT_FALSE(native::GamePaused());
    Frame(1.f);
    EXPECT_TRUE(unit.TimeFull());
    EXPECT_EQ(Code(ads.ShowAds("interstitial")), 4);
    EXPECT_TRUE(unit.Timing());
    // Showing sets the count back to 0 and keeps it running, so the next wait begins with the
    // showing and not with the closing.
    EXPECT_FLOAT_EQ(unit.CurTime(), 0);
    Frame();
    EXPECT_TRUE(native::GamePaused());
    Seconds(2.1f);  // the countdown ends; the stand-in closes it and it reloads
    EXPECT_FALSE(native::GamePaused());
    Frames(2);
    EXPECT_TRUE(ads.AdsIsReady("interstitial"));
    // Loaded again, yet refused: the time is looked at before readiness.
    EXPECT_EQ(Code(ads.ShowAds("interstitial")), 0) << "counting again from 0";
}

TEST_F(AdsManagerTest, ADueInterstitialThatIsNotReadyStaysDue) {
    GVAdsManager& ads = *GVAdsManager::SP();
    // The load delay of 100 keeps the advert unloaded for the whole test, while its full time of 1
    // second is over after two frames.
    ads.Init(Units(1), R"({"ads": {"interstitial": {"kind": "interstitial", "loadDelay": 100}}})", 1.f);
    auto& unit = static_cast<GVInterstitialUnit&>(*ads.Unit("interstitial"));
    Frames(2, 1.f);
    EXPECT_EQ(Code(ads.ShowAds("interstitial")), 3);
    EXPECT_TRUE(unit.TimeFull());
    // Asking again gives 3 and not 0, so a request that could not be met has not restarted the
    // count.
    EXPECT_EQ(Code(ads.ShowAds("interstitial")), 3);
}

TEST_F(AdsManagerTest, WithAFullTimeOfZeroEveryRequestShowsWhenLoaded) {
    GVAdsManager& ads = *GVAdsManager::SP();
    ads.Init(Units(0), kTestAdsConfig, 1.f);
    EXPECT_EQ(Code(ads.ShowAds("interstitial")), 3) << "not loaded yet";
    for (int round = 0; round < 2; ++round) {
        Frames(2);
        ASSERT_EQ(Code(ads.ShowAds("interstitial")), 4) << round;
        // Long enough for the advert to close and start loading again; the second round could not
        // show it otherwise.
        Seconds(2.2f);
    }
}

TEST_F(AdsManagerTest, AnAutomaticInterstitialShowsItselfWhenItsTimeIsFull) {
    std::vector<std::unique_ptr<GVAdsUnit>> list;
    auto unit = std::make_unique<GVInterstitialUnit>("interstitial");
    unit->Init(true, 5.f);
    // Taken before the move: the object keeps its address when the pointer changes hands, so the
    // reference is good for as long as the manager keeps the unit.
    GVInterstitialUnit& interstitial = *unit;
    list.push_back(std::move(unit));
    GVAdsManager::SP()->Init(std::move(list), kTestAdsConfig, 1.f);
    Frames(2);
    EXPECT_EQ(Code(GVAdsManager::SP()->ShowAds("interstitial")), 0) << "requests never show it";
    // 4.8 seconds stay just below the full time of 5, and the 0.4 that follow go past it. By then
    // the new count has run for a fraction of a second, hence the limit of 1 below.
    Seconds(4.8f);
    EXPECT_FALSE(native::GamePaused());
    Seconds(0.4f);
    EXPECT_TRUE(native::GamePaused()) << "shown by its timer";
    EXPECT_LT(interstitial.CurTime(), 1.f) << "and counting again";
}

TEST_F(AdsManagerTest, AWorldPositionReachesTheSdkInPixelsFromTheTopLeft) {
    auto* cam = rt::SceneObject::Create("Main Camera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<rt::Camera>();
    camera->SetOrthographicSize(5.68f);  // 100 pixels a unit on 640x1136, the origin in the middle
    const std::pair<rt::Vec2, std::pair<int, int>> cases[] = {
        {{0, 0}, {320, 568}}, {{1.255f, 2.f}, {445, 368}}, {{-3.2f, -5.68f}, {0, 1136}}};
    // The orthographic size is half the height in units, so 1136 / (2 * 5.68) = 100 pixels a unit.
    // For (1.255, 2) that gives x = 320 + 125.5, cut to 445, and y = 568 - 200 = 368, as y runs
    // downwards in the result.
    for (auto [world, pixels] : cases) EXPECT_EQ(GVPluginSDKUtils::GetCustomBannerPosition(world, camera), pixels);
    // Without a camera the position is already in pixels, counted from the bottom: 10.9 is cut to
    // 10, and 1136 - 100 = 1036.
    EXPECT_EQ(GVPluginSDKUtils::GetCustomBannerPosition({10.9f, 100.f}, nullptr), (std::pair<int, int>{10, 1036}));
}

TEST_F(AdsManagerTest, TwoFailedLoadsLeaveOneReloadTimer) {
    GVAdsManager& ads = *GVAdsManager::SP();
    ads.Init(Units(0, true), kTestAdsConfig, 1.f);
    GVAdsUnit& flaky = *ads.Unit("flaky");
    // Each load takes 10 s: it fails at 10 s, reloads at 55 s, fails again at 65 s.
    Seconds(11, 0.5f);
    ASSERT_TRUE(flaky.IsFailed());
    // Counted while the first reload timer is pending, so a second timer after the next failure
    // would raise the number.
    const std::size_t schedules = schedule.Count();
    // This reaches 67 s, past the second failure at 65 s.
    Seconds(56, 0.5f);
    EXPECT_TRUE(flaky.IsFailed());
    EXPECT_EQ(schedule.Count(), schedules) << "the second failure restarts the same timer";
    // Restarted at 65 s, it reloads at 110 s and succeeds at 120 s (without the restart: 110 s).
    Seconds(45, 0.5f);
    // At 112 s the reload is under way and the unit still counts as failed; only a finished load
    // clears that.
    EXPECT_TRUE(flaky.IsFailed());
    Seconds(10, 0.5f);
    EXPECT_FALSE(flaky.IsFailed());
    // The count is read after one more frame, once the removed timer has left the schedule.
    Frame();
    EXPECT_EQ(schedule.Count(), schedules - 1) << "a load takes the timer out";
}

TEST_F(AdsManagerTest, RemoveAdsTakesOutEveryUnitButTheRewardedVideo) {
    GVAdsManager& ads = *GVAdsManager::SP();
    ads.Init(Units(180, true), kTestAdsConfig, 1.f);
    // The first load of "flaky" fails at 10 s, so its reload timer is pending when the units are
    // removed.
    Seconds(11, 0.5f);
    ASSERT_TRUE(ads.Unit("flaky")->IsFailed());
    ads.ShowAds("banner");
    Frame();
    ASSERT_TRUE(Shows("banner"));
    const std::size_t before = schedule.Count();  // the interstitial's count and the flaky reload
    bus.ExecuteEvent("RemoveADS");
    Frame();
    EXPECT_FALSE(Shows("banner"));
    // The same answer as for an unknown id: the units are gone, not just hidden.
    EXPECT_EQ(Code(ads.ShowAds("banner")), 1);
    EXPECT_EQ(Code(ads.ShowAds("interstitial")), 1);
    EXPECT_EQ(Code(ads.ShowAds("flaky")), 1);
    EXPECT_EQ(schedule.Count(), before - 2) << "no reload timer or per-frame entry outlives its unit";
    // Runs past 55 s, when "flaky" would have reloaded; a timer that still pointed at the removed
    // unit would go off in this stretch.
    Seconds(50, 0.5f);
    EXPECT_TRUE(ads.AdsIsReady("rewardedvideo"));
    EXPECT_EQ(Code(ads.ShowAds("rewardedvideo")), 4);
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();

    // A second start-up of the same run keeps them out.
    ads.Init(Units(), kTestAdsConfig, 1.f);
    // The removal is remembered outside the list of units, so a fresh list does not bring the
    // banner back.
    EXPECT_EQ(Code(ads.ShowAds("banner")), 1);
}

TEST_F(AdsManagerTest, TheRewardReachesTheBusOnTheMainThread) {
    Rewards rewards;
    rewards.Listen(bus);
    GVAdsManager& ads = *GVAdsManager::SP();
    ads.Init(Units(), kTestAdsConfig, 1.f);
    Frames(2);
    ASSERT_EQ(Code(ads.ShowAds("rewardedvideo")), 4);
    Frame();
    EXPECT_TRUE(native::GamePaused());
    // Lets the video play to its end; the frames after it deliver what its callbacks have queued.
    Seconds(3.1f);
    Frames(2);
    EXPECT_EQ(rewards.outcomes, std::vector<bool>{true});
    EXPECT_EQ(rewards.onMainThread, std::vector<bool>{true});
    Frames(2);
    EXPECT_TRUE(ads.AdsIsReady("rewardedvideo")) << "reloaded when it closed";

    // Only "complete", exactly, is a completed video.
    for (const char* type : {"Complete", "", "closed"}) {
        std::thread native([&] { ads.onAdRewarded("rewardedvideo", type, 1.f); });
        // Joining first makes sure that the call is queued before the frame that delivers it.
        native.join();
        Frame();
    }
    // The first entry is the video shown above. The other three calls still send an event each,
    // with false, so a listener also hears of a video that was not completed.
    EXPECT_EQ(rewards.outcomes, (std::vector<bool>{true, false, false, false}));
}

TEST_F(AdsManagerTest, ARewardQueuedBeforeAResetIsDropped) {
    Rewards rewards;
    rewards.Listen(bus);
    GVAdsManager::SP()->Init(Units(), kTestAdsConfig, 1.f);
    Frames(2);
    std::thread late([] { GVAdsManager::SP()->onAdRewarded("rewardedvideo", "complete", 1.f); });
    // The reward is now queued but not delivered, as no frame has run since. Reset must therefore
    // deal with a callback already on its way to the main thread.
    late.join();
    GVAdsManager::Reset();
    GVAdsManager::SP()->Init(Units(), kTestAdsConfig, 1.f);
    // Gives a reward left in the queue every chance to reach the new manager, whose run is
    // listening on the same bus.
    Frames(3);
    EXPECT_TRUE(rewards.outcomes.empty()) << "the reward belonged to the run before";
}

TEST_F(AdsManagerTest, TheRewardedVideoAsksPermissionThenReadiness) {
    struct Case {
        native::AdOutcome outcome;
        int code;
    };
    for (auto [outcome, code] : {Case{native::AdOutcome::NoPermission, 2}, Case{native::AdOutcome::NotReady, 3}}) {
        // Set before Init, so that the units are created and loaded under this outcome. Both
        // resets at the end of the round keep it from reaching the next one.
        native::Configure(native::Settings{outcome, true});
        GVAdsManager& ads = *GVAdsManager::SP();
        ads.Init(Units(), kTestAdsConfig, 1.f);
        Frames(2);
        EXPECT_EQ(Code(ads.ShowAds("rewardedvideo")), code) << native::AdOutcomeName(outcome);
        GVAdsManager::Reset();
        native::Reset();
    }
}

TEST_F(AdsManagerTest, CallbacksWithoutAListenerAreDroppedWithAWarning) {
    GVAdsManager& ads = *GVAdsManager::SP();
    ads.Init(Units(), kTestAdsConfig, 1.f);
    // The listener goes after Init has started the loads but before a frame delivers their
    // callbacks. Each of the four units then causes one warning.
    GVPluginSDKMgr::SetADSListener(nullptr);
    Frames(2);
    ASSERT_EQ(h.Log().Warnings().size(), 4u) << h.Log().Dump();
    EXPECT_NE(h.Log().Warnings()[0].find("onAdLoaded"), std::string::npos);
}

TEST_F(AdsManagerTest, AnSdkThatHandsBackNoWrapperLeavesHarmlessPlugins) {
    GVPluginSDKMgr::InitADS("not the configuration", 1.f);
    // The plugin object exists even though this configuration gave it no wrapper, so callers need
    // no check of their own before using it.
    GVADSPlugin& plugin = *GVPluginSDKMgr::GetGVADSPlugin();
    // Starting up may log the bad configuration; clearing here limits the last check to the calls
    // that follow, which must be silent.
    h.Log().Clear();
    plugin.Create("banner");
    plugin.LoadAds("banner");
    plugin.ShowAds("banner");
    plugin.ForceUpdatePosition("banner", 1, 2);
    EXPECT_FALSE(plugin.AdsIsReady("banner"));
    EXPECT_FALSE(plugin.IsPermission("banner"));
    Frames(2);
    EXPECT_FALSE(Shows("banner"));
    EXPECT_TRUE(h.Log().Lines().empty()) << h.Log().Dump();
}

TEST_F(AdsManagerTest, TheChannelNameIsAskedOnEveryRead) {
    rt::Device::SetChannel("taptap");
    EXPECT_EQ(GVPluginSDKMgr::ChannelName(), "taptap");
    // A name kept from the first read would still be "taptap" below.
    rt::Device::SetChannel("googleplay");
    EXPECT_EQ(GVPluginSDKMgr::ChannelName(), "googleplay");
}

}  // namespace
