#include "runtime/content/ApplicationSettings.h"

#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"

namespace rt {

void ApplicationSettings::RegisterType() {
    TypeRegistry::Get()
        .Register<ApplicationSettings>("ApplicationSettings")
        .Field("m_Identifier", &ApplicationSettings::m_Identifier);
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
