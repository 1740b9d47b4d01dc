#pragma once
// The game's only door to adverts. Every call goes to the installed adapter; without one (before
// the SDK start-up has run, or for good when the build has no advert configuration) every call
// is harmless: nothing happens, questions answer false, show requests return 0.
//
// Callers read the ids from these fields, never from literals: the SDK start-up may give them the
// Chinese advert set's "-zh" suffix. Main thread only.

#include "game/ads/IADSAdapter.h"

#include <memory>
#include <string>

class BVADSManager {
public:
    static constexpr const char* RewardedVideoOver_ADS = "RewardedVideoOverADS";
    // The ids as the build names them; the fields below may carry the "-zh" suffix.
    static constexpr const char* BannerAdsName = "banner";
    static constexpr const char* RectAdsName = "rect";
    static constexpr const char* InterstitialAdsName = "interstitial";
    static constexpr const char* RewardedvideoAdsName = "rewardedvideo";
    static inline std::string BannerAdsID = BannerAdsName;
    static inline std::string RectAdsID = RectAdsName;
    static inline std::string InterstitialAdsID = InterstitialAdsName;
    static inline std::string RewardedvideoAdsID = RewardedvideoAdsName;

    // Installs the adapter, which the facade then owns; an earlier one is dropped. Null removes it.
    static void Init(std::unique_ptr<IADSAdapter> adapter);
    static IADSAdapter* Adapter() { return m_ADSAdapter.get(); }

    static void ShowBanner(const std::string& adsID);
    static void ShowBanner(const std::string& adsID, rt::Vec2 pos, const rt::Camera* camera);
    static void HideBanner(const std::string& adsID);
    static void ForceUpdatePosition(const std::string& adsID, int x, int y);
    static void PreLoadInterstitial();
    static void PreLoadRewardedVideo();
    static int ShowInterstitial();
    static int ShowRewardedVideo();
    static bool AdsIsPermission(const std::string& adsID);
    static bool AdsIsReady(const std::string& adsID);

    // The ids from the names, with the suffix or without.
    static void SetIds(const std::string& suffix);
    // The ids as they are before any suffix, and no adapter: the state of a new run.
    static void Reset();

private:
    static inline std::unique_ptr<IADSAdapter> m_ADSAdapter;
};
