// Point tweens: a frame of 100 looping PointTweens (each a routine stepping at the end of the
// frame) beside a frame of 100 plain components making the same blend in their update, in the
// same binary. Each reports the heap allocations of its steady state.

#include "bench/support/AllocCounter.h"
#include "game/levels/LevelScripts.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using bench::AllocCounter;
constexpr int kMovers = 100;
constexpr float kDt = 1.f / 60.f;
const rt::Vec3 kFrom{0, 0, 0}, kTo{3, 1, 0};

// What a point tween does per frame, without the routine: a fixed step of progress along the
// segment, back and forth.
class PlainBlend : public rt::Component {
public:
    float progress = 0, step = 0.02f;
    bool forward = true;

protected:
    void OnUpdate() override {
        progress = std::clamp(forward ? progress + step : progress - step, 0.f, 1.f);
        if (progress >= 1.f || progress <= 0.f) forward = !forward;
        GetTransform()->SetLocalPosition(kFrom + (kTo - kFrom) * progress);
    }
};

struct World {
    World() { rt::RunState::Get().Reset(); }
    ~World() { rt::RunState::Get().Reset(); }
};

void Steady(benchmark::State& state) {
    for (int i = 0; i < 5; ++i) rt::Engine::Get().Tick(kDt);
    {
        AllocCounter allocs(state);
        for (auto _ : state) rt::Engine::Get().Tick(kDt);
    }
    state.counters["movers"] = kMovers;
}

void BM_FrameOf100PointTweens(benchmark::State& state) {
    World world;
    for (int i = 0; i < kMovers; ++i) {
        auto* t = rt::SceneObject::Create("Mover")->AddComponent<PointTween>();
        t->pointList = {kFrom, kTo};
        t->time = 1;
        t->isLoop = t->isPingPong = true;
        t->Play();
    }
    Steady(state);
}
BENCHMARK(BM_FrameOf100PointTweens);

void BM_FrameOf100PlainBlends(benchmark::State& state) {
    World world;
    for (int i = 0; i < kMovers; ++i) rt::SceneObject::Create("Mover")->AddComponent<PlainBlend>();
    Steady(state);
}
BENCHMARK(BM_FrameOf100PlainBlends);

}  // namespace
