#include "runtime/render/ImagePass.h"

#include "runtime/render/Material.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rt {

bool Blit(const Material& material, ImageBuffer& frame) {
    if (material.Shader() == "Hidden/GVVignetteShader") {
        VignettePass(material, frame);
        return true;
    }
    return false;
}

namespace {

struct Blend {
    int r, g, b;  // the colour, 0..255
    int full;     // its weight where it covers fully, 0..256 (the colour's alpha)

    void Apply(std::uint8_t* p, int w) const {
        p[0] = std::uint8_t(p[0] + (((r - p[0]) * w) >> 8));
        p[1] = std::uint8_t(p[1] + (((g - p[1]) * w) >> 8));
        p[2] = std::uint8_t(p[2] + (((b - p[2]) * w) >> 8));
    }
    // Pixels [x0, x1) of a row, fully covered.
    void Fill(std::uint8_t* row, int x0, int x1) const {
        if (full >= 256) {
            for (int x = x0; x < x1; ++x) {
                std::uint8_t* p = row + x * 4;
                p[0] = std::uint8_t(r);
                p[1] = std::uint8_t(g);
                p[2] = std::uint8_t(b);
            }
        } else {
            for (int x = x0; x < x1; ++x) Apply(row + x * 4, full);
        }
    }
};

}  // namespace

void VignettePass(const Material& m, ImageBuffer& frame) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    const Color c = m.GetColor("_Vignette_Color", Color::Black());
    const Vec4 center = m.GetVector("_Vignette_Center");
    const Vec4 settings = m.GetVector("_Vignette_Settings", {1, 0.01f, 0, 0});
    const int W = frame.width, H = frame.height;
    // Distances in image heights: a pixel is 1/H wide and high, so the circle is round.
    const float px = 1.f / float(H);
    const float cx = center.x * float(W) * px;
    const float inner = std::max(0.f, 1.5f - settings.x);
    const float edge = std::max(settings.y, 1e-4f);
    const float outer = inner + edge;
    const Blend blend{int(std::lround(std::clamp(c.r, 0.f, 1.f) * 255.f)), int(std::lround(std::clamp(c.g, 0.f, 1.f) * 255.f)),
                      int(std::lround(std::clamp(c.b, 0.f, 1.f) * 255.f)), int(std::lround(std::clamp(c.a, 0.f, 1.f) * 256.f))};
    if (blend.full == 0) return;
    // The first pixel whose centre lies at or beyond u (image heights from the left edge).
    auto firstAt = [&](float u) { return std::clamp(int(std::ceil(u / px - 0.5f)), 0, W); };
    for (int y = 0; y < H; ++y) {
        std::uint8_t* row = frame.pixels + std::ptrdiff_t(y) * frame.pitch;
        const float v = 1.f - (float(y) + 0.5f) * px;  // texture y from the bottom
        const float dy = v - center.y;
        const float dy2 = dy * dy;
        if (dy2 >= outer * outer) {
            blend.Fill(row, 0, W);
            continue;
        }
        // Outside the outer circle: covered; inside the inner one: untouched; between: the edge.
        const float halfOuter = std::sqrt(outer * outer - dy2);
        const int o0 = firstAt(cx - halfOuter), o1 = firstAt(cx + halfOuter);
        blend.Fill(row, 0, o0);
        blend.Fill(row, o1, W);
        int i0 = o1, i1 = o1;
        if (dy2 < inner * inner) {
            const float halfInner = std::sqrt(inner * inner - dy2);
            i0 = std::max(o0, firstAt(cx - halfInner));
            i1 = std::min(o1, firstAt(cx + halfInner));
        }
        auto soft = [&](int x0, int x1) {
            for (int x = x0; x < x1; ++x) {
                const float dx = (float(x) + 0.5f) * px - cx;
                const float d = std::sqrt(dx * dx + dy2);
                if (d <= inner) continue;
                const float t = std::min(1.f, (d - inner) / edge);
                blend.Apply(row + x * 4, int(float(blend.full) * t * t * (3.f - 2.f * t)));
            }
        };
        soft(o0, i0);
        soft(i1, o1);
    }
}

}  // namespace rt
