// State machines: one frame of 500 machines (half of them in a state with a per-frame action)
// beside the same per-frame work called through a virtual call in a plain loop, and loading a
// scene of 100 machines of 10 states beside parsing its JSON alone. Each reports the heap
// allocations of its steady state as "allocs_per_iter".

#include "bench/support/AllocCounter.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/UITypes.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::AllocCounter;
using nlohmann::json;

constexpr int kMachines = 500;
constexpr float kDt = 1.f / 60.f;

// Half the machines read their position every frame; the other half wait for an event.
json FrameScene(bool withMachines) {
    json objects = json::array();
    for (int i = 0; i < kMachines; ++i) {
        json o = {{"name", "M" + std::to_string(i)}, {"transform", {{"position", {i % 7, i % 5}}}}};
        if (withMachines) {
            const bool runs = i % 2 == 0;
            json states = {
                {"Idle", {{"on", {{"GO", "Run"}}}}},
                {"Run", {{"actions", json::array({{{"action", "GetPosition"}, {"store", {{"var", "p"}}}, {"everyFrame", true}}})}}}};
            o["components"] = json::array({{{"type", "Fsm"},
                                            {"fields",
                                             {{"name", "M"},
                                              {"start", runs ? "Run" : "Idle"},
                                              {"variables", {{"p", {{"vector", {0, 0}}}}}},
                                              {"states", states}}}}});
        }
        objects.push_back(o);
    }
    return {{"objects", objects}};
}

// 100 machines of 10 states, each state with a wait, an event to another machine and two
// transitions.
json LoadScene() {
    json objects = json::array();
    for (int m = 0; m < 100; ++m) {
        json states = json::object();
        for (int s = 0; s < 10; ++s) {
            const std::string next = "S" + std::to_string((s + 1) % 10);
            states["S" + std::to_string(s)] = {
                {"actions", json::array({{{"action", "Wait"}, {"time", 0.5}},
                                         {{"action", "SendEvent"}, {"to", {{"object", "M" + std::to_string((m + 1) % 100)}}}, {"event", "PING"}, {"delay", 1}},
                                         {{"action", "Add"}, {"var", {{"var", "n"}}}, {"add", 1}}})},
                {"on", {{"PING", next}}},
                {"next", next}};
        }
        objects.push_back({{"name", "M" + std::to_string(m)},
                           {"components", json::array({{{"type", "Fsm"},
                                                        {"fields",
                                                         {{"name", "M"},
                                                          {"start", "S0"},
                                                          {"variables", {{"n", {{"int", 0}}}}},
                                                          {"states", states}}}}})}});
    }
    return {{"objects", objects}};
}

// A content folder with the benchmark's scenes, and the engine set up to load them.
struct Content {
    fs::path root = fs::temp_directory_path() / "brevane-fsm-bench";
    std::string loadText;
    Content() {
        fs::create_directories(root / "Scenes");
        fs::create_directories(root / "Resources");
        std::ofstream(root / "Scenes" / "Machines.json") << FrameScene(true).dump();
        std::ofstream(root / "Scenes" / "Plain.json") << FrameScene(false).dump();
        loadText = LoadScene().dump();
        std::ofstream(root / "Scenes" / "Load.json") << loadText;
        rt::RunState::Get().Reset();
        rt::Resources::SetContentRoot(root);
        rt::RegisterRenderTypes();
        rt::RegisterUITypes();
        rt::Content::Install();
        rt::RegisterFsmTypes();
    }
    ~Content() {
        rt::RunState::Get().Reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void FrameOf(benchmark::State& state, const char* scene) {
    Content content;
    rt::Engine::Get().LoadSceneNow(scene);
    for (int i = 0; i < 3; ++i) rt::Engine::Get().Tick(kDt);  // first frames and warm caches
    {
        AllocCounter allocs(state);
        for (auto _ : state) rt::Engine::Get().Tick(kDt);
    }
    state.counters["machines"] = kMachines;
}

void BM_FrameOf500Machines(benchmark::State& state) { FrameOf(state, "Machines"); }
BENCHMARK(BM_FrameOf500Machines);

// The same frame with the 500 objects and no machines: the engine's own share.
void BM_FrameOf500PlainObjects(benchmark::State& state) { FrameOf(state, "Plain"); }
BENCHMARK(BM_FrameOf500PlainObjects);

// The per-frame work of the running half, through one virtual call each.
struct Work {
    virtual ~Work() = default;
    virtual void Run() = 0;
};
struct ReadPosition final : Work {
    rt::Transform* transform;
    rt::Vec3 stored;
    explicit ReadPosition(rt::Transform* t) : transform(t) {}
    void Run() override { stored = transform->Position(); }
};

void BM_PlainLoopOfTheSameWork(benchmark::State& state) {
    Content content;
    rt::Engine::Get().LoadSceneNow("Plain");
    std::vector<std::unique_ptr<Work>> work;
    for (int i = 0; i < kMachines; i += 2)
        work.push_back(std::make_unique<ReadPosition>(rt::SceneObject::Find("M" + std::to_string(i))->GetTransform()));
    {
        AllocCounter allocs(state);
        for (auto _ : state) {
            for (auto& w : work) w->Run();
            benchmark::ClobberMemory();
        }
    }
    state.counters["machines"] = kMachines;
}
BENCHMARK(BM_PlainLoopOfTheSameWork);

void BM_LoadSceneOf100MachinesOf10States(benchmark::State& state) {
    Content content;
    for (auto _ : state) {
        if (!rt::Engine::Get().LoadSceneNow("Load")) state.SkipWithError("the scene did not load");
        state.PauseTiming();
        rt::Engine::Get().LoadSceneNow("Plain");  // the teardown is not part of the load
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(content.loadText.size()));
}
BENCHMARK(BM_LoadSceneOf100MachinesOf10States)->Unit(benchmark::kMillisecond);

void BM_ParseTheSameJsonAlone(benchmark::State& state) {
    const std::string text = LoadScene().dump();
    for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseTheSameJsonAlone)->Unit(benchmark::kMillisecond);

}  // namespace
