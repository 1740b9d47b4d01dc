#pragma once
// The sprite atlases the game finds item pictures in, by sprite name.
//
// An atlas is registered under its file name ("SpriteAtlas/ItemAtlas" as "ItemAtlas"); lookups by
// sprite name ask the atlases in the order they were loaded. Main thread only.

#include "framework/core/GVSingleton.h"
#include "runtime/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BVAtlasManager : public GVSingleton<BVAtlasManager> {
public:
    // The atlas of the bag items' pictures, loaded at launch.
    static constexpr std::string_view ItemAtlas = "SpriteAtlas/ItemAtlas";

    // A missing atlas is skipped (the resource loader logs it). Loading a name that is already
    // registered is refused with one error line; the first atlas stays.
    void LoadAtlas(std::string_view atlasfile);
    void RemoveAtlas(std::string_view atlasfile);
    // The first sprite of that name in load order; null when no atlas has it.
    std::shared_ptr<rt::Sprite> GetSprite(std::string_view spriteName) const;
    // Null when no atlas of that name is registered or it has no such sprite.
    std::shared_ptr<rt::Sprite> GetSprite(std::string_view spriteName, std::string_view atlasName) const;

    std::size_t AtlasCount() const { return m_Atlas.size(); }
    void Reset() { m_Atlas.clear(); }

    // The registration name of an atlas path: its last path element.
    static std::string_view AtlasName(std::string_view atlasfile);

private:
    friend class GVSingleton<BVAtlasManager>;
    BVAtlasManager() = default;

    std::vector<std::pair<std::string, std::shared_ptr<rt::SpriteAtlas>>> m_Atlas;
};
