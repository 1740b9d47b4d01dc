/*
 * Draws rectangles, sprites, nine-slice sprites and ready-made textures through one SDL renderer.
 * Sprite draws go through Upload, which caches a converted copy per texture, and then Tint, which
 * picks colour, alpha and blend mode from the set of textures known to be opaque. With the
 * software renderer, scaled upright sprites use a second, bounded cache of stretched copies; other
 * transformed sprites become two triangles. The clip stack is shared by the drawing calls, which
 * test for an empty clip themselves because SDL is left unclipped in that case. SweepUnused has to
 * be called now and then to release stale copies from both caches.
 */
#include "app/frontend/Painter.h"

#include "runtime/core/Log.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace app {

// Clamping comes before the cast, so values outside 0..1 saturate instead of wrapping. Halves
// round up: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

std::uint8_t Luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure red
    // gives (76245 + 500) / 1000 = 76.
    return std::uint8_t((299 * r + 587 * g + 114 * b + 500) / 1000);
}

// A null renderer leaves the size at zero. The software flag read here is what later turns on the
// stretched copies in DrawSprite.
Painter::Painter(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (!m_renderer) return;
    SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height);
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Frees the textures but not the renderer, which is not owned. The painter must go before the
// renderer, since destroying an SDL renderer also destroys its textures.
Painter::~Painter() {
    for (auto& [key, up] : m_textures) SDL_DestroyTexture(up.texture);
    for (auto& [key, sc] : m_scaled) SDL_DestroyTexture(sc.texture);
}

// Finds or builds the stretched copy for one source area, size and grey state. It relies on
// DrawSprite having run Upload first, which rules out a null texture and one with too few pixels.
// Null means the caller should draw another way.
SDL_Texture* Painter::ScaledCopy(const rt::Sprite& sprite, const SDL_Rect& src, int w, int h, bool grey) {
    // A mirrored quad can arrive with a negative size; it is turned away here and ends up as
    // triangles.
    if (w <= 0 || h <= 0 || w > kMaxScaledSide || h > kMaxScaledSide) return nullptr;
    const auto& texture = sprite.GetTexture();
    const ScaledKey key{texture->Id() * 2 + (grey ? 1 : 0), src.x, src.y, src.w, src.h, w, h};
    if (auto it = m_scaled.find(key); it != m_scaled.end()) {
        it->second.used = true;
        return it->second.texture;
    }
    const std::size_t pixels = std::size_t(w) * std::size_t(h);
    // Sides within the limit can still be too much together: 8192 x 8192 is 67108864 pixels
    // against a budget of 8388608. Refusing such a copy here also guarantees that any other fits
    // once the cache has been emptied.
    if (pixels > kMaxScaledPixels) return nullptr;
    // Full: what was not drawn since the last sweep goes first, everything only if that is not
    // enough (every copy in use: sizes that change every frame).
    if (m_scaled.size() >= kMaxScaledCopies || m_scaledPixels + pixels > kMaxScaledPixels) DropScaled(true);
    if (m_scaled.size() >= kMaxScaledCopies || m_scaledPixels + pixels > kMaxScaledPixels) DropScaled(false);
    // This surface only borrows the texture's pixels and is only read from, which is why casting
    // away const is acceptable and freeing it leaves the pixels alone.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture->Pixels().data()), texture->Width(),
                                                            texture->Height(), 32, texture->Width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = nullptr;
    bool opaque = true;
    if (whole && out) {
        // The stretch needs source and target in the same 32-bit format, hence the conversion of
        // the whole texture first.
        SDL_Surface* part = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Rect s = src;
        SDL_Rect d{0, 0, w, h};
        if (part && SDL_SoftStretchLinear(part, &s, out, &d) == 0) {
            auto* px = static_cast<std::uint32_t*>(out->pixels);
            for (int y = 0; y < h; ++y) {
                // Rows are stepped by pitch in bytes, because a surface row may be longer than w *
                // 4.
                auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(px) + y * out->pitch);
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t v = row[x];
                    if (grey) {
                        // In ARGB8888 alpha is the top byte, then red, green and blue. The grey
                        // value replaces those three and leaves alpha as it was.
                        const std::uint8_t l = Luminance(std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v));
                        row[x] = (v & 0xFF000000u) | std::uint32_t(l) << 16 | std::uint32_t(l) << 8 | l;
                    }
                    opaque = opaque && (v >> 24) == 255;
                }
            }
            t = SDL_CreateTextureFromSurface(m_renderer, out);
        }
        SDL_FreeSurface(part);
    }
    SDL_FreeSurface(whole);
    SDL_FreeSurface(out);
    if (!t) return nullptr;
    // Judged on the stretched pixels, so an upright area without transparency can be drawn
    // unblended even if the rest of its texture is transparent.
    if (opaque) m_opaque.insert(t);
    m_scaled.emplace(key, Scaled{t, pixels, true});
    m_scaledPixels += pixels;
    return t;
}

