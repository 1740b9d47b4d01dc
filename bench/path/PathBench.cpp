// Paths: a frame of 500 followers on one curved path of 40 points, beside a frame of 500 plain
// components that move their objects by a straight-line blend; and looking up a point by
// distance on that path. Each reports the heap allocations of its steady state.

#include "bench/support/AllocCounter.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/path/Path.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using bench::AllocCounter;
constexpr int kFollowers = 500;
constexpr float kDt = 1.f / 60.f;

std::vector<rt::Vec3> Wave() {
    std::vector<rt::Vec3> pts;
    for (int i = 0; i < 40; ++i) pts.push_back({float(i) * 0.5f, std::sin(float(i) * 0.7f) * 2});
    return pts;
}

rt::Path* MakePath() {
    auto* p = rt::SceneObject::Create("Track")->AddComponent<rt::Path>();
    p->SetPoints(Wave());
    p->SetSpace(rt::PathSpace::Local);
    return p;
}

// The same per-frame move without a path: a blend between two points by the time travelled.
class Blender : public rt::Component {
public:
    float speed = 1, travelled = 0;

protected:
    void OnUpdate() override {
        travelled = std::fmod(travelled + speed * rt::Time::DeltaTime(), 20.f);
        const rt::Vec3 a{0, 0}, b{20, 0};
        GetTransform()->SetPosition(a + (b - a) * (travelled / 20.f));
    }
};

struct World {
    World() {
        rt::RunState::Get().Reset();
        rt::RegisterPathTypes();
    }
    ~World() { rt::RunState::Get().Reset(); }
};

void BM_FrameOf500PathFollowers(benchmark::State& state) {
    World world;
    rt::Path* path = MakePath();
    for (int i = 0; i < kFollowers; ++i) {
        auto* f = rt::SceneObject::Create("F")->AddComponent<rt::PathFollower>();
        f->SetPath(path);
        f->SetSpeed(0.5f + float(i % 7) * 0.3f);
        f->SetEndAction(rt::PathEnd::Loop);
    }
    for (int i = 0; i < 3; ++i) rt::Engine::Get().Tick(kDt);
    {
        AllocCounter allocs(state);
        for (auto _ : state) rt::Engine::Get().Tick(kDt);
    }
    state.counters["followers"] = kFollowers;
}
BENCHMARK(BM_FrameOf500PathFollowers);

void BM_FrameOf500PlainBlends(benchmark::State& state) {
    World world;
    for (int i = 0; i < kFollowers; ++i) rt::SceneObject::Create("B")->AddComponent<Blender>()->speed = 0.5f + float(i % 7) * 0.3f;
    for (int i = 0; i < 3; ++i) rt::Engine::Get().Tick(kDt);
    {
        AllocCounter allocs(state);
        for (auto _ : state) rt::Engine::Get().Tick(kDt);
    }
    state.counters["objects"] = kFollowers;
}
BENCHMARK(BM_FrameOf500PlainBlends);

void BM_PointAtOnAFortyPointPath(benchmark::State& state) {
    World world;
    rt::Path* path = MakePath();
    const float length = path->Length();
    float d = 0;
    AllocCounter allocs(state);
    for (auto _ : state) {
        d = std::fmod(d + 0.37f, length);
        benchmark::DoNotOptimize(path->PointAt(d));
    }
}
BENCHMARK(BM_PointAtOnAFortyPointPath);

}  // namespace
