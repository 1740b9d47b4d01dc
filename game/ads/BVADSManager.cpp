/*
 * Forwards advert calls to the one adapter the class owns and derives the advert ids from their
 * fixed names. Init and Reset decide whether an adapter is there, and each forwarding method tests
 * for it on every call, so callers need no check of their own and adverts may be switched on in
 * the middle of a run.
 */
#include "game/ads/BVADSManager.h"

void BVADSManager::Init(std::unique_ptr<IADSAdapter> adapter) { m_ADSAdapter = std::move(adapter); }

void BVADSManager::ShowBanner(const std::string& adsID) {
    if (m_ADSAdapter) m_ADSAdapter->ShowBanner(adsID);
}
void BVADSManager::ShowBanner(const std::string& adsID, rt::Vec2 pos, const rt::Camera* camera) {
    if (m_ADSAdapter) m_ADSAdapter->ShowBanner(adsID, pos, camera);
}
void BVADSManager::HideBanner(const std::string& adsID) {
    if (m_ADSAdapter) m_ADSAdapter->HideBanner(adsID);
}
void BVADSManager::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (m_ADSAdapter) m_ADSAdapter->ForceUpdatePosition(adsID, x, y);
}
void BVADSManager::PreLoadInterstitial() {
    if (m_ADSAdapter) m_ADSAdapter->PreLoadInterstitial();
}
void BVADSManager::PreLoadRewardedVideo() {
    if (m_ADSAdapter) m_ADSAdapter->PreLoadRewardedVideo();
}
int BVADSManager::ShowInterstitial() { return m_ADSAdapter ? m_ADSAdapter->ShowInterstitial() : 0; }
int BVADSManager::ShowRewardedVideo() { return m_ADSAdapter ? m_ADSAdapter->ShowRewardedVideo() : 0; }
bool BVADSManager::AdsIsPermission(const std::string& adsID) { return m_ADSAdapter && m_ADSAdapter->AdsIsPermission(adsID); }
bool BVADSManager::AdsIsReady(const std::string& adsID) { return m_ADSAdapter && m_ADSAdapter->AdsIsReady(adsID); }

// Builds from the constant names, not from the current ids, so repeated calls do not pile up
// suffixes: "-zh" gives "banner-zh" however often it is passed, and "" gives "banner" again.
void BVADSManager::SetIds(const std::string& suffix) {
    BannerAdsID = BannerAdsName + suffix;
    RectAdsID = RectAdsName + suffix;
    InterstitialAdsID = InterstitialAdsName + suffix;
    RewardedvideoAdsID = RewardedvideoAdsName + suffix;
}

void BVADSManager::Reset() {
    m_ADSAdapter.reset();
    SetIds("");
}
