#include "game/ads/BVAds.h"

#include "game/ads/AdsUtils.h"
#include "game/ads/BVADSManager.h"
#include "game/ads/BVPluginSDKUtil.h"
#include "runtime/content/Content.h"
#include "runtime/core/RunState.h"

void BVRegisterAds() {
    rt::RunState& run = rt::RunState::Get();
    run.AddReset("BVADSManager", &BVADSManager::Reset);
    run.AddReset("AdsUtils", &AdsUtils::Reset);
    run.AddReset("BVPluginSDKUtil", &BVPluginSDKUtil::Reset);
    rt::Content::AddResourceValidator(&BVPluginSDKUtil::CheckConfigFile);
}
