/*
 * Builds sprites, either one covering a whole texture or the named rectangles a JSON description
 * cuts out of it, and hooks both kinds into the resource system. Parse checks each entry before
 * adding it, so a caller gets a complete atlas or null with a message. The registered loaders
 * chain: a sprite request loads an atlas or a texture through Resources, and an atlas request
 * loads an image and a text under one path. An atlas and its sprites share a single texture.
 */
#include "runtime/render/Sprite.h"

#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"

#include <nlohmann/json.hpp>

namespace rt {

// A pixelsPerUnit of zero or less, or NaN, becomes 100, because WorldSize divides by it.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit, Borders border)
    : m_name(std::move(name)),
      m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f),
      m_border(border) {}

std::shared_ptr<Sprite> Sprite::WholeTexture(std::string name, std::shared_ptr<Texture> texture) {
    // The size is read here, before the next line moves the texture away. A null texture gives a 0
    // x 0 rectangle.
    Rect r{0, 0, float(texture ? texture->Width() : 0), float(texture ? texture->Height() : 0)};
    return std::make_shared<Sprite>(std::move(name), std::move(texture), r);
}

SpriteAtlas::SpriteAtlas(std::string path, std::shared_ptr<Texture> texture)
    : m_path(std::move(path)), m_texture(std::move(texture)) {}

// Linear search in the order sprites were added, so the first of two equal names wins.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (auto& s : m_sprites)
        if (s->Name() == name) return s;
    return nullptr;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string path, std::shared_ptr<Texture> texture, std::string_view json,
                                                std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an error.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>(path, texture);
    float ppu = 100.f;
    if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
        // The range is tested as a double, before the value is narrowed to float.
        if (!it->is_number() || !(it->get<double>() > 0) || it->get<double>() > 1e6) {
            error = "pixelsPerUnit: expected a positive number";
            return nullptr;
        }
        ppu = it->get<float>();
    }
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array()) {
        error = "\"sprites\" must be an array";
        return nullptr;
    }
    // Copies exactly n numbers into out. A failure can leave out partly written, so callers give
    // up at once on false.
    auto nums = [](const nlohmann::json& j, std::size_t n, float* out) {
        if (!j.is_array() || j.size() != n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    };
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const auto& s = (*sprites)[i];
        const std::string where = "sprites[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            error = where + ".name: expected a string";
            return nullptr;
        }
        // Pivot and border are optional: these defaults, the centre and no border, stay in place
        // when the key is absent.
        float r[4], p[2] = {0.5f, 0.5f}, b[4] = {0, 0, 0, 0};
        if (!s.contains("rect") || !nums(s["rect"], 4, r)) {
            error = where + ".rect: expected [x, y, w, h]";
            return nullptr;
        }
        // Touching the edge is allowed: in an image 128 wide, x 96 with width 32 ends at 128 and
        // passes, while x 97 ends at 129 and fails. Without a texture there is no size to compare
        // with and the check is skipped.
        if (texture && (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > float(texture->Width()) ||
                        r[1] + r[3] > float(texture->Height()))) {
            error = where + ".rect: outside the image";
            return nullptr;
        }
        if (s.contains("pivot") && !nums(s["pivot"], 2, p)) {
            error = where + ".pivot: expected [x, y]";
            return nullptr;
        }
        if (s.contains("border") && !nums(s["border"], 4, b)) {
            error = where + ".border: expected [left, bottom, right, top]";
            return nullptr;
        }
        atlas->Add(std::make_shared<Sprite>(s["name"].get<std::string>(), texture, Rect{r[0], r[1], r[2], r[3]}, Vec2{p[0], p[1]},
                                            ppu, Borders{b[0], b[1], b[2], b[3]}));
    }
    return atlas;
}

void SpriteAtlas::RegisterLoaders() {
    // A sprite is a whole PNG ("Sprites/Lamp"), or a named sprite of an atlas ("Atlas/Items#key").
    Resources::RegisterLoader<Sprite>([](std::string_view path) -> std::shared_ptr<Sprite> {
        // The path is split at the first '#', so a further one belongs to the sprite name. A
        // missing atlas and a missing name both end in the message below.
        if (auto hash = path.find('#'); hash != std::string_view::npos) {
            auto atlas = Resources::Load<SpriteAtlas>(path.substr(0, hash));
            auto s = atlas ? atlas->GetSprite(path.substr(hash + 1)) : nullptr;
            if (!s) Log::Errorf("No sprite \"{}\" in the atlas \"{}\"", path.substr(hash + 1), path.substr(0, hash));
            return s;
        }
        auto tex = Resources::Load<Texture>(path);
        // The sprite is named after the last path segment: "Sprites/Lamp" gives "Lamp", and a path
        // without a slash is used whole.
        return tex ? Sprite::WholeTexture(
                         std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1)), tex)
                   : nullptr;
    });
    Resources::RegisterLoader<SpriteAtlas>([](std::string_view path) -> std::shared_ptr<SpriteAtlas> {
        auto tex = Resources::Load<Texture>(path);
        auto text = Resources::LoadText(path);
        // Both halves are required. If either is absent the result is null with no message from
        // here; only a description that fails to parse is logged below.
        if (!tex || !text) return nullptr;
        std::string error;
        auto atlas = SpriteAtlas::Parse(std::string(path), tex, *text, error);
        if (!atlas) Log::Errorf("Resources/{}.json: {}", path, error);
        return atlas;
    });
}

}  // namespace rt
