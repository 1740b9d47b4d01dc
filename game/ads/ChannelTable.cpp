#include "game/ads/ChannelTable.h"

#include "game/ads/ChannelInfoVo.h"
#include "runtime/platform/Url.h"

#include <nlohmann/json.hpp>

std::span<const ChannelCfgEntry> ChannelCfgEntries() {
    static constexpr ChannelCfgEntry entries[] = {
        {"appstore", "Configs/ChannelAppStoreCfg"}, {"googleplay", "Configs/ChannelGooglePlayCfg"},
        {"taptap", "Configs/ChannelTapTapCfg"},     {"oppo", "Configs/ChannelOppoCfg"},
        {"vivo", "Configs/ChannelVivoCfg"},         {"m4399", "Configs/ChannelM4399Cfg"},
        {"review", "Configs/ChannelReviewNoAdsCfg"}, {"", DefaultChannelCfgPath},
    };
    return entries;
}

std::string_view ChannelCfgPathFor(std::string_view channelName) {
    if (channelName.empty()) return DefaultChannelCfgPath;
    for (const ChannelCfgEntry& e : ChannelCfgEntries())
        if (e.Name == channelName) return e.ResourcePath;
    return DefaultChannelCfgPath;
}

bool ChannelCheckConfigText(std::string_view path, std::string_view text, std::vector<std::string>& errors) {
    bool isChannelText = false;
    for (const ChannelCfgEntry& e : ChannelCfgEntries()) isChannelText = isChannelText || e.ResourcePath == path;
    if (!isChannelText) return false;
    ChannelInfoVoCfgMgr::Validate(text, errors);
    // Store addresses: every parameter that looks like an address must pass the opener's rule.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return true;
    for (const auto& record : j) {
        if (!record.is_object() || !record.contains("Others") || !record["Others"].is_object()) continue;
        for (const auto& [key, value] : record["Others"].items()) {
            if (!value.is_string()) continue;
            const std::string& v = value.get_ref<const std::string&>();
            if (key == "Key1" || v.find("://") != std::string::npos || v.rfind("www.", 0) == 0) {
                if (!rt::platform::IsOpenableURL(v))
                    errors.push_back("record " + record.value("ID", nlohmann::json()).dump() + ": \"" + key + "\" is no address the URL opener opens: " + v);
            }
        }
    }
    return true;
}