// Only records the numbers that VisibleRect reports when nothing is clipped; neither the clip
// stack nor SDL's own state changes.
void Painter::SetFrameSize(int width, int height) {
    m_width = width;
    m_height = height;
}

void Painter::Clear(rt::Color c) {
    if (ClipEmpty()) return;
    // Without blending the colour replaces what is there, alpha included, so clearing to a
    // transparent colour really clears.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    if (m_clips.empty()) {
        SDL_RenderClear(m_renderer);
    } else {
        // SDL_RenderClear ignores the clip rectangle; a camera's viewport must not wipe the rest.
        const SDL_Rect r = m_clips.back();
        SDL_RenderFillRect(m_renderer, &r);
    }
}

void Painter::FillRect(const SDL_FRect& rect, rt::Color c) {
    if (ClipEmpty() || c.a <= 0) return;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderFillRectF(m_renderer, &rect);
}

// The cache is looked up by id alone, so pixels changed after the first upload do not show. The
// normal and grey versions have separate entries: id 7 uses keys 14 and 15.
SDL_Texture* Painter::Upload(const std::shared_ptr<rt::Texture>& texture, bool grey) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    const std::uint64_t key = texture->Id() * 2 + (grey ? 1 : 0);
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second.texture;
    const auto& px = texture->Pixels();
    // Guards the copy below, which reads width * height * 4 bytes. Surplus bytes are ignored.
    if (px.size() < std::size_t(texture->Width()) * std::size_t(texture->Height()) * 4) {
        rt::Log::Errorf("Texture \"{}\" has fewer pixels than its size", texture->Path());
        return nullptr;
    }
    // The frame's own format: the software renderer then copies rows instead of converting
    // every pixel on every draw.
    SDL_Texture* t =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture->Width(), texture->Height());
    if (!t) {
        rt::Log::Errorf("Cannot upload texture \"{}\": {}", texture->Path(), SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(
        px.begin(), px.begin() + std::ptrdiff_t(std::size_t(texture->Width()) * std::size_t(texture->Height()) * 4));
    bool opaque = true;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (grey) rgba[i] = rgba[i + 1] = rgba[i + 2] = Luminance(rgba[i], rgba[i + 1], rgba[i + 2]);
        opaque = opaque && rgba[i + 3] == 255;
    }
    std::vector<std::uint8_t> argb(rgba.size());
    SDL_ConvertPixels(texture->Width(), texture->Height(), SDL_PIXELFORMAT_RGBA32, rgba.data(), texture->Width() * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), texture->Width() * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), texture->Width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Scaled artwork is filtered, as the software path's stretched copies are.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (opaque) m_opaque.insert(t);
    // The source is held weakly, so the cache does not keep a texture alive and SweepUnused can
    // tell when it has gone.
    m_textures.emplace(key, Uploaded{texture, t});
    return t;
}

void Painter::DropScaled(bool onlyUnused) {
    std::erase_if(m_scaled, [&](auto& entry) {
        if (onlyUnused && entry.second.used) return false;
        // The pointer must leave the opaque set along with the texture: a later texture could get
        // the same address and would then be drawn without blending.
        m_opaque.erase(entry.second.texture);
        SDL_DestroyTexture(entry.second.texture);
        m_scaledPixels -= entry.second.pixels;
        return true;
    });
}

