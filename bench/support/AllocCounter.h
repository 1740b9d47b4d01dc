#pragma once
// Heap allocations seen by a benchmark: linking bench_support replaces the global operator new
// with one that counts, and AllocCounter reports the count of its scope per iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace bench {

// Allocations made by the process so far.
std::size_t Allocations();

// Sets counter `name` of the benchmark to the allocations made while it lives, per iteration.
class AllocCounter {
public:
    explicit AllocCounter(benchmark::State& state, std::string name = "allocs_per_iter")
        : m_state(state), m_name(std::move(name)), m_start(Allocations()) {}
    ~AllocCounter() {
        const auto n = Allocations() - m_start;
        m_state.counters[m_name] = benchmark::Counter(
            static_cast<double>(n) / static_cast<double>(std::max<benchmark::IterationCount>(m_state.iterations(), 1)));
    }
    AllocCounter(const AllocCounter&) = delete;
    AllocCounter& operator=(const AllocCounter&) = delete;

private:
    benchmark::State& m_state;
    std::string m_name;
    std::size_t m_start;
};

}  // namespace bench
