/*
 * Turns the JSON of the game configuration asset into a BVConfig and keeps one shared instance for
 * the run. Parse turns text into JSON and hands it to FromJson, which reads each key through the
 * registered schema and gives up with a message at the first bad one. SP() loads the asset on
 * first use, registering the loader if nobody has, and that loader comes back to FromJson for the
 * fields.
 */
#include "game/data/BVConfig.h"

#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

std::shared_ptr<BVConfig> BVConfig::m_instance;

namespace {

constexpr std::string_view kAssetPath = "BVConfig";

// What each member of the schema takes, for messages.
std::string_view Expected(std::string_view key) {
    // These texts restate the checks in RegisterType by hand; a changed check or a new field needs
    // its text changed here too.
    if (key == "m_Type") return "0 (NextLevel) or 1 (FixedNum)";
    if (key == "m_OpenLevelNum") return "an integer from 0";
    return "a finite number";
}

// The record names no objects and no resources.
struct NoContext final : rt::FieldContext {
    // Reading a field requires a context, so this one answers null to every lookup.
    rt::SceneObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
    rt::Component* ResolveComponent(std::string_view, std::type_index, std::string&) override { return nullptr; }
    std::shared_ptr<void> LoadResource(std::type_index, std::string_view, std::string&) override { return nullptr; }
};

std::string_view TypeName(const nlohmann::json& v) {
    // is_number() is also true for floats, so the float test has to come first.
    if (v.is_number_float()) return "a float";
    if (v.is_number()) return "an integer";
    return v.type_name();
}

}  // namespace

std::shared_ptr<BVConfig> BVConfig::Parse(std::string_view text, std::string_view file, std::string& error) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string_view what = e.what();
        // The library's message starts with a bracketed exception tag; cutting after "] " leaves
        // the readable part.
        if (auto cut = what.find("] "); cut != std::string_view::npos) what.remove_prefix(cut + 2);
        error = fmt::format("BVConfig asset {}: invalid JSON: {}", file, what);
        return nullptr;
    }
    return FromJson(doc, file, error);
}

std::shared_ptr<BVConfig> BVConfig::FromJson(const nlohmann::json& doc, std::string_view file, std::string& error) {
    if (!doc.is_object()) {
        error = fmt::format("BVConfig asset {}: expects a JSON object, got {}", file, TypeName(doc));
        return nullptr;
    }
    auto& registry = rt::TypeRegistry::Get();
    // FromJson may run before BVRegisterDataLoaders, for instance from a validator, so it
    // registers the schema itself when needed.
    if (!registry.Find<BVConfig>()) RegisterType(registry);
    const rt::TypeInfo& schema = *registry.Find<BVConfig>();
    // Starts from the member defaults, which stay in place for keys the object leaves out. On a
    // bad key this partly filled object is dropped and the caller gets null.
    auto config = std::make_shared<BVConfig>();
    NoContext ctx;
    for (const auto& [key, v] : doc.items()) {
        const rt::FieldInfo* field = schema.FindField(key);
        if (!field) {
            error = fmt::format("BVConfig asset {}: unknown key {}", file, key);
            return nullptr;
        }
        std::string e;
        if (!field->read(config.get(), v, ctx, e)) {
            // The schema's checks say what a member expects; the message shows what came.
            error = fmt::format("BVConfig asset {}: key {} expects {}, got {}", file, key, Expected(key),
                                v.is_number_integer() ? fmt::format("{}", v.dump()) : std::string(TypeName(v)));
            return nullptr;
        }
    }
    return config;
}

void BVConfig::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<BVConfig>("BVConfig")
        .Field(
            "m_Type", &BVConfig::m_Type,
            [](const BVLevelAddType& t, std::string&) { return t == BVLevelAddType::NextLevel || t == BVLevelAddType::FixedNum; })
        .Field("m_OpenLevelNum", &BVConfig::m_OpenLevelNum, [](const int& n, std::string&) { return n >= 0; })
        .Field("m_BVStageTransitionInterval", &BVConfig::m_BVStageTransitionInterval,
               [](const float& f, std::string&) { return std::isfinite(f); });
}

BVConfig* BVConfig::SP() {
    if (!m_instance) {
        if (!rt::Resources::HasLoader<BVConfig>()) BVRegisterDataLoaders();
        // A failed load is not tried again: the default object is stored, so m_instance is set and
        // later calls return it.
        m_instance = rt::Resources::Load<BVConfig>(kAssetPath);
        if (!m_instance) m_instance = std::make_shared<BVConfig>();
    }
    return m_instance.get();
}

void BVRegisterDataLoaders() {
    // A content asset: {"kind": "asset", "type": "BVConfig", "fields": {...}}.
    BVConfig::RegisterType(rt::TypeRegistry::Get());
    rt::Content::RegisterJsonAsset<BVConfig>(
        [](const nlohmann::json& fields, BVConfig& out, rt::FieldContext&, std::string& error) {
            // `out` is assigned only after the whole object has been read, so a refused asset
            // leaves it unchanged.
            auto config = BVConfig::FromJson(fields, "Resources/BVConfig.json", error);
            if (!config) return false;
            out = *config;
            return true;
        });
}
