// Hot paths of the framework core: one bus raise and one scheduler pass, each beside the plain
// std::function loop it should stay close to. Every benchmark reports the heap allocations of its
// steady state as "allocs_per_iter" (bench_support counts them).

#include "bench/support/AllocCounter.h"
#include "framework/core/GVEventManager.h"
#include "framework/core/GVSchedule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneObject.h"
#include "runtime/input/Input.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using bench::AllocCounter;

// Longer than the small-string buffer, so the raise's lookup would allocate if it built a string.
constexpr const char* kTag = "Gameplay_ItemCollectedIntoBag";
constexpr int kListeners = 10;

struct PlainOwner {
    int unused = 0;
};
struct ObjectOwner : rt::Object {};

template <class Owner>
void BusRaise(benchmark::State& state) {
    GVEventManager bus;
    std::vector<std::unique_ptr<Owner>> owners;
    std::size_t sink = 0;
    for (int i = 0; i < kListeners; ++i) {
        owners.push_back(std::make_unique<Owner>());
        bus.AddEvent(
            kTag, [&sink](std::string_view, const rt::Args& args) { sink += args.size(); }, owners.back().get());
    }
    const rt::Args args{rt::Value(7), rt::Value(0.5f)};
    {
        AllocCounter allocs(state);
        for (auto _ : state) {
            bus.ExecuteEvent(kTag, args);
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(sink);
}

void BM_BusRaise10_PlainOwners(benchmark::State& state) { BusRaise<PlainOwner>(state); }
void BM_BusRaise10_ObjectOwners(benchmark::State& state) { BusRaise<ObjectOwner>(state); }

void BM_RawStdFunction10(benchmark::State& state) {
    std::vector<std::function<void(std::string_view, const rt::Args&)>> listeners;
    std::size_t sink = 0;
    for (int i = 0; i < kListeners; ++i)
        listeners.emplace_back([&sink](std::string_view, const rt::Args& args) { sink += args.size(); });
    const rt::Args args{rt::Value(7), rt::Value(0.5f)};
    const std::string_view tag = kTag;
    {
        AllocCounter allocs(state);
        for (auto _ : state) {
            for (std::size_t i = listeners.size(); i-- > 0;) listeners[i](tag, args);
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(sink);
}

// The callee is kept out of line in both variants, so the comparison is of the call mechanics.
struct PlainTicker {
    float sum = 0;
    [[gnu::noinline]] void Tick(float dlt) { sum += dlt; }
};
struct ObjectTicker : rt::Object {
    float sum = 0;
    [[gnu::noinline]] void Tick(float dlt) { sum += dlt; }
};

template <class Ticker, bool kBound = false>
void SchedulePass(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    GVSchedule sched;
    auto tickers = std::make_unique<Ticker[]>(n);
    for (std::size_t i = 0; i < n; ++i) {
        Ticker* t = &tickers[i];
        GVLoopHandler h = kBound ? GVLoopHandler::Bind<&Ticker::Tick>(t) : GVLoopHandler(t, &Ticker::Tick);
        sched.AddScheduleEntry(h, t, false);
    }
    sched.Update(0.016f);  // the sort after the additions is not part of the steady state
    {
        AllocCounter allocs(state);
        for (auto _ : state) {
            sched.Update(0.016f);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(n));
}

void BM_SchedulePass_PlainOwners(benchmark::State& state) { SchedulePass<PlainTicker>(state); }
void BM_SchedulePass_ObjectOwners(benchmark::State& state) { SchedulePass<ObjectTicker>(state); }
// Handlers bound at compile time (GVLoopHandler::Bind<&T::Tick>(t)), the form for hot paths.
void BM_SchedulePass_PlainOwnersBound(benchmark::State& state) { SchedulePass<PlainTicker, true>(state); }

void BM_RawLoopHandlers(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    auto tickers = std::make_unique<PlainTicker[]>(n);
    std::vector<std::function<void(float)>> handlers;
    for (std::size_t i = 0; i < n; ++i) {
        PlainTicker* t = &tickers[i];
        handlers.emplace_back([t](float dlt) { t->Tick(dlt); });
    }
    {
        AllocCounter allocs(state);
        for (auto _ : state) {
            for (std::size_t i = handlers.size(); i-- > 0;) handlers[i](0.016f);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(n));
}

// The comparable delegate the scheduler stores, called in the same bare loop: the floor that the
// pass's own bookkeeping adds to.
void BM_RawDelegates(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    auto tickers = std::make_unique<PlainTicker[]>(n);
    std::vector<GVLoopHandler> handlers;
    for (std::size_t i = 0; i < n; ++i) handlers.emplace_back(&tickers[i], &PlainTicker::Tick);
    {
        AllocCounter allocs(state);
        for (auto _ : state) {
            for (std::size_t i = handlers.size(); i-- > 0;) handlers[i](0.016f);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(n));
}

}  // namespace

// One whole engine frame over 1,000 components with a phase hook and input installed: the
// steady state of the frame itself must not allocate.
struct Spinner : rt::Component {
    float angle = 0;
    void OnUpdate() override { angle += 1; }
    void OnAfterUpdate() override { angle *= 0.5f; }
};

void BM_EngineFrame1000Components(benchmark::State& state) {
    rt::Engine& engine = rt::Engine::Get();
    engine.Reset();
    rt::Input::Install();
    engine.AddSceneSource(
        rt::SceneSource{[](std::string_view) { return true; }, [](std::string_view, rt::Scene&) { return true; }});
    engine.LoadSceneNow("Bench");
    int hooked = 0;
    engine.AddPhaseHook(rt::Phase::Render, [&hooked] { ++hooked; });
    for (int i = 0; i < 100; ++i) {
        rt::SceneObject* o = rt::SceneObject::Create("Row");
        for (int k = 0; k < 10; ++k) o->AddComponent<Spinner>();
    }
    for (int i = 0; i < 3; ++i) engine.Tick(1 / 60.f);
    {
        AllocCounter allocs(state);
        for (auto _ : state) engine.Tick(1 / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    benchmark::DoNotOptimize(hooked);
    engine.Reset();
}

BENCHMARK(BM_RawStdFunction10);
BENCHMARK(BM_BusRaise10_PlainOwners);
BENCHMARK(BM_BusRaise10_ObjectOwners);
BENCHMARK(BM_RawLoopHandlers)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RawDelegates)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SchedulePass_PlainOwners)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SchedulePass_ObjectOwners)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SchedulePass_PlainOwnersBound)->Arg(1000)->Arg(10000);
BENCHMARK(BM_EngineFrame1000Components);
