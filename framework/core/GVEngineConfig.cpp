/*
 * Turns JSON into a checked configuration record. Parse takes plain text, RegisterLoader serves
 * content assets, and both end in ReadFields, where the registered schema decides which keys exist
 * and how each value is read. The schema must therefore be registered before a read, and
 * ReadFields does that itself when the type is not found.
 */
#include "framework/core/GVEngineConfig.h"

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

}  // namespace

// The strings are the JSON keys, so renaming one makes assets that still use the old key fail as
// unknown fields. A new member has to be listed here before JSON can set it.
void GVEngineConfig::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<GVEngineConfig>("GVEngineConfig")
        .Field("m_ReferenceResolution", &GVEngineConfig::m_ReferenceResolution)
        .Field("m_ScreenAdaptationEnum", &GVEngineConfig::m_ScreenAdaptationEnum)
        .Field("m_RuntimeEventSystem", &GVEngineConfig::m_RuntimeEventSystem)
        .Field("m_CameraFar", &GVEngineConfig::m_CameraFar)
        .Field("m_AssemblyName", &GVEngineConfig::m_AssemblyName)
        .Field("m_LaunchClassName", &GVEngineConfig::m_LaunchClassName)
        .Field("CameraPosZ", &GVEngineConfig::CameraPosZ);
}

// fields must be a JSON object, because it.key() throws on array elements.
bool GVEngineConfig::ReadFields(const nlohmann::json& fields, GVEngineConfig& out, std::string& error) {
    auto& registry = rt::TypeRegistry::Get();
    if (!registry.Find<GVEngineConfig>()) RegisterType(registry);
    const rt::TypeInfo& schema = *registry.Find<GVEngineConfig>();
    // Unknown members first, then the members in the schema's order; the first problem is the
    // one reported.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!schema.FindField(it.key())) {
            error = it.key() + ": unknown field";
            return false;
        }
    // Nothing is merged with what out held: {"m_CameraFar": 500} gives that value and the class
    // defaults for the rest.
    GVEngineConfig cfg;
    NoContext ctx;
    for (const rt::FieldInfo& f : schema.fields) {
        auto it = fields.find(f.name);
        if (it == fields.end()) continue;
        std::string e;
        if (!f.read(&cfg, *it, ctx, e)) {
            error = f.name + ": " + e;
            return false;
        }
    }
    // A value such as [640, 0] has the right type, so the range is checked apart from the schema.
    if (cfg.m_ReferenceResolution.x <= 0 || cfg.m_ReferenceResolution.y <= 0) {
        error = "m_ReferenceResolution: both sides must be positive";
        return false;
    }
    out = std::move(cfg);
    return true;
}

std::shared_ptr<GVEngineConfig> GVEngineConfig::Parse(std::string_view json, std::string& error) {
    // The false argument turns off parser exceptions; bad syntax then yields a discarded value,
    // which the next test catches.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto cfg = std::make_shared<GVEngineConfig>();
    // doc is the bare fields object: the whole asset envelope passed here would fail as an unknown
    // field.
    if (!ReadFields(doc, *cfg, error)) return nullptr;
    return cfg;
}

void GVEngineConfig::RegisterLoader() {
    // A content asset: {"kind": "asset", "type": "GVEngineConfig", "fields": {...}}; the content
    // layer checks that envelope, the schema reads the fields.
    RegisterType(rt::TypeRegistry::Get());
    rt::Content::RegisterJsonAsset<GVEngineConfig>([](const nlohmann::json& fields, GVEngineConfig& out, rt::FieldContext&,
                                                      std::string& error) { return ReadFields(fields, out, error); });
}
