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

void VignettePass(const Material& m, ImageBuffer& frame) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    const Color c = m.GetColor("_Vignette_Color", Color::Black());
    const Vec4 center = m.GetVector("_Vignette_Center");
    const Vec4 settings = m.GetVector("_Vignette_Settings", {1, 0.01f, 0, 0});
    const float W = float(frame.width), H = float(frame.height);
    const float aspect = W / H;
    const float radius = std::max(0.f, 1.5f - settings.x);
    const float edge = std::max(settings.y, 1e-4f);
    const float inner = radius, outer = radius + edge;
    const float inner2 = inner * inner, outer2 = outer * outer;
    const float alpha = std::clamp(c.a, 0.f, 1.f);
    // Blend weights in 0..256 fixed point, so the inner loop works on integers.
    const int cr = int(std::lround(std::clamp(c.r, 0.f, 1.f) * 255.f));
    const int cg = int(std::lround(std::clamp(c.g, 0.f, 1.f) * 255.f));
    const int cb = int(std::lround(std::clamp(c.b, 0.f, 1.f) * 255.f));
    const int full = int(std::lround(alpha * 256.f));
    const float du = aspect / W;  // aspect-corrected step per pixel
    for (int y = 0; y < frame.height; ++y) {
        std::uint8_t* row = frame.pixels + std::ptrdiff_t(y) * frame.pitch;
        const float v = 1.f - (float(y) + 0.5f) / H;  // texture y from the bottom
        const float dy = v - center.y;
        const float dy2 = dy * dy;
        if (dy2 <= inner2 && radius > 0) {
            // Only the part of the row outside the circle changes: find where it starts.
            const float half = std::sqrt(inner2 - dy2);
            const float cx = center.x * aspect;
            const int x0 = std::clamp(int(std::floor((cx - half) / du - 0.5f)), -1, frame.width);
            const int x1 = std::clamp(int(std::ceil((cx + half) / du - 0.5f)), -1, frame.width);
            for (int x = 0; x < frame.width; ++x) {
                if (x > x0 && x < x1) {
                    x = x1 - 1;
                    continue;
                }
                const float dx = (float(x) + 0.5f) * du - cx;
                const float d2 = dx * dx + dy2;
                if (d2 <= inner2) continue;
                int w = full;
                if (d2 < outer2) {
                    const float t = (std::sqrt(d2) - inner) / edge;
                    w = int(float(full) * t * t * (3.f - 2.f * t));
                }
                std::uint8_t* p = row + x * 4;
                p[0] = std::uint8_t(p[0] + (((cr - p[0]) * w) >> 8));
                p[1] = std::uint8_t(p[1] + (((cg - p[1]) * w) >> 8));
                p[2] = std::uint8_t(p[2] + (((cb - p[2]) * w) >> 8));
            }
            continue;
        }
        for (int x = 0; x < frame.width; ++x) {
            const float dx = (float(x) + 0.5f) * du - center.x * aspect;
            const float d2 = dx * dx + dy2;
            int w = full;
            if (d2 < outer2 && d2 > inner2) {
                const float t = (std::sqrt(d2) - inner) / edge;
                w = int(float(full) * t * t * (3.f - 2.f * t));
            } else if (d2 <= inner2) {
                continue;
            }
            std::uint8_t* p = row + x * 4;
            p[0] = std::uint8_t(p[0] + (((cr - p[0]) * w) >> 8));
            p[1] = std::uint8_t(p[1] + (((cg - p[1]) * w) >> 8));
            p[2] = std::uint8_t(p[2] + (((cb - p[2]) * w) >> 8));
        }
    }
}

}  // namespace rt
