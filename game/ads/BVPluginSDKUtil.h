#pragma once
// The start-up of the native side: the three enciphered SDK configurations are deciphered with
// the configuration key and handed to the plugin manager; the ads adapter is installed 0.1 s
// later. A configuration that is missing switches its part off silently; one that does not
// decipher is logged (one error line naming it) and then treated as missing.

#include "runtime/core/Routine.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BVPluginSDKUtil {
public:
    static constexpr const char* OtherSDKCfg = "GVOtherSDKCfg";
    static constexpr const char* AnalyticsCfg = "GVAnalyticsCfg";
    static constexpr const char* ADSCfg = "GVADSCfg";

    static inline std::vector<std::uint8_t> m_Key;

    // Once, first of the game layer's start-up. The key is never logged.
    static void Init(const std::string& key);
    // The deciphered text of an SDK configuration resource; nothing when it is missing or does
    // not decipher (then with one error line naming it).
    static std::optional<std::string> LoadConfig(std::string_view resource);

    static void Reset() { m_Key.clear(); }

    // The content validator's check of the three resources: each present one must decipher,
    // with the key of the application settings, to JSON.
    static void CheckConfigFile(std::string_view path, const std::filesystem::path& file, std::vector<std::string>& errors);

private:
    static rt::Routine delayInitADS();
};
