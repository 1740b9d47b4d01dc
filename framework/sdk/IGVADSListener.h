/*
 * Decouples the Java proxy from the advert manager: callbacks arrive through the raw pointer held
 * by GVPluginSDKMgr, on the native caller's thread, with adsID selecting the unit.
 */
#pragma once
// Receiver of the native advert callbacks (the advert manager).

#include <string>

class IGVADSListener {
public:
    virtual ~IGVADSListener() = default;
    virtual void onAdLoaded(const std::string& adsID) = 0;
    virtual void onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) = 0;
    virtual void onAdStarted(const std::string& adsID) = 0;
    virtual void onAdOpened(const std::string& adsID) = 0;
    virtual void onAdClosed(const std::string& adsID) = 0;
    virtual void onAdLeftApplication(const std::string& adsID) = 0;
    // Unlike the others, GVAdsManager accepts this from any thread; the rewarded unit counts only
    // the exact type "complete".
    virtual void onAdRewarded(const std::string& adsID, const std::string& type, float amount) = 0;
    virtual void onAdCompleted(const std::string& adsID) = 0;
};
