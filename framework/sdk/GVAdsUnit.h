#pragma once
// One advert of the advert manager, by id, with its kind's policy. A unit whose load fails
// retries on a repeating scheduler timer until a load succeeds.
//
// A unit is an rt::Object, so that its scheduler registrations are never called once it is
// freed; it also takes them out itself when the manager removes it.

#include "framework/sdk/GVADSPlugin.h"
#include "framework/sdk/GVAdsCode.h"
#include "runtime/core/Object.h"

#include <memory>
#include <string>

class GVAdsUnit : public rt::Object {
public:
    GVAdsUnit(std::string adsID, bool isRewardedVideoAds);
    ~GVAdsUnit() override;

    virtual GVAdsCode ShowAds();
    virtual void HideAds();
    virtual bool AdsIsReady();
    virtual void ForceUpdatePosition(int x, int y);
    virtual void Destory();
    virtual bool IsPermission();
    virtual void onAdLoaded();
    virtual void onAdFailedToLoad();
    virtual void onAdOpened() {}
    virtual void onAdClosed() {}
    virtual void onAdLeftApplication() {}
    virtual void onAdStarted() {}
    virtual void onAdRewarded(const std::string& type) { (void)type; }
    virtual void onAdCompleted() {}

    // Takes the advert plugin of GVPluginSDKMgr and creates the advert.
    void Create();
    void Load();
    void SetReLoadTime(float time) { m_ReLoadTime = time; }
    // Takes the unit's reload timer and per-frame entries out of the scheduler.
    void RemoveSchedules();

    const std::string& AdsID() const { return m_AdsID; }
    bool IsRewardedVideoAds() const { return m_IsRewardedVideoAds; }
    bool IsFailed() const { return m_IsFailed; }
    float ReLoadTime() const { return m_ReLoadTime; }

protected:
    GVADSPlugin* Plugin() const { return m_GVADSPlugin.get(); }

    std::string m_AdsID;
    bool m_IsRewardedVideoAds;
    std::shared_ptr<GVADSPlugin> m_GVADSPlugin;
    float m_ReLoadTime = 45.f;
    bool m_IsFailed = false;

private:
    void _reload(float dlt);
};

// Banners and the rectangle advert: shown on request, without asking readiness or permission.
class GVBannerUnit : public GVAdsUnit {
public:
    explicit GVBannerUnit(std::string adsID) : GVAdsUnit(std::move(adsID), false) {}
    GVAdsCode ShowAds() override;
};
