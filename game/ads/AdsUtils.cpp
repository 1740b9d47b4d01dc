/*
 * Carries one rewarded-video request from the asking code to its reward callback. Permission is
 * asked before readiness, and either refusal ends in a dialog with nothing stored. Otherwise the
 * handler is kept, the end-of-video event is subscribed and the video starts; the event then ends
 * the subscription and hands the result to the handler.
 */
#include "game/ads/AdsUtils.h"

#include "framework/core/GVEventManager.h"
#include "framework/input/GVDialogManager.h"
#include "game/ads/BVADSManager.h"
#include "game/data/BVLanguage.h"

AdsUtils::~AdsUtils() {
    if (GVEventManager* bus = GVEventManager::SP()) bus->RemoveAllEvent(this);
}

void AdsUtils::Init() {
    if (m_IsInit) return;
    m_IsInit = true;
    if (BVSystemLanguage() == "zh-cn") {
        m_NoPermission = "没有权限，无法获得广告!";
        m_NoReady = "视频广告未填充!";
        m_CloseBtn = "关闭";
    } else {
        m_NoPermission = "No Permission!";
        m_NoReady = "No RewardedVideo!";
        m_CloseBtn = "close";
    }
}

void AdsUtils::ShowRewardedVideo(AdsRewardHandler handler) {
    Init();
    if (!BVADSManager::AdsIsPermission(BVADSManager::RewardedvideoAdsID)) {
        GVDialogManager::SP()->ShowDialogClose("", m_NoPermission, m_CloseBtn, nullptr);
        return;
    }
    if (!BVADSManager::AdsIsReady(BVADSManager::RewardedvideoAdsID)) {
        GVDialogManager::SP()->ShowDialogClose("", m_NoReady, m_CloseBtn, nullptr);
        return;
    }
    // Handler and subscription are in place before the video starts, so even an end reported
    // during the call below finds them.
    m_Handler = handler;
    if (GVEventManager* bus = GVEventManager::SP())
        bus->AddEvent(
            BVADSManager::RewardedVideoOver_ADS,
            [this](std::string_view tag, const rt::Args& args) { OnRewardedVideoOver(tag, args); }, this);
    BVADSManager::ShowRewardedVideo();
}

void AdsUtils::OnRewardedVideoOver(std::string_view tag, const rt::Args& args) {
    if (GVEventManager* bus = GVEventManager::SP()) bus->RemoveEvent(tag, this);
    const bool complete = !args.empty() && args[0].AsBool();
    AdsRewardHandler handler = m_Handler;
    // Emptied before the call, so a handler that asks for another video from inside keeps its new
    // request.
    m_Handler = {};
    if (!handler.IsAlive()) return;
    handler(tag, rt::Args{complete});
}
