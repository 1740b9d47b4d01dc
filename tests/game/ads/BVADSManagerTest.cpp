// The ads facade: harmless without an adapter, a pass-through with one.

#include "game/ads/BVADSManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records each call and answers with fixed values.
class RecordingAdapter : public IADSAdapter {
public:
    // The facade takes ownership of the adapter, so the calls go into a list the test keeps and
    // can still read after the adapter is replaced. The list has to outlive every call made
    // through the adapter.
    explicit RecordingAdapter(std::vector<std::string>& calls, int code = 4) : m_calls(calls), m_code(code) {}
    void ShowBanner(const std::string& id) override { m_calls.push_back("ShowBanner " + id); }
    void ShowBanner(const std::string& id, rt::Vec2 pos, const rt::Camera*) override {
        // The position is cut to whole numbers and the camera is not recorded, so {12, 34} gives
        // "ShowBanner rect at 12,34".
        m_calls.push_back("ShowBanner " + id + " at " + std::to_string(int(pos.x)) + "," + std::to_string(int(pos.y)));
    }
    void HideBanner(const std::string& id) override { m_calls.push_back("HideBanner " + id); }
    void ForceUpdatePosition(const std::string& id, int x, int y) override {
        m_calls.push_back("Position " + id + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void PreLoadInterstitial() override { m_calls.push_back("PreLoadInterstitial"); }
    void PreLoadRewardedVideo() override { m_calls.push_back("PreLoadRewardedVideo"); }
    // The two shows add nothing to the list and are checked by their answers. The rewarded video
    // answers one more than the interstitial, so a mix-up of the two would show.
    int ShowInterstitial() override { return m_code; }
    int ShowRewardedVideo() override { return m_code + 1; }
    // Permission and readiness say yes to different ids, so a facade that crossed the two
    // questions would fail.
    bool AdsIsPermission(const std::string& id) override { return id == "rewardedvideo"; }
    bool AdsIsReady(const std::string& id) override { return id == "banner"; }

private:
    std::vector<std::string>& m_calls;
    int m_code;
};

// The facade's state is static and outlives a test, so it is reset on both sides of each one.
class BVADSManagerTest : public ::testing::Test {
protected:
    void SetUp() override { BVADSManager::Reset(); }
    void TearDown() override { BVADSManager::Reset(); }
    // Makes the six calls that return nothing; those with an answer are checked in the tests
    // themselves.
    static void CallEverything() {
        BVADSManager::ShowBanner(BVADSManager::BannerAdsID);
        BVADSManager::ShowBanner(BVADSManager::RectAdsID, {12, 34}, nullptr);
        BVADSManager::HideBanner(BVADSManager::BannerAdsID);
        BVADSManager::ForceUpdatePosition(BVADSManager::RectAdsID, 5, 6);
        BVADSManager::PreLoadInterstitial();
        BVADSManager::PreLoadRewardedVideo();
    }
};

TEST_F(BVADSManagerTest, WithoutAnAdapterEveryCallIsHarmless) {
    CallEverything();
    EXPECT_EQ(BVADSManager::ShowInterstitial(), 0);
    EXPECT_EQ(BVADSManager::ShowRewardedVideo(), 0);
    EXPECT_FALSE(BVADSManager::AdsIsPermission(BVADSManager::RewardedvideoAdsID));
    EXPECT_FALSE(BVADSManager::AdsIsReady(BVADSManager::BannerAdsID));

    // Removing the adapter brings that state back.
    std::vector<std::string> calls;
    BVADSManager::Init(std::make_unique<RecordingAdapter>(calls));
    BVADSManager::Init(nullptr);
    CallEverything();
    // The list was empty before and stays empty, so the removed adapter heard none of the six
    // calls.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(BVADSManager::ShowInterstitial(), 0);
}

TEST_F(BVADSManagerTest, ForwardsToTheLastInstalledAdapter) {
    std::vector<std::string> first, second;
    BVADSManager::Init(std::make_unique<RecordingAdapter>(first, 1));
    // The first adapter would answer 1 and 2, the second 3 and 4, so the numbers below also tell
    // which one was asked.
    BVADSManager::Init(std::make_unique<RecordingAdapter>(second, 3));
    CallEverything();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::string>{"ShowBanner banner", "ShowBanner rect at 12,34", "HideBanner banner",
                                                "Position rect 5,6", "PreLoadInterstitial", "PreLoadRewardedVideo"}));
    EXPECT_EQ(BVADSManager::ShowInterstitial(), 3);
    EXPECT_EQ(BVADSManager::ShowRewardedVideo(), 4);
    EXPECT_TRUE(BVADSManager::AdsIsPermission("rewardedvideo"));
    EXPECT_FALSE(BVADSManager::AdsIsPermission("banner"));
    EXPECT_TRUE(BVADSManager::AdsIsReady("banner"));
}

TEST_F(BVADSManagerTest, ResetRestoresTheIdsOfANewRun) {
    // The ids are writable statics, and the game's adapter adds this same ending for some players.
    // Without the reset the change would reach the next run.
    BVADSManager::BannerAdsID += "-zh";
    BVADSManager::Reset();
    EXPECT_EQ(BVADSManager::BannerAdsID, "banner");
    EXPECT_EQ(BVADSManager::RectAdsID, "rect");
    EXPECT_EQ(BVADSManager::InterstitialAdsID, "interstitial");
    EXPECT_EQ(BVADSManager::RewardedvideoAdsID, "rewardedvideo");
    // This one is a plain character pointer, so the text is compared rather than the address.
    EXPECT_STREQ(BVADSManager::RewardedVideoOver_ADS, "RewardedVideoOverADS");
}

}  // namespace
