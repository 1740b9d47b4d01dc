/*
 * Forwards unit operations to the advert plugin under the unit's id and adds the showing policy of
 * each kind. Create has to come first, since without a plugin the calls do nothing or answer
 * false. A failed load starts a reload timer that a successful load removes. Interstitials are
 * also paced by a per-frame clock, whose state is shared between _interstitialTime and ShowAds.
 */
#include "framework/sdk/GVAdsUnit.h"

#include "framework/core/GVEventManager.h"
#include "framework/core/GVSchedule.h"
#include "framework/sdk/GVInterstitialUnit.h"
#include "framework/sdk/GVPluginSDKMgr.h"
#include "framework/sdk/GVRewardedvideoUnit.h"

GVAdsUnit::GVAdsUnit(std::string adsID, bool isRewardedVideoAds)
    : m_AdsID(std::move(adsID)), m_IsRewardedVideoAds(isRewardedVideoAds) {}

// Covers units freed without a RemoveSchedules call from the manager, as when Reset deletes it.
GVAdsUnit::~GVAdsUnit() { RemoveSchedules(); }

void GVAdsUnit::RemoveSchedules() {
    if (GVSchedule* s = GVSchedule::SP()) s->RemoveAllSchedule(this);
}

GVAdsCode GVAdsUnit::ShowAds() { return GVAdsCode::None; }
void GVAdsUnit::HideAds() {
    if (Plugin()) Plugin()->HideAds(m_AdsID);
}
bool GVAdsUnit::AdsIsReady() { return Plugin() && Plugin()->AdsIsReady(m_AdsID); }
void GVAdsUnit::ForceUpdatePosition(int x, int y) {
    if (Plugin()) Plugin()->ForceUpdatePosition(m_AdsID, x, y);
}
void GVAdsUnit::Destory() {
    if (Plugin()) Plugin()->Destory(m_AdsID);
}
bool GVAdsUnit::IsPermission() { return Plugin() && Plugin()->IsPermission(m_AdsID); }

void GVAdsUnit::onAdLoaded() {
    m_IsFailed = false;
    // Target and handler must match those given in onAdFailedToLoad, or the timer would not be
    // found and would go on reloading.
    if (GVSchedule* s = GVSchedule::SP()) s->RemoveSchedule(GVLoopHandler::Bind<&GVAdsUnit::_reload>(this), this);
}

// m_ReLoadTime is read here, so a new SetReLoadTime value counts from the next failure.
void GVAdsUnit::onAdFailedToLoad() {
    m_IsFailed = true;
    // Adding the same (target, handler) again restarts the one timer.
    if (GVSchedule* s = GVSchedule::SP())
        s->AddScheduleTimer(GVLoopHandler::Bind<&GVAdsUnit::_reload>(this), this, m_ReLoadTime, 0.f, -1,
                            GVSchedule::DEFAULT_TIMER_PRIORITY, false);
}

void GVAdsUnit::Create() {
    m_GVADSPlugin = GVPluginSDKMgr::GetGVADSPlugin();
    if (Plugin()) Plugin()->Create(m_AdsID);
}

void GVAdsUnit::Load() {
    if (Plugin()) Plugin()->LoadAds(m_AdsID);
}

void GVAdsUnit::_reload(float) { Load(); }

GVAdsCode GVBannerUnit::ShowAds() {
    if (Plugin()) Plugin()->ShowAds(m_AdsID);
    return GVAdsCode::None;
}

// ---- interstitial

void GVInterstitialUnit::Init(bool autoShow, float time) {
    m_FullTime = time;
    m_TimeFullAuto = autoShow;
    // With a time of 0 or less no clock runs, and a unit without autoShow tries to show at each
    // ShowAds call.
    if (time > 0) {
        m_Timing = true;
        if (GVSchedule* s = GVSchedule::SP())
            s->AddScheduleEntry(GVLoopHandler::Bind<&GVInterstitialUnit::_interstitialTime>(this), this, false);
    }
}

void GVInterstitialUnit::_interstitialTime(float dlt) {
    if (!m_Timing) return;
    m_CurTime += dlt;
    if (m_CurTime < m_FullTime) return;
    // With a time of 30, manual mode stops the clock once 30 seconds have added up and sets
    // m_TimeFull; counting resumes only after a successful ShowAds. Automatic mode leaves
    // m_CurTime at 30 or more until a show succeeds.
    if (!m_TimeFullAuto) {
        m_Timing = false;
        m_TimeFull = true;
        m_CurTime = 0;
        return;
    }
    // Automatic showing tries every frame until a show succeeds; not while the load failed.
    if (m_IsFailed) return;
    if (_showInterstitial() == GVAdsCode::OK) m_CurTime = 0;
}

GVAdsCode GVInterstitialUnit::ShowAds() {
    if (m_TimeFullAuto) return GVAdsCode::None;
    if (m_FullTime <= 0) return _showInterstitial();
    if (!m_TimeFull) return GVAdsCode::None;
    const GVAdsCode code = _showInterstitial();
    // After NoReady m_TimeFull stays set, so the next call tries again without another wait.
    if (code == GVAdsCode::OK) {
        m_Timing = true;
        m_TimeFull = false;
    }
    return code;
}

GVAdsCode GVInterstitialUnit::_showInterstitial() {
    if (!AdsIsReady()) return GVAdsCode::NoReady;
    // Needs no null test, as AdsIsReady is false without a plugin.
    Plugin()->ShowAds(m_AdsID);
    return GVAdsCode::OK;
}

// Loads the next advert at once, so that it can be ready when the clock is next full.
void GVInterstitialUnit::onAdClosed() { Load(); }

// ---- rewarded video

GVAdsCode GVRewardedvideoUnit::ShowAds() {
    // Asked first, so a denied advert reports NoPermission even when none is loaded.
    if (!IsPermission()) return GVAdsCode::NoPermission;
    if (!AdsIsReady()) return GVAdsCode::NoReady;
    Plugin()->ShowAds(m_AdsID);
    return GVAdsCode::OK;
}

void GVRewardedvideoUnit::onAdClosed() { Load(); }

// Any type other than exactly "complete" still sends the event, with false.
void GVRewardedvideoUnit::onAdRewarded(const std::string& type) { _rewardedVideoOver(type == "complete"); }

void GVRewardedvideoUnit::_rewardedVideoOver(bool complete) {
    // The event carries the flag but no advert id. Its name must stay equal to
    // GVAdsManager::RewardedVideoOver_ADS.
    if (GVEventManager* bus = GVEventManager::SP()) bus->ExecuteEvent("RewardedVideoOverADS", rt::Args{complete});
}
