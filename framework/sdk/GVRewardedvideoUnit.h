#pragma once
// The rewarded video: asks permission and readiness, reports its outcome on the bus with
// "RewardedVideoOverADS" (one bool: watched to completion).

#include "framework/sdk/GVAdsUnit.h"

class GVRewardedvideoUnit : public GVAdsUnit {
public:
    explicit GVRewardedvideoUnit(std::string adsID) : GVAdsUnit(std::move(adsID), true) {}
    GVAdsCode ShowAds() override;
    void onAdClosed() override;
    // True only for the type "complete", exactly.
    void onAdRewarded(const std::string& type) override;

private:
    void _rewardedVideoOver(bool complete);
};
