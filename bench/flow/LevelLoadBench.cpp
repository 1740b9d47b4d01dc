// Loading each shipped level scene, beside reading and parsing the same file's JSON alone. A level's load
// should stay within twice its parse: the rest is building objects from already parsed data.
// BM_Load decodes the level's pictures as a load after another scene does; BM_LoadCached has them
// in memory already, so it shows the loader's own work alone.
// The list of levels is read from content/Scenes at start-up, so a new level is measured too.

#include "bench/flow/GameReset.h"
#include "game/BVGame.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = BREVANE_SOURCE_DIR "/content";

void BootGame() {
    bench::ResetGame();
    rt::Log::SetMinimumLevel(rt::LogLevel::Error);
    rt::Resources::SetContentRoot(kContent);
    static const fs::path saves = fs::temp_directory_path() / "brevane-bench-levels";
    rt::Application::SetPersistentDataPath(saves);
    rt::Device::SetScreenSize(640, 1136);
    BVRegisterGame();
    BVStartGame("Open");
    rt::Engine::Get().Tick(1 / 60.f);
}

void LoadLevel(benchmark::State& state, const std::string& scene, bool cached) {
    BootGame();
    rt::Engine& engine = rt::Engine::Get();
    // Held over the loads of "Open", which would otherwise drop them from the cache.
    std::vector<std::shared_ptr<void>> kept;
    if (cached) {
        engine.LoadSceneNow(scene);
        engine.Tick(1 / 60.f);
        kept = rt::Resources::Loaded();
        engine.LoadSceneNow("Open");
    }
    for (auto _ : state) {
        if (!engine.LoadSceneNow(scene)) {
            state.SkipWithError(("the scene " + scene + " did not load").c_str());
            break;
        }
        state.PauseTiming();
        engine.Tick(1 / 60.f);
        engine.LoadSceneNow("Open");  // unloads the level outside the measured time
        state.ResumeTiming();
    }
    kept.clear();
    bench::ResetGame();
}

// Reading the file and parsing it, as the loader does before it builds anything.
void ParseLevel(benchmark::State& state, const fs::path& file) {
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto doc = nlohmann::json::parse(text.str());
        benchmark::DoNotOptimize(doc);
    }
}

std::vector<int> ShippedLevels() {
    std::vector<int> numbers;
    for (const auto& entry : fs::directory_iterator(kContent / "Scenes")) {
        // "Level<digits>.json"
        const std::string file = entry.path().filename().string();
        const std::string_view prefix = "Level", suffix = ".json";
        if (file.size() <= prefix.size() + suffix.size() || !file.starts_with(prefix) || !file.ends_with(suffix)) continue;
        const std::string digits = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
        if (std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

int main(int argc, char** argv) {
    for (int n : ShippedLevels()) {
        const std::string scene = "Level" + std::to_string(n);
        benchmark::RegisterBenchmark(("BM_Load/" + scene).c_str(), LoadLevel, scene, false)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LoadCached/" + scene).c_str(), LoadLevel, scene, true)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ParseJsonOnly/" + scene).c_str(), ParseLevel, kContent / "Scenes" / (scene + ".json"))
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
