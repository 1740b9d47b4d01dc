#pragma once
// The store channel's say over the channel placeholders of the scenes: the loaded channel
// configuration tells each placeholder id to add a component or to become a template.

#include "framework/core/GVSingleton.h"

#include <string>
#include <string_view>

namespace rt {
class SceneObject;
}

class ChannelManager : public GVSingleton<ChannelManager> {
public:
    // The channel the native SDK reports, asked anew on each read.
    static std::string ChannelName();

    // Loads the channel configuration text at the resource path into ChannelInfoVoCfgMgr. A text
    // that does not load leaves the table empty (the loader says why). False when not loaded.
    bool Init(std::string_view channelCfgPath);

    // Applies the record `id` to `data` (see the README for what each record type does and the
    // failures).
    void ApplyLink(int id, rt::SceneObject* data);

    // True while a template is being placed (a template's own placeholders are refused then).
    bool Applying() const { return m_applying; }

private:
    void ReplaceByTemplate(const std::string& path, rt::SceneObject* data);
    void AddComponent(const std::string& typeName, const class ChannelInfoVo& record, rt::SceneObject* data);

    bool m_applying = false;
};
