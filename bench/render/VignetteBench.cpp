// The vignette pass over a 640x1136 frame, beside a plain per-pixel tint of the same frame:
// the pass should cost at most three times the tint.

#include "bench/support/AllocCounter.h"
#include "runtime/render/ImagePass.h"
#include "runtime/render/Material.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kW = 640, kH = 1136;

struct Frame {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t(kW) * kH * 4, 180);
    rt::ImageBuffer Buffer() { return {kW, kH, kW * 4, pixels.data()}; }
};

// The floor: each pixel's colour multiplied by a tint, in the same fixed point as the pass.
void BM_PlainTint(benchmark::State& state) {
    Frame f;
    const int r = 200, g = 180, b = 160;
    for (auto _ : state) {
        for (int y = 0; y < kH; ++y) {
            std::uint8_t* row = f.pixels.data() + std::size_t(y) * kW * 4;
            for (int x = 0; x < kW; ++x) {
                std::uint8_t* p = row + x * 4;
                p[0] = std::uint8_t((p[0] * r) >> 8);
                p[1] = std::uint8_t((p[1] * g) >> 8);
                p[2] = std::uint8_t((p[2] * b) >> 8);
            }
        }
        benchmark::DoNotOptimize(f.pixels.data());
        benchmark::ClobberMemory();
        std::fill(f.pixels.begin(), f.pixels.end(), std::uint8_t(180));
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_PlainTint)->Unit(benchmark::kMicrosecond);

// The game's setting: a spotlight of radius 0.5 image heights with a soft edge.
void BM_Vignette(benchmark::State& state) {
    Frame f;
    rt::Material m("Hidden/GVVignetteShader");
    m.SetColor("_Vignette_Color", rt::Color(0, 0, 0, 1));
    m.SetVector("_Vignette_Center", {0.5f, 0.5f, 0, 0});
    m.SetVector("_Vignette_Settings", {float(state.range(0)) / 100.f, 0.05f, 0, 0});
    bench::AllocCounter allocs(state);
    for (auto _ : state) {
        auto buffer = f.Buffer();
        rt::Blit(m, buffer);
        benchmark::DoNotOptimize(f.pixels.data());
        benchmark::ClobberMemory();
        std::fill(f.pixels.begin(), f.pixels.end(), std::uint8_t(180));
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
// Intensity 1 (radius 0.5), 0.5 (radius 1: mostly inside), 1.4 (radius 0.1: mostly outside).
BENCHMARK(BM_Vignette)->Arg(100)->Arg(50)->Arg(140)->Unit(benchmark::kMicrosecond);

}  // namespace
