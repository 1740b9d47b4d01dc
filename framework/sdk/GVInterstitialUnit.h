#pragma once
// The interstitial, rate-limited by a timer: counting, due, shown (counting again from 0).

#include "framework/sdk/GVAdsUnit.h"

class GVInterstitialUnit : public GVAdsUnit {
public:
    explicit GVInterstitialUnit(std::string adsID) : GVAdsUnit(std::move(adsID), false) {}

    // time > 0 starts the per-frame count toward the full time.
    void Init(bool autoShow, float time);
    GVAdsCode ShowAds() override;
    void onAdClosed() override;

    bool Timing() const { return m_Timing; }
    bool TimeFull() const { return m_TimeFull; }
    float CurTime() const { return m_CurTime; }

private:
    void _interstitialTime(float dlt);
    GVAdsCode _showInterstitial();

    bool m_TimeFullAuto = false;
    float m_FullTime = 0;
    bool m_Timing = false;
    float m_CurTime = 0;
    bool m_TimeFull = false;
};
