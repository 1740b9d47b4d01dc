#pragma once
// The store channels and their configuration texts.

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ChannelCfgEntry {
    std::string_view Name;          // as the native SDK reports it
    std::string_view ResourcePath;  // the channel's configuration text
};

// The named channels, then the default (Name empty).
std::span<const ChannelCfgEntry> ChannelCfgEntries();

inline constexpr std::string_view DefaultChannelCfgPath = "Configs/ChannelDefualtCfg";

// The text for a channel name: an exact, case-sensitive match; any other name, and an empty
// one, gives DefaultChannelCfgPath.
std::string_view ChannelCfgPathFor(std::string_view channelName);

// The content validator's check of one file under Resources/Configs: false when `path` is no
// channel text. Otherwise appends one message per problem (the table loader's diagnostics, and
// every store address the URL opener would refuse) and answers true.
bool ChannelCheckConfigText(std::string_view path, std::string_view text, std::vector<std::string>& errors);

namespace rt {
class SceneObject;
}

// The content validator's check of every template: each address a button hands to the URL
// opener (a bound "ClickRate", or any text argument that reads as an address) must pass its
// rule. Appends one message per address it would refuse.
void ChannelCheckTemplate(std::string_view file, const rt::SceneObject& root, std::vector<std::string>& errors);
