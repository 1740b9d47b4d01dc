/*
 * Reads the application's identifier and SDK key from one JSON asset. RegisterType has to run
 * before the other two methods, since it installs the loader through which their Resources::Load
 * call gets the asset.
 */
#include "runtime/content/ApplicationSettings.h"

#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"

#include <cstdlib>

namespace rt {

std::string ApplicationSettings::SdkConfigKey() {
    // A variable that is set but empty counts as unset and falls through to the asset.
    if (const char* env = std::getenv("BREVANE_SDK_KEY"); env && *env) return env;
    auto settings = Resources::Load<ApplicationSettings>(ResourcePath);
    return settings ? settings->m_SdkConfigKey : std::string();
}

void ApplicationSettings::RegisterType() {
    // The fields go in first: RegisterJsonAsset looks the type up in the registry and registers no
    // loader when it is not there.
    TypeRegistry::Get()
        .Register<ApplicationSettings>("ApplicationSettings")
        .Field("m_Identifier", &ApplicationSettings::m_Identifier)
        .Field("m_SdkConfigKey", &ApplicationSettings::m_SdkConfigKey);
    Content::RegisterJsonAsset<ApplicationSettings>();
}

bool ApplicationSettings::Apply() {
    auto settings = Resources::Load<ApplicationSettings>(ResourcePath);
    if (!settings || settings->m_Identifier.empty()) {
        Log::Errorf("Resources/{}.json {}; the application has no identifier", ResourcePath,
                    settings ? "names no m_Identifier" : "is missing or broken");
        return false;
    }
    Application::SetIdentifier(settings->m_Identifier);
    return true;
}

}  // namespace rt
