/*
 * Maps a store channel's name to its configuration text, and checks those texts and the buttons of
 * templates against the URL opener's rule. One table of entries serves both the name lookup and
 * the test whether a path is a channel text. The checks append to the caller's error list and
 * carry on after a problem, so one pass can report several. A template named by a record is read
 * as plain JSON and searched for a ChannelLink without being instantiated.
 */
#include "game/ads/ChannelTable.h"

#include "game/ads/ChannelInfoVo.h"
#include "runtime/content/Resources.h"
#include "runtime/core/SceneObject.h"
#include "runtime/platform/Url.h"
#include "runtime/ui/Widgets.h"

#include <nlohmann/json.hpp>

namespace {

// "Key1" counts whatever its text, even an empty one, so a malformed address there still meets the
// opener's rule. Under other keys the text itself has to look like an address.
bool LooksLikeAddress(std::string_view key, std::string_view v) {
    return key == "Key1" || v.find("://") != std::string_view::npos || v.starts_with("www.");
}

// Whether the template at `path` (or a template instance inside it, as deep as the content
// layer nests them) holds a ChannelLink. Read as saved, so that no placeholder runs.
bool TemplateHoldsLink(std::string_view path, int depth = 0) {
    // The outermost template has depth 0 and each nested one adds 1, so depths 0 to 8 are read and
    // depth 9 answers false. This also ends the search when a template names itself. A path that
    // is unsafe or cannot be loaded counts as holding no link.
    if (depth > 8 || !rt::Resources::IsSafePath(path)) return false;
    const auto text = rt::Resources::LoadText(path);
    if (!text) return false;
    // Broken text gives a discarded value instead of an exception; that is no object, so the walk
    // below answers false.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    // The walk receives itself as a parameter because a lambda cannot call itself by its
    // auto-typed name.
    auto holds = [&](const auto& self, const nlohmann::json& o) -> bool {
        if (!o.is_object()) return false;
        if (auto t = o.find("template"); t != o.end() && t->is_string() && TemplateHoldsLink(t->get_ref<const std::string&>(), depth + 1))
            return true;
        // The null default makes value() return JSON of whatever kind is there, so a "type" that
        // is a number compares unequal instead of throwing.
        if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
            for (const auto& c : *cs)
                if (c.is_object() && c.value("type", nlohmann::json()) == "ChannelLink") return true;
        if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
            for (const auto& child : *ch)
                if (self(self, child)) return true;
        return false;
    };
    return holds(holds, root);
}

// Walks the object tree depth first; `where` grows with each level, so a child Buy of the root
// Panel is reported as "Panel/Buy".
void CheckButtons(std::string_view file, const rt::SceneObject& o, const std::string& where, std::vector<std::string>& errors) {
    for (const auto& c : o.Components()) {
        auto* button = dynamic_cast<rt::Button*>(c.get());
        if (!button) continue;
        for (const rt::MethodBinding& call : button->OnClick().Calls()) {
            // The loader has already refused a ClickRate without a text.
            if (!call.arg.IsString()) continue;
            const std::string& v = call.arg.AsString();
            // A ClickRate argument is tested whatever it looks like, other methods' arguments only
            // when they look like an address. The empty key keeps the "Key1" rule out of it.
            if ((call.method == "ClickRate" || LooksLikeAddress("", v)) && !rt::platform::IsOpenableURL(v))
                errors.push_back(std::string(file) + ": " + where + ": \"" + call.method +
                                 "\" is given no address the URL opener opens: " + v);
        }
    }
    for (const auto& child : o.Children()) CheckButtons(file, *child, where + "/" + child->Name(), errors);
}

}  // namespace

void ChannelCheckTemplate(std::string_view file, const rt::SceneObject& root, std::vector<std::string>& errors) {
    CheckButtons(file, root, root.Name(), errors);
}

std::span<const ChannelCfgEntry> ChannelCfgEntries() {
    // Static storage keeps the returned span valid after the call.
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
    // Paths are compared whole, so "Configs/ChannelOppoCfg.json" is no channel text. The default
    // text is recognised through the nameless last entry.
    for (const ChannelCfgEntry& e : ChannelCfgEntries()) isChannelText = isChannelText || e.ResourcePath == path;
    if (!isChannelText) return false;
    ChannelInfoVoCfgMgr::Validate(text, errors);
    // Store addresses: every parameter that looks like an address must pass the opener's rule.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return true;
    for (const auto& record : j) {
        if (!record.is_object()) continue;
        // Kept as JSON so that dump() can print an id of any kind; a missing one shows as null.
        const nlohmann::json id = record.value("ID", nlohmann::json());
        // A replacement that brings a placeholder of its own is refused when the game runs.
        if (record.value("Type", nlohmann::json()) == ChannelInfoVo::TypeReplaceByTemplate) {
            const nlohmann::json info = record.value("Info", nlohmann::json());
            if (info.is_string() && !info.get_ref<const std::string&>().empty()) {
                const std::string& templ = info.get_ref<const std::string&>();
                // Existence is tested first because TemplateHoldsLink answers false for a text it
                // cannot load, which would hide a missing template.
                if (!rt::Resources::IsSafePath(templ) || !rt::Resources::Find(templ, {".json"}))
                    errors.push_back("record " + id.dump() + ": there is no template \"" + templ + "\"");
                else if (TemplateHoldsLink(templ))
                    errors.push_back("record " + id.dump() + ": the template \"" + templ +
                                     "\" holds a ChannelLink of its own, which the game refuses");
            }
        }
        if (!record.contains("Others") || !record["Others"].is_object()) continue;
        for (const auto& [key, value] : record["Others"].items()) {
            if (!value.is_string()) continue;
            const std::string& v = value.get_ref<const std::string&>();
            if (LooksLikeAddress(key, v)) {
                if (!rt::platform::IsOpenableURL(v))
                    errors.push_back("record " + id.dump() + ": \"" + key + "\" is no address the URL opener opens: " + v);
            }
        }
    }
    return true;
}
