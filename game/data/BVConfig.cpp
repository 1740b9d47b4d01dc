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

std::string_view TypeName(const nlohmann::json& v) {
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
    auto config = std::make_shared<BVConfig>();
    auto fail = [&](const std::string& key, std::string_view expected, const nlohmann::json& v) {
        error = fmt::format("BVConfig asset {}: key {} expects {}, got {}", file, key, expected,
                            v.is_number_integer() ? fmt::format("{}", v.dump()) : std::string(TypeName(v)));
        return nullptr;
    };
    for (const auto& [key, v] : doc.items()) {
        if (key == "m_Type") {
            if (!v.is_number_integer() || (v.get<std::int64_t>() != 0 && v.get<std::int64_t>() != 1))
                return fail(key, "0 (NextLevel) or 1 (FixedNum)", v);
            config->m_Type = static_cast<BVLevelAddType>(v.get<int>());
        } else if (key == "m_OpenLevelNum") {
            if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > std::numeric_limits<int>::max())
                return fail(key, "an integer from 0", v);
            config->m_OpenLevelNum = v.get<int>();
        } else if (key == "m_BVStageTransitionInterval") {
            if (!v.is_number() || !std::isfinite(v.get<double>()) ||
                std::fabs(v.get<double>()) > std::numeric_limits<float>::max())
                return fail(key, "a finite number", v);
            config->m_BVStageTransitionInterval = v.get<float>();
        } else {
            error = fmt::format("BVConfig asset {}: unknown key {}", file, key);
            return nullptr;
        }
    }
    return config;
}

BVConfig* BVConfig::SP() {
    if (!m_instance) {
        if (!rt::Resources::HasLoader<BVConfig>()) BVRegisterDataLoaders();
        m_instance = rt::Resources::Load<BVConfig>(kAssetPath);
        if (!m_instance) m_instance = std::make_shared<BVConfig>();
    }
    return m_instance.get();
}

void BVRegisterDataLoaders() {
    // A content asset: {"kind": "asset", "type": "BVConfig", "fields": {...}}.
    rt::TypeRegistry::Get().Register<BVConfig>("BVConfig");
    rt::Content::RegisterJsonAsset<BVConfig>(
        [](const nlohmann::json& fields, BVConfig& out, rt::FieldContext&, std::string& error) {
            auto config = BVConfig::FromJson(fields, "Resources/BVConfig.json", error);
            if (!config) return false;
            out = *config;
            return true;
        });
}
