#pragma once
// What stands behind the ads facade: the game's advert machinery, installed at start-up.

#include "runtime/core/Math.h"

#include <string>

namespace rt {
class Camera;
}

class IADSAdapter {
public:
    virtual ~IADSAdapter() = default;

    virtual void ShowBanner(const std::string& adsID) = 0;
    // pos is a world position seen by camera (null: pos is already in screen pixels).
    virtual void ShowBanner(const std::string& adsID, rt::Vec2 pos, const rt::Camera* camera) = 0;
    virtual void HideBanner(const std::string& adsID) = 0;
    virtual void ForceUpdatePosition(const std::string& adsID, int x, int y) = 0;
    virtual void PreLoadInterstitial() = 0;
    virtual void PreLoadRewardedVideo() = 0;
    // Result codes have the values of GVAdsCode.
    virtual int ShowInterstitial() = 0;
    virtual int ShowRewardedVideo() = 0;
    virtual bool AdsIsPermission(const std::string& adsID) = 0;
    virtual bool AdsIsReady(const std::string& adsID) = 0;
};
