// Hot paths of the framework core: one bus raise and one scheduler pass, each beside the plain
// std::function loop it should stay close to. Every benchmark reports the heap allocations of its
// steady state as "allocs_per_iter" (counted by the replaced global operator new below).

#include "framework/core/GVEventManager.h"
#include "framework/core/GVSchedule.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace {
// Atomic because operator new may run on several threads at once. Relaxed order is enough, since
// the number is only a tally and no other data is published through it.
std::atomic<std::size_t> g_allocs{0};

// A request for 0 bytes asks malloc for 1, because malloc(0) may return null and that would be
// taken here for exhausted memory.
void* CountedAlloc(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Rounds the size up to a multiple of the alignment, as C11 asks of aligned_alloc: 100 bytes at
// alignment 64 gives (100 + 63) / 64 * 64 = 128.
void* CountedAlignedAlloc(std::size_t n, std::align_val_t al) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(al);
    if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

// These replacements hold for the whole program, so allocations made inside the bus, the scheduler
// and the benchmark library are counted too. AllocCounter therefore works with differences, not
// totals.
void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void* operator new(std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
// Memory from malloc and from aligned_alloc both goes back through free, so every delete form can
// ignore the size and alignment it is given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// Measures the allocations made inside the timed loop.
class AllocCounter {
public:
    // Counting starts here, so an instance has to be created after the setup and directly before
    // the timed loop, in a block that closes right after it.
    explicit AllocCounter(benchmark::State& state) : m_state(state), m_start(g_allocs.load()) {}
    ~AllocCounter() {
        // Taken before the counters are touched, because inserting into that map allocates and
        // would be counted as well.
        const auto n = g_allocs.load() - m_start;
        // 3000 allocations over 1000 iterations are reported as 3. The lower bound of 1 avoids
        // dividing by zero when no iteration ran.
        m_state.counters["allocs_per_iter"] =
            benchmark::Counter(static_cast<double>(n) / static_cast<double>(std::max<benchmark::IterationCount>(
                                                            m_state.iterations(), 1)));
    }

private:
    benchmark::State& m_state;
    std::size_t m_start;
};

// Longer than the small-string buffer, so the raise's lookup would allocate if it built a string.
constexpr const char* kTag = "Gameplay_ItemCollectedIntoBag";
// Shared by the bus and the plain loop so that both make the same number of calls; the 10 in the
// benchmark names repeats it.
constexpr int kListeners = 10;

struct PlainOwner {
    int unused = 0;
};
struct ObjectOwner : rt::Object {};

// Owner is the type whose address is registered with each listener. Running the same body with a
// plain struct and with an rt::Object shows what the kind of owner costs.
template <class Owner>
void BusRaise(benchmark::State& state) {
    GVEventManager bus;
    // Each owner has its own heap block, so the raw pointers given to the bus stay valid while
    // this vector grows.
    std::vector<std::unique_ptr<Owner>> owners;
    std::size_t sink = 0;
    for (int i = 0; i < kListeners; ++i) {
        owners.push_back(std::make_unique<Owner>());
        bus.AddEvent(kTag, [&sink](std::string_view, const rt::Args& args) { sink += args.size(); },
                     owners.back().get());
    }
    // Built once outside the loop, so the cost of making the arguments is neither timed nor
    // counted.
    const rt::Args args{rt::Value(7), rt::Value(0.5f)};
    {
        AllocCounter allocs(state);
        for (auto _ : state) {
            bus.ExecuteEvent(kTag, args);
            // Makes the compiler treat memory as read and written here, so the additions to sink
            // can't be merged across iterations.
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(sink);
}

void BM_BusRaise10_PlainOwners(benchmark::State& state) { BusRaise<PlainOwner>(state); }
void BM_BusRaise10_ObjectOwners(benchmark::State& state) { BusRaise<ObjectOwner>(state); }

// The baseline for BusRaise: same listener body and arguments, but no tag lookup and no owners.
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
            // The test compares i before decrementing it, so the body sees 9 down to 0 and the
            // unsigned index is never used after wrapping.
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

// kBound picks how the handler is made: Bind takes the method as a template argument, the other
// form takes it as a run-time member pointer. Both branches must compile for every Ticker.
template <class Ticker, bool kBound = false>
void SchedulePass(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    GVSchedule sched;
    // One array of fixed size, so the addresses handed to the scheduler don't move.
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
    // Counts one item per ticker, so the reported rate is per handler and can be compared between
    // 1000 and 10000 entries.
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
        // The pointer is captured by value because t ends with each turn of the loop. A call goes
        // through std::function and then the out-of-line Tick.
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
    // Uses the run-time member pointer form, the same as SchedulePass with kBound false, so
    // BM_SchedulePass_PlainOwners is the one to set beside it.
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

BENCHMARK(BM_RawStdFunction10);
BENCHMARK(BM_BusRaise10_PlainOwners);
BENCHMARK(BM_BusRaise10_ObjectOwners);
// Each Arg registers a separate run, and its value is what state.range(0) returns. The loop and
// scheduler benchmarks need the same sizes for their rows to be comparable.
BENCHMARK(BM_RawLoopHandlers)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RawDelegates)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SchedulePass_PlainOwners)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SchedulePass_ObjectOwners)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SchedulePass_PlainOwnersBound)->Arg(1000)->Arg(10000);
