// Breaking a long text into lines beside measuring it once: laying out 64 KiB of Latin or CJK
// text in a 600-pixel box should cost at most a few times one measurement of the whole text.

#include "app/frontend/Fonts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kBytes = 64 * 1024;

std::string LongText(bool cjk) {
    const std::string word = cjk ? "東京の空は青い。レベルを選んでください" : "Collect every item into the bag before ";
    std::string out;
    while (out.size() + word.size() <= kBytes) out += word;
    return out;
}

void BM_MeasureText64K(benchmark::State& state) {
    app::Fonts fonts;
    const std::string text = LongText(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(fonts.MeasureLine(text, 24));
    state.SetLabel(state.range(0) ? "CJK" : "Latin");
}

void BM_LayoutText64K(benchmark::State& state) {
    app::Fonts fonts;
    const std::string text = LongText(state.range(0) != 0);
    std::size_t lines = 0;
    for (auto _ : state) {
        auto broken = fonts.BreakLines(text, 24, 600.f);
        lines = broken.size();
        benchmark::DoNotOptimize(broken);
    }
    state.counters["lines"] = double(lines);
    state.SetLabel(state.range(0) ? "CJK" : "Latin");
}

BENCHMARK(BM_MeasureText64K)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutText64K)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
