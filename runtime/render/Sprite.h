#pragma once
// A sprite: a rectangle of a texture with a pivot, a size in world units and an optional
// nine-slice border.

#include "runtime/core/Math.h"
#include "runtime/render/Texture.h"

#include <memory>
#include <string>

namespace rt {

struct Borders {
    float left = 0, bottom = 0, right = 0, top = 0;  // in texture pixels
    friend bool operator==(const Borders&, const Borders&) = default;
};

class Sprite : public Boxed {
public:
    // rect is in texture pixels with the origin at the top left; pivot is 0..1 from the
    // bottom left of the rectangle.
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
           Borders border = {});
    static std::shared_ptr<Sprite> WholeTexture(std::string name, std::shared_ptr<Texture> texture);

    const std::string& Name() const { return m_name; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    const Rect& TextureRect() const { return m_rect; }
    Vec2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    const Borders& Border() const { return m_border; }
    // Size in pixels (the native size of an image showing it).
    Vec2 PixelSize() const { return {m_rect.width, m_rect.height}; }
    // Size in world units.
    Vec2 WorldSize() const { return PixelSize() / m_pixelsPerUnit; }

private:
    std::string m_name;
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_pivot;
    float m_pixelsPerUnit;
    Borders m_border;
};

// One PNG plus a JSON list of named rectangles:
//   {"pixelsPerUnit": 100,
//    "sprites": [{"name": "key", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t]}]}
class SpriteAtlas : public Boxed {
public:
    SpriteAtlas(std::string path, std::shared_ptr<Texture> texture);
    const std::string& Path() const { return m_path; }
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return m_sprites; }
    int Count() const { return int(m_sprites.size()); }
    void Add(std::shared_ptr<Sprite> sprite) { m_sprites.push_back(std::move(sprite)); }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }

    // Parses the atlas description; false with an error naming the key when it does not fit.
    static std::shared_ptr<SpriteAtlas> Parse(std::string path, std::shared_ptr<Texture> texture, std::string_view json,
                                              std::string& error);
    // The resource loaders of sprites (a whole ".png", or "Atlas/Name#key") and atlases
    // (".png" + ".json").
    static void RegisterLoaders();

private:
    std::string m_path;
    std::shared_ptr<Texture> m_texture;
    std::vector<std::shared_ptr<Sprite>> m_sprites;
};

}  // namespace rt
