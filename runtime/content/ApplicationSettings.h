#pragma once
// The application's own settings, from the content asset "ApplicationSettings"
// (Resources/ApplicationSettings.json): the one place that names the package identifier, which
// is also the key of the save file's cipher, and the key the SDK configurations are enciphered
// with (the build enciphers them with the same asset's key).

#include <string>

namespace rt {

class ApplicationSettings {
public:
    static constexpr const char* ResourcePath = "ApplicationSettings";

    std::string m_Identifier;  // reverse-domain package identifier, e.g. "com.example.game"
    std::string m_SdkConfigKey;  // key of the enciphered SDK configurations; never logged

    // Registers the asset type (before content is validated or loaded).
    static void RegisterType();
    // Loads the asset and hands its values to rt::Application. False, with one error line, when
    // the asset is missing or broken or names no identifier; the identifier then stays empty.
    static bool Apply();
    // The SDK configuration key: $BREVANE_SDK_KEY when set, else the asset's (empty when
    // neither has one).
    static std::string SdkConfigKey();
};

}  // namespace rt
