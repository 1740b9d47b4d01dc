/*
 * Turns channel placeholders into what the channel's table says. Init loads the table, which must
 * be there before links are created, or their ids find no record. ApplyLink looks the id up and
 * either puts a template in the placeholder's place or adds a component to it. When a step fails,
 * the placeholder stays in the scene and a log line says why.
 */
#include "game/ads/ChannelManager.h"

#include "framework/sdk/GVPluginSDKMgr.h"
#include "game/ads/ChannelInfoVo.h"
#include "game/ads/ChannelLink.h"
#include "game/ads/IChannelLink.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/platform/Java.h"

#include <vector>

BVTabFieldList<ChannelInfoVo> ChannelInfoVo::TabFields() {
    static const BVTabField<ChannelInfoVo> fields[] = {
        {"ID", &ChannelInfoVo::ID},
        {"Type", &ChannelInfoVo::Type},
        {"Info", &ChannelInfoVo::Info},
        {"Others", &ChannelInfoVo::Others},
    };
    // The array is static and so outlives the call.
    return fields;
}

std::string ChannelManager::ChannelName() {
    // Without the native SDK there is no channel to ask for: the default channel, quietly.
    if (!rt::platform::Java::HasClass(GVPluginSDKMgr::JavaClassNames[1])) return {};
    return GVPluginSDKMgr::ChannelName();
}

bool ChannelManager::Init(std::string_view channelCfgPath) {
    const std::optional<std::string> text = rt::Resources::LoadText(channelCfgPath);
    if (!text) rt::Log::Errorf("ChannelManager: the channel configuration \"{}\" is missing", channelCfgPath);
    // The table is initialised even when the text is missing; it then gets nullopt, and its own
    // result is what the caller sees.
    return ChannelInfoVoCfgMgr::SP()->Init(text ? std::optional<std::string_view>(*text) : std::nullopt);
}

// Besides a missing record, two cases leave the object untouched, and without a log line: an empty
// Info, and a Type that is neither of the two constants, such as the default -1.
void ChannelManager::ApplyLink(int id, rt::SceneObject* data) {
    if (!data) return;
    const auto record = ChannelInfoVoCfgMgr::SP()->GetConfig(id);
    if (!record) {
        rt::Log::Warningf("ChannelManager: no channel record {} for \"{}\"; left as it is", id, data->Name());
        return;
    }
    if (record->Info.empty()) return;
    if (record->Type == ChannelInfoVo::TypeReplaceByTemplate)
        ReplaceByTemplate(record->Info, data);
    else if (record->Type == ChannelInfoVo::TypeAddComponent)
        AddComponent(record->Info, *record, data);
}

namespace {

// Walks the object and then its children, depth first, so links at any level below the root are
// found.
void CollectLinks(const rt::SceneObject& o, std::vector<ChannelLink*>& out) {
    for (const auto& c : o.Components())
        if (auto* link = dynamic_cast<ChannelLink*>(c.get())) out.push_back(link);
    for (const auto& child : o.Children()) CollectLinks(*child, out);
}

}  // namespace

// The new object is made and checked before the old one is destroyed, so a failure on the way
// never leaves a gap in the scene.
void ChannelManager::ReplaceByTemplate(const std::string& path, rt::SceneObject* data) {
    rt::SceneObject* parentObject = data->Parent();
    // The replacement goes under the placeholder's parent; a placeholder at the top level has
    // none, and null is passed on.
    rt::Transform* parent = parentObject ? parentObject->GetTransform() : nullptr;
    if (!rt::Resources::IsSafePath(path) ||
        (!rt::Resources::Cached<rt::Template>(path) && !rt::Resources::Find(path, {".json"}))) {
        rt::Log::Errorf("ChannelManager: there is no template \"{}\" for \"{}\"; the placeholder stays", path, data->Name());
        return;
    }
    std::string error;
    // Components are created inside Instantiate, and a ChannelLink among them would come straight
    // back to ApplyLink. While the flag is up its OnCreate returns early, which stops a template
    // naming itself from loading without end. The flag must drop again right after the call, or
    // later placeholders would be ignored.
    m_applying = true;
    rt::SceneObject* made = rt::Content::Instantiate(path, parent, &error);
    m_applying = false;
    if (!made) {
        // The loader has said what is wrong with it.
        rt::Log::Errorf("ChannelManager: the template \"{}\" for \"{}\" does not load; the placeholder stays", path,
                        data->Name());
        return;
    }
    // The flag only kept nested links quiet; they are still in the new tree and are looked for
    // here.
    std::vector<ChannelLink*> nested;
    CollectLinks(*made, nested);
    if (!nested.empty()) {
        // A template that brings its own placeholder would replace itself for ever.
        rt::Log::Errorf("ChannelManager: the template \"{}\" holds a ChannelLink of its own; the placeholder \"{}\" stays",
                        path, data->Name());
        for (ChannelLink* link : nested) rt::Destroy(link);
        rt::Destroy(made);
        return;
    }
    // Reached only with a sound replacement in place. The ChannelLink that asked may sit on this
    // object, so nothing here touches the placeholder afterwards.
    rt::Destroy(data);
}

void ChannelManager::AddComponent(const std::string& typeName, const ChannelInfoVo& record, rt::SceneObject* data) {
    const rt::TypeRegistry& registry = rt::TypeRegistry::Get();
    // The full name is tried first, so a type registered under its qualified name wins over the
    // short one. A registered type without a create function counts as not found.
    const rt::TypeInfo* info = registry.Find(typeName);
    if (!info || !info->create) {
        // A qualified name ("Game.RateOpenUrlScript") falls back to its last part.
        const std::size_t dot = typeName.rfind('.');
        // "Game.RateOpenUrlScript" has its last dot at index 4, so the search goes on with the
        // text from index 5, "RateOpenUrlScript". A name without a dot gets no second try.
        if (dot != std::string::npos) info = registry.Find(std::string_view(typeName).substr(dot + 1));
    }
    if (!info || !info->create) {
        rt::Log::Errorf("ChannelManager: \"{}\" of channel record {} is no component type; nothing added to \"{}\"", typeName,
                        record.ID, data->Name());
        return;
    }
    rt::Component* added = info->create(*data);
    // Parameters reach only components that implement IChannelLink; another type is still added,
    // and the record's Others go unused.
    if (auto* link = dynamic_cast<IChannelLink*>(added)) link->ChannelLink(record.Others);
}
