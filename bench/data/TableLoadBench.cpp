// Loading the bag item table against parsing the same text into a plain JSON document: the
// mapping into records should cost little beyond reading the JSON itself.

#include "game/data/BagItemVo.h"
#include "runtime/core/Log.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// A floor, not an exact size: the building loop tests it before each record, so the text ends past
// it by part of the last record and the closing bracket.
constexpr std::size_t kTextBytes = 100 * 1024;

// A table shaped like the shipped one: every member present, arrays on some items.
const std::string& BagItemText() {
    // Built on the first call and kept, so the three benchmarks read the very same bytes and their
    // rates compare directly.
    static const std::string text = [] {
        std::string t = "[\n";
        for (int id = 1001; t.size() < kTextBytes; ++id) {
            if (id > 1001) t += ",\n";
            // The members vary with the ID by remainders: 1001 is not usable and has a NumPile of
            // 2, 1002 is usable with two targets, 1004 carries a trigger, and 1005 names 201 as
            // its CombineItemID.
            const bool use = id % 3 == 0;
            fmt::format_to(std::back_inserter(t),
                           R"(  {{"ID": {}, "IconUrl": "item_{}", "IsUse": {}, "UseTarget": {}, "IsShow": true, )"
                           R"("ShowUrl": "show_{}", "IsCanCombine": {}, "CombineItemID": {}, "IsCanDecompose": false, )"
                           R"("DecomposeItemID": 0, "IsPile": {}, "NumPile": {}, "Sound": "pick_{}", "CustomTemplate": "", )"
                           R"("Triggers": {}}})",
                           id, id, use, use ? R"(["Door", "Cupboard"])" : "null", id, id % 5 == 0, id % 5 == 0 ? id / 5 : 0,
                           id % 2 == 0, 1 + id % 4, id % 7, id % 4 == 0 ? R"(["Drawer"])" : "null");
        }
        t += "\n]\n";
        return t;
    }();
    return text;
}

void BM_ParseJsonDocument(benchmark::State& state) {
    const std::string& text = BagItemText();
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJsonDocument);

// The reader's floor: syntax check only, nothing built.
void BM_AcceptJson(benchmark::State& state) {
    const std::string& text = BagItemText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::accept(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AcceptJson);

void BM_LoadBagItemTable(benchmark::State& state) {
    const std::string& text = BagItemText();
    // An empty sink, so log messages cost no output inside the timed loop.
    rt::Log::SetSink([](rt::LogLevel, std::string_view) {});
    std::size_t records = 0;
    for (auto _ : state) {
        // A new manager for each pass; building and dropping it are timed too, as the document's
        // are in the plain parse.
        BagItemVoCfgMgr mgr;
        if (!mgr.Init(text)) {
            state.SkipWithError("the generated table did not load");
            break;
        }
        // Copied out because the manager dies with the iteration, while the counter is set after
        // the loop.
        records = mgr.ItemTable().size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadBagItemTable);

}  // namespace
