/*
 * Keeps the atlases as a list of name and atlas pairs. Loading appends to the end, which makes
 * list order the search order, and refuses a name already present, so a lookup by atlas name has
 * at most one match.
 */
#include "game/flow/BVAtlasManager.h"

#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"

#include <algorithm>

// For "SpriteAtlas/ItemAtlas" the last slash is at index 11, so the name starts at 12. The result
// is a view into the argument and must not outlive it.
std::string_view BVAtlasManager::AtlasName(std::string_view atlasfile) {
    const auto slash = atlasfile.rfind('/');
    return slash == std::string_view::npos ? atlasfile : atlasfile.substr(slash + 1);
}

void BVAtlasManager::LoadAtlas(std::string_view atlasfile) {
    auto atlas = rt::Resources::Load<rt::SpriteAtlas>(atlasfile);
    if (!atlas) return;
    const std::string_view name = AtlasName(atlasfile);
    for (const auto& [known, _] : m_Atlas) {
        if (known == name) {
            rt::Log::Errorf("BVAtlasManager: an atlas named \"{}\" is already loaded; \"{}\" is not added", name, atlasfile);
            return;
        }
    }
    // The name is copied into a string because the view points into the caller's text.
    m_Atlas.emplace_back(std::string(name), std::move(atlas));
}

void BVAtlasManager::RemoveAtlas(std::string_view atlasfile) {
    if (!rt::Resources::Load<rt::SpriteAtlas>(atlasfile)) return;
    const std::string_view name = AtlasName(atlasfile);
    // Only the last path element is compared, so the folder given here need not be the one used
    // for loading.
    std::erase_if(m_Atlas, [&](const auto& entry) { return entry.first == name; });
}

std::shared_ptr<rt::Sprite> BVAtlasManager::GetSprite(std::string_view spriteName) const {
    // When two atlases hold a sprite of the same name, the one loaded earlier hides the other.
    for (const auto& [_, atlas] : m_Atlas)
        if (auto sprite = atlas->GetSprite(spriteName)) return sprite;
    return nullptr;
}

std::shared_ptr<rt::Sprite> BVAtlasManager::GetSprite(std::string_view spriteName, std::string_view atlasName) const {
    // The named atlas alone decides; when it lacks the sprite, the others are not asked.
    for (const auto& [name, atlas] : m_Atlas)
        if (name == atlasName) return atlas->GetSprite(spriteName);
    return nullptr;
}
