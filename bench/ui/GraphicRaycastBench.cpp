// One graphic raycast over a canvas of 300 graphics, and the allocations a query makes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> g_allocations{0};
}

// Replaced globally so the counter sees every allocation of the query path.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

static void BM_GraphicRaycast300(benchmark::State& state) {
    rt::Engine::Get().Reset();
    rt::Device::SetScreenSize(640, 1136);
    auto* obj = rt::SceneObject::CreateWith<rt::RectTransform>("Canvas");
    auto* canvas = obj->AddComponent<rt::Canvas>();
    auto* raycaster = obj->AddComponent<rt::GraphicRaycaster>();
    // 30 panels of 10 cells each, overlapping so that a query meets many hits.
    for (int p = 0; p < 30; ++p) {
        auto* panel = rt::SceneObject::CreateWith<rt::RectTransform>("Panel", canvas->Root());
        static_cast<rt::RectTransform*>(panel->GetTransform())->SetSizeDelta({600, 600});
        panel->AddComponent<rt::Image>();
        for (int c = 0; c < 9; ++c) {
            auto* cell = rt::SceneObject::CreateWith<rt::RectTransform>("Cell", panel->GetTransform());
            auto* r = static_cast<rt::RectTransform*>(cell->GetTransform());
            r->SetSizeDelta({100, 100});
            r->SetAnchoredPosition({float(c % 3) * 40 - 40, float(c / 3) * 40 - 40});
            cell->AddComponent<rt::Image>();
        }
    }
    std::vector<rt::RaycastResult> hits;
    hits.reserve(512);
    raycaster->Raycast({320, 568}, hits);  // builds the drawing order once
    const long before = g_allocations.load();
    std::size_t found = 0;
    for (auto _ : state) {
        hits.clear();
        raycaster->Raycast({320, 568}, hits);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    const long allocations = g_allocations.load() - before;
    state.counters["hits"] = double(found);
    state.counters["allocs_per_query"] = double(allocations) / double(state.iterations());
    rt::Engine::Get().Reset();
}
BENCHMARK(BM_GraphicRaycast300);
