#pragma once
// The framework's advert layer: one unit per advert id, created and loaded through the advert
// plugin; the native callbacks reach the unit of their id.
//
// Threads: the seven direct callbacks must arrive on the main thread (asserted in debug builds);
// onAdRewarded may come from any thread and is handed to the main thread through Loom.

#include "framework/sdk/GVAdsCode.h"
#include "framework/sdk/GVAdsUnit.h"
#include "framework/sdk/IGVADSListener.h"
#include "runtime/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace rt {
class Camera;
}

class GVAdsManager : public IGVADSListener {
public:
    static constexpr const char* Remove_ADS = "RemoveADS";
    static constexpr const char* RewardedVideoOver_ADS = "RewardedVideoOverADS";

    // Created on first use, on the main thread; subscribes to "RemoveADS".
    static GVAdsManager* SP();
    // Drops the instance and its units (the run state's reset).
    static void Reset();

    // Starts the native advert side and creates and loads the listed units, in list order (after
    // "RemoveADS" only the rewarded ones).
    void Init(std::vector<std::unique_ptr<GVAdsUnit>> list, const std::string& adsConfig, float scaleFactor);

    GVAdsCode ShowAds(const std::string& adsID);
    // At a world position seen by camera (null: pos is in screen pixels).
    GVAdsCode ShowAds(const std::string& adsID, rt::Vec2 pos, const rt::Camera* camera);
    void HideAds(const std::string& adsID);
    void ForceUpdatePosition(const std::string& adsID, int x, int y);
    bool AdsIsReady(const std::string& adsID);
    bool AdsIsPermission(const std::string& adsID);
    void Empty() {}

    void onAdLoaded(const std::string& adsID) override;
    void onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) override;
    void onAdStarted(const std::string& adsID) override;
    void onAdOpened(const std::string& adsID) override;
    void onAdClosed(const std::string& adsID) override;
    void onAdLeftApplication(const std::string& adsID) override;
    void onAdRewarded(const std::string& adsID, const std::string& type, float amount) override;
    void onAdCompleted(const std::string& adsID) override;

    GVAdsUnit* Unit(const std::string& adsID) const;
    bool RemoveAds() const { return m_removeAds; }

    ~GVAdsManager() override;

private:
    GVAdsManager();
    void _onRemoveADS();
    void CheckMainThread(const char* callback) const;

    std::map<std::string, std::unique_ptr<GVAdsUnit>, std::less<>> m_ADSUnits;
    bool m_removeAds = false;
    std::thread::id m_mainThread;
};
