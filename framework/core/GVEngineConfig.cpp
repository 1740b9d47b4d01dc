#include "framework/core/GVEngineConfig.h"

#include <algorithm>

#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"

namespace {

// Reading the record needs no references or resources.
class NoContext : public rt::FieldContext {
public:
    rt::SceneObject* ResolveObject(std::string_view, std::string& e) override {
        e = "references are not allowed here";
        return nullptr;
    }
    rt::Component* ResolveComponent(std::string_view, std::type_index, std::string& e) override {
        e = "references are not allowed here";
        return nullptr;
    }
    std::shared_ptr<void> LoadResource(std::type_index, std::string_view, std::string& e) override {
        e = "resources are not allowed here";
        return nullptr;
    }
};

template <class T>
bool ReadMember(const nlohmann::json& doc, const char* key, T& field, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    NoContext ctx;
    std::string e;
    if (!rt::FieldTraits<T>::Read(*it, field, ctx, e)) {
        error = std::string(key) + ": " + e;
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<GVEngineConfig> GVEngineConfig::Parse(std::string_view json, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto cfg = std::make_shared<GVEngineConfig>();
    static constexpr std::string_view kKnown[] = {"m_ReferenceResolution",
                                                  "m_ScreenAdaptationEnum",
                                                  "m_RuntimeEventSystem",
                                                  "m_CameraFar",
                                                  "m_AssemblyName",
                                                  "m_LaunchClassName",
                                                  "CameraPosZ"};
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (std::find(std::begin(kKnown), std::end(kKnown), it.key()) == std::end(kKnown)) {
            error = it.key() + ": unknown field";
            return nullptr;
        }
    if (!ReadMember(doc, "m_ReferenceResolution", cfg->m_ReferenceResolution, error) ||
        !ReadMember(doc, "m_ScreenAdaptationEnum", cfg->m_ScreenAdaptationEnum, error) ||
        !ReadMember(doc, "m_RuntimeEventSystem", cfg->m_RuntimeEventSystem, error) ||
        !ReadMember(doc, "m_CameraFar", cfg->m_CameraFar, error) ||
        !ReadMember(doc, "m_AssemblyName", cfg->m_AssemblyName, error) ||
        !ReadMember(doc, "m_LaunchClassName", cfg->m_LaunchClassName, error) ||
        !ReadMember(doc, "CameraPosZ", cfg->CameraPosZ, error))
        return nullptr;
    // The enum reader already refuses a number that names neither strategy; this stays as the
    // record's own guard should the names ever be dropped.
    if (cfg->m_ScreenAdaptationEnum != ScreenAdaptationEnum::FixHeight &&
        cfg->m_ScreenAdaptationEnum != ScreenAdaptationEnum::FixWidth) {
        error = "m_ScreenAdaptationEnum: expected 0 (FixHeight) or 1 (FixWidth)";
        return nullptr;
    }
    if (cfg->m_ReferenceResolution.x <= 0 || cfg->m_ReferenceResolution.y <= 0) {
        error = "m_ReferenceResolution: both sides must be positive";
        return nullptr;
    }
    return cfg;
}

void GVEngineConfig::RegisterLoader() {
    // A content asset: {"kind": "asset", "type": "GVEngineConfig", "fields": {...}}.
    auto& reg = rt::TypeRegistry::Get();
    reg.Register<GVEngineConfig>("GVEngineConfig")
        .Field("m_ReferenceResolution", &GVEngineConfig::m_ReferenceResolution)
        .Field("m_ScreenAdaptationEnum", &GVEngineConfig::m_ScreenAdaptationEnum)
        .Field("m_RuntimeEventSystem", &GVEngineConfig::m_RuntimeEventSystem)
        .Field("m_CameraFar", &GVEngineConfig::m_CameraFar)
        .Field("m_AssemblyName", &GVEngineConfig::m_AssemblyName)
        .Field("m_LaunchClassName", &GVEngineConfig::m_LaunchClassName)
        .Field("CameraPosZ", &GVEngineConfig::CameraPosZ);
    rt::Content::RegisterJsonAsset<GVEngineConfig>(
        [](const nlohmann::json& fields, GVEngineConfig& out, rt::FieldContext&, std::string& error) {
            auto cfg = Parse(fields.dump(), error);
            if (!cfg) return false;
            out = *cfg;
            return true;
        });
}
