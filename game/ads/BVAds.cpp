/*
 * Hooks the advert and channel code into the runtime: resets that bring its statics back to the
 * state of a new run, its component types, and two checks for the content validator. No SDK is
 * started here.
 */
#include "game/ads/BVAds.h"

#include "game/ads/AdsUtils.h"
#include "game/ads/BVADSManager.h"
#include "game/ads/BVPluginSDKUtil.h"
#include "game/ads/ChannelInfoVo.h"
#include "game/ads/ChannelLink.h"
#include "game/ads/ChannelManager.h"
#include "game/ads/ChannelTable.h"
#include "runtime/content/Content.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/platform/Url.h"

void BVRegisterAds() {
    rt::RunState& run = rt::RunState::Get();
    run.AddReset("BVADSManager", &BVADSManager::Reset);
    run.AddReset("AdsUtils", &AdsUtils::Reset);
    run.AddReset("BVPluginSDKUtil", &BVPluginSDKUtil::Reset);
    run.AddReset("ChannelInfoVoCfgMgr", &ChannelInfoVoCfgMgr::ResetForTests);
    run.AddReset("ChannelManager", &ChannelManager::ResetForTests);
    run.AddReset("OpenedURLs", &rt::platform::ResetOpenedURLs);
    // Channel records name components by text, so ChannelManager can add RateOpenUrlScript only
    // once it is registered.
    BVRegisterChannelTypes(rt::TypeRegistry::Get());
    rt::Content::AddResourceValidator(&BVPluginSDKUtil::CheckConfigFile);
    rt::Content::SetTemplateValidator("ChannelAddresses", &ChannelCheckTemplate);
}
