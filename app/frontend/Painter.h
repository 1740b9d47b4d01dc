#pragma once
// Drawing primitives over one SDL renderer, in frame pixels (origin top left, y down).
//
// Textures are uploaded on first use and kept by rt::Texture::Id(); a greyscale copy is made
// the first time a texture is drawn grey. Clipping nests: PushClip intersects with what is
// already clipped, so a scroll view inside a scroll view clips to both.

#include "runtime/core/Math.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rt {
class Sprite;
class Texture;
}  // namespace rt

namespace app {

// A screen-space quad: the rectangle before rotation, the rotation about its pivot (degrees,
// clockwise on screen) and the pivot inside the rectangle (0..1 from the top left).
struct Quad {
    SDL_FRect rect{};
    double angle = 0;
    SDL_FPoint pivot{0.5f, 0.5f};
    bool flipX = false, flipY = false;
};

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* Renderer() const { return m_renderer; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The frame size in pixels; the clip stack is relative to it.
    void SetFrameSize(int width, int height);

    void Clear(rt::Color color);
    void FillRect(const SDL_FRect& rect, rt::Color color);
    // A sprite over the quad, tinted; grey draws the luminance of the texture.
    void DrawSprite(const rt::Sprite& sprite, const Quad& quad, rt::Color tint, bool grey);
    // A nine-slice sprite stretched over an axis-aligned rectangle; the borders keep their size
    // multiplied by borderScale (frame pixels per sprite pixel).
    void DrawSliced(const rt::Sprite& sprite, const SDL_FRect& rect, float borderScale, rt::Color tint, bool grey);
    // An SDL texture the caller owns (text runs, effect results), drawn with its own blend mode.
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, rt::Color tint);

    void PushClip(SDL_Rect rect);
    // Remembers the depth of the clip stack; RestoreClip pops back to it.
    void SaveClip() { m_saved.push_back(m_clips.size()); }
    void RestoreClip();
    void PopClip();
    bool ClipEmpty() const;
    // What can be drawn into now: the current clip, or the whole frame.
    SDL_Rect VisibleRect() const;
    // Clip to rect and nothing else, for drawing a camera's viewport; empties the clip stack.
    void ResetClip(const SDL_Rect* rect);

    // Uploaded copy of a texture (grey: its greyscale version); null when it cannot be made.
    SDL_Texture* Upload(const std::shared_ptr<rt::Texture>& texture, bool grey);
    std::size_t CachedTextures() const { return m_textures.size(); }
    std::size_t CachedScaledCopies() const { return m_scaled.size(); }
    // Frees the copies of textures nobody holds any more (their sprites went with a scene) and
    // the scaled copies that were not drawn since the last sweep; what is in use stays.
    void SweepUnused();
    // True when the sprite over the quad would cover it with opaque pixels (nothing under it shows).
    bool DrawsOpaque(const rt::Sprite& sprite, const Quad& quad, rt::Color tint, bool grey);

private:
    void ApplyClip();
    void Tint(SDL_Texture* texture, rt::Color color) const;
    // The software renderer stretches and blends in two passes with a temporary image per draw;
    // a stretched copy kept per size makes a scaled sprite a plain blended copy.
    SDL_Texture* ScaledCopy(const rt::Sprite& sprite, const SDL_Rect& src, int w, int h, bool grey);

    SDL_Renderer* m_renderer;
    int m_width = 0, m_height = 0;
    std::vector<SDL_Rect> m_clips;
    std::vector<std::size_t> m_saved;
    struct Uploaded {
        std::weak_ptr<rt::Texture> source;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<std::uint64_t, Uploaded> m_textures;                     // key: id * 2 + grey
    std::unordered_set<const SDL_Texture*> m_opaque;                            // uploads without transparency
    using ScaledKey = std::tuple<std::uint64_t, int, int, int, int, int, int>;  // upload key, source, size
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::size_t pixels = 0;
        bool used = true;  // drawn since the last sweep
    };
    std::map<ScaledKey, Scaled> m_scaled;
    std::size_t m_scaledPixels = 0;
    bool m_software = false;
    // Bounds of the scaled copies: their count (sizes that change every frame, a tween, would
    // grow it without end) and their pixels (a few full-screen copies of a large frame).
    static constexpr std::size_t kMaxScaledCopies = 512;
    static constexpr std::size_t kMaxScaledPixels = std::size_t(8) << 20;  // 32 MiB: a dozen full-screen copies
    static constexpr int kMaxScaledSide = 8192;
    void DropScaled(bool onlyUnused);
};

// The material keyword that draws in greyscale.
inline constexpr const char* kGreyKeyword = "GORVINUI_ISGRAY";
inline rt::Color Multiply(rt::Color a, rt::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// 8-bit channel from a 0..1 float, clamped.
std::uint8_t ToByte(float v);
// The luminance used for grey drawing (Rec. 601 weights, the usual for a UI grey-out).
std::uint8_t Luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace app
