#pragma once
// The game's adapter behind the ads facade: builds the game's four advert units and drives the
// framework's advert manager. Until Init has run, shows and positions do nothing, questions
// answer false and show requests return 5 (Error).

#include "game/ads/IADSAdapter.h"

#include <memory>
#include <string>
#include <vector>

class GVAdsUnit;

class GVAdsToBVAdsAdpater : public IADSAdapter {
public:
    // A second call changes nothing. isZhAds: the Chinese advert set ("-zh" ids) is used when
    // the device language is Simplified Chinese.
    void Init(const std::string& adsConfig, float scaleFactor, bool isZhAds);
    bool IsInit() const { return m_Init; }

    void ShowBanner(const std::string& adsID) override;
    void ShowBanner(const std::string& adsID, rt::Vec2 pos, const rt::Camera* camera) override;
    void HideBanner(const std::string& adsID) override;
    void ForceUpdatePosition(const std::string& adsID, int x, int y) override;
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    int ShowInterstitial() override;
    int ShowRewardedVideo() override;
    bool AdsIsPermission(const std::string& adsID) override;
    bool AdsIsReady(const std::string& adsID) override;

    // Banner, rectangle, interstitial (no automatic showing, 180 s apart), rewarded video; each
    // reloads 45 s after a failed load. Sets the facade's ids first.
    static std::vector<std::unique_ptr<GVAdsUnit>> createGVAdsUnit(bool isZhAds);

private:
    bool m_Init = false;
};
