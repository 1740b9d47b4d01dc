#include "framework/core/GVEngineConfig.h"

#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"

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
    if (!ReadMember(doc, "m_ReferenceResolution", cfg->m_ReferenceResolution, error) ||
        !ReadMember(doc, "m_ScreenAdaptationEnum", cfg->m_ScreenAdaptationEnum, error) ||
        !ReadMember(doc, "m_RuntimeEventSystem", cfg->m_RuntimeEventSystem, error) ||
        !ReadMember(doc, "m_CameraFar", cfg->m_CameraFar, error) || !ReadMember(doc, "m_AssemblyName", cfg->m_AssemblyName, error) ||
        !ReadMember(doc, "m_LaunchClassName", cfg->m_LaunchClassName, error))
        return nullptr;
    if (cfg->m_ReferenceResolution.x <= 0 || cfg->m_ReferenceResolution.y <= 0) {
        error = "m_ReferenceResolution: both sides must be positive";
        return nullptr;
    }
    return cfg;
}

void GVEngineConfig::RegisterLoader() {
    rt::Resources::RegisterLoader<GVEngineConfig>([](std::string_view path) -> std::shared_ptr<GVEngineConfig> {
        auto text = rt::Resources::LoadText(path);
        if (!text) return nullptr;
        std::string error;
        auto cfg = Parse(*text, error);
        if (!cfg) rt::Log::Errorf("Resources/{}.json: {}", path, error);
        return cfg;
    });
}
