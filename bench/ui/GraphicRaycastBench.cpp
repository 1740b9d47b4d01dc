// One graphic raycast over a canvas of 300 graphics, and the allocations a query makes.
#include "bench/support/AllocCounter.h"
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

// Builds the canvas outside the timed loop: 30 panels with 9 cells each, and an Image on both,
// give 30 * 10 = 300 graphics. The query point (320, 568) is the middle of the 640 by 1136 screen.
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
            // Puts the cells on a 3 by 3 grid with steps of 40: c = 5 gives (2 * 40 - 40, 1 * 40 -
            // 40) = (40, 0). At 100 wide, neighbours overlap.
            r->SetAnchoredPosition({float(c % 3) * 40 - 40, float(c / 3) * 40 - 40});
            cell->AddComponent<rt::Image>();
        }
    }
    std::vector<rt::RaycastResult> hits;
    // Room for more than the 300 graphics, so that growth of this vector does not show up as
    // allocations of the query.
    hits.reserve(512);
    raycaster->Raycast({320, 568}, hits);  // builds the drawing order once
    std::size_t found = 0;
    {
        // Starts counting after the set-up and the first raycast; the inner scope ends it before
        // the code below allocates for the "hits" counter.
        bench::AllocCounter allocs(state, "allocs_per_query");
        for (auto _ : state) {
            // Drops the last query's hits but keeps the capacity.
            hits.clear();
            raycaster->Raycast({320, 568}, hits);
            found = hits.size();
            benchmark::DoNotOptimize(hits.data());
        }
    }
    state.counters["hits"] = double(found);
    rt::Engine::Get().Reset();
}
BENCHMARK(BM_GraphicRaycast300);
