/*
 * Starts the native SDKs from enciphered resources. Init stores the key first, because each
 * LoadConfig deciphers with it; the other SDKs and analytics start at once, while a waiting
 * routine brings up the ads adapter later. CheckConfigFile stands apart from this start-up and
 * takes its key from the application settings.
 */
#include "game/ads/BVPluginSDKUtil.h"

#include "framework/core/GVDirector.h"
#include "framework/persistence/GVEncrypt.h"
#include "framework/sdk/GVPluginSDKMgr.h"
#include "game/ads/BVADSManager.h"
#include "game/ads/GVAdsToBVAdsAdpater.h"
#include "runtime/content/ApplicationSettings.h"
#include "runtime/content/Resources.h"
#include "runtime/platform/Java.h"

#include <nlohmann/json.hpp>
#include "runtime/core/Device.h"
#include "runtime/core/Log.h"

void BVPluginSDKUtil::Init(const std::string& key) {
    m_Key.assign(key.begin(), key.end());
    // A program without the native SDK (a desktop tool, a test of the game alone) starts without
    // adverts, analytics or other SDKs, as if their configurations were missing.
    if (!rt::platform::Java::HasClass(GVPluginSDKMgr::JavaClassNames[1])) {
        rt::Log::Info("No native plugin SDK: adverts, analytics and other SDKs are off");
        return;
    }
    // The plugin manager is initialised before it is handed any configuration.
    GVPluginSDKMgr::Init();
    if (auto other = LoadConfig(OtherSDKCfg)) {
        GVPluginSDKMgr::InitOtherSDK(*other);
        // The back button hands leaving the game to the native side.
        GVDirector::EscapeButtonMethod.Add(EscapeButtonHandle(&GVPluginSDKMgr::ExiteGame));
    }
    if (auto analytics = LoadConfig(AnalyticsCfg)) GVPluginSDKMgr::InitAnalysis(*analytics);
    // The routine runs on the director; without one it never starts, and BVADSManager keeps
    // answering as it does with no adapter.
    if (GVDirector* director = GVDirector::SP()) director->StartWaitingRoutine(delayInitADS(), "delayInitADS");
}

// A missing resource and a failed decipher both come back as nullopt, so callers treat them alike;
// only the second is logged.
std::optional<std::string> BVPluginSDKUtil::LoadConfig(std::string_view resource) {
    auto bytes = rt::Resources::LoadBytes(resource);
    if (!bytes) return std::nullopt;
    auto text = GVEncrypt::DecryptToString(
        GVEncrypt::ByteView(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), GVEncrypt::ByteView(m_Key));
    if (!text) {
        rt::Log::Errorf("SDK configuration \"{}\" does not decipher with the configuration key; left out", resource);
        return std::nullopt;
    }
    return text;
}

rt::Routine BVPluginSDKUtil::delayInitADS() {
    co_await rt::WaitSeconds{0.1f};
    // Read only after the wait, so m_Key must still hold the key by then; a Reset in between
    // leaves it empty.
    auto config = LoadConfig(ADSCfg);
    if (!config) co_return;
    auto adapter = std::make_unique<GVAdsToBVAdsAdpater>();
    // The adapter gets the inverse of the UI scale: a scale of 2 is passed on as 0.5. Without a
    // director the factor is 1.
    const float uiScale = GVDirector::SP() ? GVDirector::SP()->UIScale() : 1.f;
    adapter->Init(*config, 1.f / uiScale, rt::Device::Platform() != "Android");
    // Handed over only after its own Init, so callers of BVADSManager never meet a half-prepared
    // adapter.
    BVADSManager::Init(std::move(adapter));
}

void BVPluginSDKUtil::CheckConfigFile(std::string_view path, const std::filesystem::path& file, std::vector<std::string>& errors) {
    // Resources other than the three configurations pass without an error.
    if (path != OtherSDKCfg && path != AnalyticsCfg && path != ADSCfg) return;
    const std::string shown = "Resources/" + std::string(path) + file.extension().string();
    auto bytes = rt::Resources::ReadFile(file);
    // The key comes from the settings instead of m_Key, so the check works without Init having
    // run.
    const std::string key = rt::ApplicationSettings::SdkConfigKey();
    auto text = bytes ? GVEncrypt::DecryptToString(GVEncrypt::ByteView(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                                                       bytes->size()),
                                                   std::string_view(key))
                      : std::nullopt;
    // A file that cannot be read also has no text here and is reported with the same message as
    // one that does not decipher.
    if (!text)
        errors.push_back(shown + ": (file): -: does not decipher with the SDK configuration key");
    else if (!nlohmann::json::accept(*text))
        errors.push_back(shown + ": (file): -: deciphers to no JSON");
}
