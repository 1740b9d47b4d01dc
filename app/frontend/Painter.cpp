#include "app/frontend/Painter.h"

#include "runtime/core/Log.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace app {

std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

std::uint8_t Luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::uint8_t((299 * r + 587 * g + 114 * b + 500) / 1000);
}

Painter::Painter(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height);
}

Painter::~Painter() {
    for (auto& [key, up] : m_textures) SDL_DestroyTexture(up.texture);
}

void Painter::SetFrameSize(int width, int height) {
    m_width = width;
    m_height = height;
}

void Painter::Clear(rt::Color c) {
    if (ClipEmpty()) return;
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

SDL_Texture* Painter::Upload(const std::shared_ptr<rt::Texture>& texture, bool grey) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    const std::uint64_t key = texture->Id() * 2 + (grey ? 1 : 0);
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second.texture;
    const auto& px = texture->Pixels();
    if (px.size() < std::size_t(texture->Width()) * std::size_t(texture->Height()) * 4) {
        rt::Log::Errorf("Texture \"{}\" has fewer pixels than its size", texture->Path());
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                       texture->Height());
    if (!t) {
        rt::Log::Errorf("Cannot upload texture \"{}\": {}", texture->Path(), SDL_GetError());
        return nullptr;
    }
    if (grey) {
        std::vector<std::uint8_t> g(px.begin(), px.end());
        for (std::size_t i = 0; i + 3 < g.size(); i += 4) g[i] = g[i + 1] = g[i + 2] = Luminance(g[i], g[i + 1], g[i + 2]);
        SDL_UpdateTexture(t, nullptr, g.data(), texture->Width() * 4);
    } else {
        SDL_UpdateTexture(t, nullptr, px.data(), texture->Width() * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    m_textures.emplace(key, Uploaded{texture, t});
    return t;
}

void Painter::SweepUnused() {
    std::erase_if(m_textures, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

namespace {
void Tint(SDL_Texture* t, rt::Color c) {
    SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(t, ToByte(c.a));
}

SDL_Rect SourceRect(const rt::Sprite& s) {
    const rt::Rect& r = s.TextureRect();
    return SDL_Rect{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)), int(std::lround(r.height))};
}
}  // namespace

void Painter::DrawSprite(const rt::Sprite& sprite, const Quad& quad, rt::Color tint, bool grey) {
    if (tint.a <= 0 || quad.rect.w == 0 || quad.rect.h == 0 || ClipEmpty()) return;
    SDL_Texture* t = Upload(sprite.GetTexture(), grey);
    if (!t) return;
    Tint(t, tint);
    const SDL_Rect src = SourceRect(sprite);
    SDL_FRect dst = quad.rect;
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    // Negative sizes (mirroring scales) become flips, which SDL draws; a negative rectangle it skips.
    if (dst.w < 0) {
        dst.x += dst.w;
        dst.w = -dst.w;
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (dst.h < 0) {
        dst.y += dst.h;
        dst.h = -dst.h;
        flip ^= SDL_FLIP_VERTICAL;
    }
    if (quad.angle == 0 && flip == 0) {
        SDL_RenderCopyF(m_renderer, t, &src, &dst);
        return;
    }
    const SDL_FPoint centre{quad.pivot.x * dst.w, quad.pivot.y * dst.h};
    SDL_RenderCopyExF(m_renderer, t, &src, &dst, quad.angle, &centre, SDL_RendererFlip(flip));
}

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
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            SDL_RenderCopyF(m_renderer, t, &s, &d);
        }
    }
}

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, rt::Color tint) {
    if (!texture || tint.a <= 0 || ClipEmpty()) return;
    Tint(texture, tint);
    SDL_RenderCopyF(m_renderer, texture, src, &dst);
}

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

void Painter::RestoreClip() {
    if (m_saved.empty()) return;
    const std::size_t depth = m_saved.back();
    m_saved.pop_back();
    if (m_clips.size() <= depth) return;
    m_clips.resize(depth);
    ApplyClip();
}

bool Painter::ClipEmpty() const { return !m_clips.empty() && (m_clips.back().w <= 0 || m_clips.back().h <= 0); }

void Painter::ResetClip(const SDL_Rect* rect) {
    m_clips.clear();
    m_saved.clear();
    if (rect) m_clips.push_back(*rect);
    ApplyClip();
}

void Painter::ApplyClip() {
    if (m_clips.empty() || ClipEmpty()) {
        // An empty clip is kept as "draw nothing" by ClipEmpty(); SDL reads a zero-size clip as none.
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_RenderSetClipRect(m_renderer, &m_clips.back());
}

}  // namespace app