void Painter::SweepUnused() {
    // Scaled copies carry no owner: those not drawn since the last sweep go (a scene that left,
    // a tween's passing sizes); dropping those in use would only rebuild them the next frame.
    DropScaled(true);
    // Clearing the marks starts a new period. A copy survives the next sweep only if ScaledCopy
    // hands it out again before then.
    for (auto& [k, sc] : m_scaled) sc.used = false;
    std::erase_if(m_textures, [this](auto& entry) {
        if (!entry.second.source.expired()) return false;
        m_opaque.erase(entry.second.texture);
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

// May upload the texture as a side effect. The answer errs towards false: opacity is known for the
// whole texture, so an opaque sprite on a sheet with transparency elsewhere does not count.
bool Painter::DrawsOpaque(const rt::Sprite& sprite, const Quad& quad, rt::Color tint, bool grey) {
    if (tint.a < 1 || quad.angle != 0) return false;
    SDL_Texture* t = Upload(sprite.GetTexture(), grey);
    return t && m_opaque.count(t) != 0;
}

// Modulation and blend mode stay on the SDL texture between draws, and sprites can share one
// texture, so they are set again before each draw.
void Painter::Tint(SDL_Texture* t, rt::Color c) const {
    const Uint8 a = ToByte(c.a);
    SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(t, a);
    // An opaque image drawn at full alpha needs no blending: a plain copy is several times faster.
    SDL_SetTextureBlendMode(t, a == 255 && m_opaque.count(t) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

namespace {
// The sprite's area is stored as floats; rounding to the nearest pixel avoids losing one to
// truncation.
SDL_Rect SourceRect(const rt::Sprite& s) {
    const rt::Rect& r = s.TextureRect();
    return SDL_Rect{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)), int(std::lround(r.height))};
}
}  // namespace

// Takes the cheapest route that fits: a plain copy, then a cached stretched copy on the software
// renderer, then two triangles for rotation, mirroring or other scaling.
void Painter::DrawSprite(const rt::Sprite& sprite, const Quad& quad, rt::Color tint, bool grey) {
    if (tint.a <= 0 || quad.rect.w == 0 || quad.rect.h == 0 || ClipEmpty()) return;
    SDL_Texture* t = Upload(sprite.GetTexture(), grey);
    if (!t) return;
    Tint(t, tint);
    const SDL_Rect src = SourceRect(sprite);
    const SDL_FRect& r = quad.rect;
    // A negative size mirrors just as a flip flag does, and both together cancel out.
    const bool flipX = quad.flipX != (r.w < 0), flipY = quad.flipY != (r.h < 0);
    // Unrotated, unmirrored and unscaled: a straight copy, the software renderer's fastest path.
    if (quad.angle == 0 && !flipX && !flipY && std::abs(r.w - float(src.w)) < 0.5f && std::abs(r.h - float(src.h)) < 0.5f) {
        // Both position and size snap to whole pixels, so one source pixel lands on exactly one
        // frame pixel.
        const SDL_FRect dst{std::round(r.x), std::round(r.y), float(src.w), float(src.h)};
        SDL_RenderCopyF(m_renderer, t, &src, &dst);
        return;
    }
    if (m_software && quad.angle == 0 && !flipX && !flipY) {
        if (SDL_Texture* scaled = ScaledCopy(sprite, src, int(std::lround(r.w)), int(std::lround(r.h)), grey)) {
            Tint(scaled, tint);
            const SDL_FRect dst{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
            SDL_RenderCopyF(m_renderer, scaled, nullptr, &dst);
            return;
        }
    }
    // Everything else as two textured triangles: the software renderer maps them in one pass,
    // where a rotated copy would first build a rotated image and a scaled one a stretched image.
    const float tw = float(sprite.GetTexture()->Width()), th = float(sprite.GetTexture()->Height());
    // Texture coordinates are fractions of the whole texture, not of the sprite: an area from 64
    // to 128 on a 256-wide texture spans 0.25 to 0.5. Mirroring just swaps the two ends.
    float u0 = float(src.x) / tw, u1 = float(src.x + src.w) / tw, v0 = float(src.y) / th, v1 = float(src.y + src.h) / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const float w = std::abs(r.w), h = std::abs(r.h);
    // A negative size extends left or up from the origin, so the true top-left corner is worked
    // out before the pivot is placed in it.
    const float x0 = std::min(r.x, r.x + r.w), y0 = std::min(r.y, r.y + r.h);
    const float px = x0 + quad.pivot.x * w, py = y0 + quad.pivot.y * h;
    const double rad = quad.angle * 3.14159265358979323846 / 180.0;
    const float c = float(std::cos(rad)), sn = float(std::sin(rad));
    const SDL_Color col{255, 255, 255, ToByte(tint.a)};
    // From here the vertices carry the tint, so the texture's own modulation goes back to neutral.
    // The blend mode chosen by Tint stays.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const SDL_Color vc{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), col.a};
    auto corner = [&](float x, float y, float u, float v) {
        const float dx = x - px, dy = y - py;
        // With y pointing down this turns clockwise: at 90 degrees a corner 10 to the right of the
        // pivot ends 10 below it.
        return SDL_Vertex{SDL_FPoint{px + dx * c - dy * sn, py + dx * sn + dy * c}, vc, SDL_FPoint{u, v}};
    };
    const SDL_Vertex verts[4] = {corner(x0, y0, u0, v0), corner(x0 + w, y0, u1, v0), corner(x0 + w, y0 + h, u1, v1),
                                 corner(x0, y0 + h, u0, v1)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, t, verts, 4, kIndices, 6);
}

// Splits source and target into three columns and three rows each and copies the cells one to one.
// Corners take the border size both ways, edges stretch along one axis, and the middle fills the
// rest.
void Painter::DrawSliced(const rt::Sprite& sprite, const SDL_FRect& rect, float borderScale, rt::Color tint, bool grey) {
    if (tint.a <= 0 || rect.w <= 0 || rect.h <= 0 || ClipEmpty()) return;
    SDL_Texture* t = Upload(sprite.GetTexture(), grey);
    if (!t) return;
    Tint(t, tint);
    const SDL_Rect src = SourceRect(sprite);
    const rt::Borders& b = sprite.Border();
    // Source columns/rows: left border, middle, right border (top row first: texture rows run down).
    const float sx[4] = {float(src.x), float(src.x) + b.left, float(src.x + src.w) - b.right, float(src.x + src.w)};
    const float sy[4] = {float(src.y), float(src.y) + b.top, float(src.y + src.h) - b.bottom, float(src.y + src.h)};
    // Borders larger than the rectangle shrink together so they never overlap.
    float l = b.left * borderScale, r = b.right * borderScale, tp = b.top * borderScale, bt = b.bottom * borderScale;
    // For example, borders of 40 and 40 in a width of 60 give k = 0.75 and become 30 and 30,
    // leaving no middle. Width and height shrink independently.
    if (l + r > rect.w && l + r > 0) {
        const float k = rect.w / (l + r);
        l *= k;
        r *= k;
    }
    if (tp + bt > rect.h && tp + bt > 0) {
        const float k = rect.h / (tp + bt);
        tp *= k;
        bt *= k;
    }
    const float dx[4] = {rect.x, rect.x + l, rect.x + rect.w - r, rect.x + rect.w};
    const float dy[4] = {rect.y, rect.y + tp, rect.y + rect.h - bt, rect.y + rect.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect s{int(sx[col]), int(sy[row]), int(sx[col + 1] - sx[col]), int(sy[row + 1] - sy[row])};
            const SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Skips cells that have nothing to show, such as those of a zero border; a sprite
            // without borders is drawn as its middle cell alone.
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            SDL_RenderCopyF(m_renderer, t, &s, &d);
        }
    }
}

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, rt::Color tint) {
    if (!texture || tint.a <= 0 || ClipEmpty()) return;
    // The caller's blend mode stays: text runs blend, effect results replace.
    SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    // These settings remain on the caller's texture after the draw.
    SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
    SDL_RenderCopyF(m_renderer, texture, src, &dst);
}

// Each entry is already cut by the one below, so the top alone describes the whole clip.
// {0,0,100,100} followed by {50,50,100,100} stores {50,50,50,50}. An empty result is pushed too,
// so each push still has its matching pop.
void Painter::PushClip(SDL_Rect rect) {
    if (!m_clips.empty()) {
        SDL_Rect out{};
        if (!SDL_IntersectRect(&rect, &m_clips.back(), &out)) out = SDL_Rect{0, 0, 0, 0};
        rect = out;
    }
    m_clips.push_back(rect);
    ApplyClip();
}

void Painter::PopClip() {
    if (m_clips.empty()) return;
    m_clips.pop_back();
    ApplyClip();
}

// Undoes the pushes made since the matching SaveClip, however many there were. It cannot bring
// back entries popped below the saved depth.
void Painter::RestoreClip() {
    if (m_saved.empty()) return;
    const std::size_t depth = m_saved.back();
    m_saved.pop_back();
    if (m_clips.size() <= depth) return;
    m_clips.resize(depth);
    ApplyClip();
}

bool Painter::ClipEmpty() const { return !m_clips.empty() && (m_clips.back().w <= 0 || m_clips.back().h <= 0); }

SDL_Rect Painter::VisibleRect() const { return m_clips.empty() ? SDL_Rect{0, 0, m_width, m_height} : m_clips.back(); }

void Painter::ResetClip(const SDL_Rect* rect) {
    m_clips.clear();
    // Saved depths refer to the stack just emptied, so they go with it; a RestoreClip still
    // pending from before then does nothing.
    m_saved.clear();
    if (rect) m_clips.push_back(*rect);
    ApplyClip();
}

void Painter::ApplyClip() {
    // Because SDL ends up unclipped here, any new drawing method has to test ClipEmpty() first or
    // it would paint over the whole frame.
    if (m_clips.empty() || ClipEmpty()) {
        // An empty clip is kept as "draw nothing" by ClipEmpty(); SDL reads a zero-size clip as none.
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_RenderSetClipRect(m_renderer, &m_clips.back());
}

}  // namespace app
