/*
 * Builds the game's advert units, hands them to GVAdsManager once, and from then on forwards the
 * facade's calls to that manager. m_Init guards each forwarded call, so the manager is not reached
 * through this adapter before Init.
 */
#include "game/ads/GVAdsToBVAdsAdpater.h"

#include "framework/sdk/GVAdsManager.h"
#include "framework/sdk/GVInterstitialUnit.h"
#include "framework/sdk/GVRewardedvideoUnit.h"
#include "game/ads/BVADSManager.h"
#include "game/data/BVLanguage.h"

namespace {
constexpr int kError = int(GVAdsCode::Error);
}

// Both conditions must hold for the "-zh" suffix: isZhAds with the language "en" still gives an
// empty one. SetIds has to come before the units, since they are built from the ids it sets.
std::vector<std::unique_ptr<GVAdsUnit>> GVAdsToBVAdsAdpater::createGVAdsUnit(bool isZhAds) {
    // From the names each time, so a second start never stacks the suffix.
    BVADSManager::SetIds(isZhAds && BVSystemLanguage() == "zh-cn" ? "-zh" : "");
    std::vector<std::unique_ptr<GVAdsUnit>> list;
    list.push_back(std::make_unique<GVBannerUnit>(BVADSManager::BannerAdsID));
    list.push_back(std::make_unique<GVBannerUnit>(BVADSManager::RectAdsID));
    auto interstitial = std::make_unique<GVInterstitialUnit>(BVADSManager::InterstitialAdsID);
    // Set up before the move, after which the local pointer is empty and the list holds the unit
    // as a plain GVAdsUnit.
    interstitial->Init(false, 180.f);
    list.push_back(std::move(interstitial));
    list.push_back(std::make_unique<GVRewardedvideoUnit>(BVADSManager::RewardedvideoAdsID));
    for (auto& unit : list) unit->SetReLoadTime(45.f);
    return list;
}

void GVAdsToBVAdsAdpater::Init(const std::string& adsConfig, float scaleFactor, bool isZhAds) {
    if (m_Init) return;
    // The list is passed on as a temporary, so this adapter keeps no units. The flag is set only
    // after the manager's Init has returned.
    GVAdsManager::SP()->Init(createGVAdsUnit(isZhAds), adsConfig, scaleFactor);
    m_Init = true;
}

void GVAdsToBVAdsAdpater::ShowBanner(const std::string& adsID) {
    if (m_Init) GVAdsManager::SP()->ShowAds(adsID);
}
void GVAdsToBVAdsAdpater::ShowBanner(const std::string& adsID, rt::Vec2 pos, const rt::Camera* camera) {
    if (m_Init) GVAdsManager::SP()->ShowAds(adsID, pos, camera);
}
void GVAdsToBVAdsAdpater::HideBanner(const std::string& adsID) {
    if (m_Init) GVAdsManager::SP()->HideAds(adsID);
}
void GVAdsToBVAdsAdpater::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (m_Init) GVAdsManager::SP()->ForceUpdatePosition(adsID, x, y);
}
// The manager's result is cast to int because IADSAdapter carries plain codes.
int GVAdsToBVAdsAdpater::ShowInterstitial() {
    return m_Init ? int(GVAdsManager::SP()->ShowAds(BVADSManager::InterstitialAdsID)) : kError;
}
int GVAdsToBVAdsAdpater::ShowRewardedVideo() {
    return m_Init ? int(GVAdsManager::SP()->ShowAds(BVADSManager::RewardedvideoAdsID)) : kError;
}
bool GVAdsToBVAdsAdpater::AdsIsPermission(const std::string& adsID) {
    return m_Init && GVAdsManager::SP()->AdsIsPermission(adsID);
}
bool GVAdsToBVAdsAdpater::AdsIsReady(const std::string& adsID) { return m_Init && GVAdsManager::SP()->AdsIsReady(adsID); }
