#pragma once
// The application's own settings, from the content asset "ApplicationSettings"
// (Resources/ApplicationSettings.json): the one place that names the package identifier, which
// is also the key of the save file's cipher.

#include <string>

namespace rt {

class ApplicationSettings {
public:
    static constexpr const char* ResourcePath = "ApplicationSettings";

    std::string m_Identifier;  // reverse-domain package identifier, e.g. "com.example.game"

    // Registers the asset type (before content is validated or loaded).
    static void RegisterType();
    // Loads the asset and hands its values to rt::Application. False, with one error line, when
    // the asset is missing or broken or names no identifier; the identifier then stays empty.
    static bool Apply();
};

}  // namespace rt
