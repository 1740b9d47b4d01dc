// Loading and unloading a scene file of 2,000 objects (each with a sprite renderer and a field
// set), beside parsing the same file's JSON alone.
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// 200 roots with 9 children each.
std::string SceneText() {
    // nlohmann::json turns a brace list made only of string-and-value pairs into an object and
    // other lists into arrays. That is why "components" has one more level of braces than
    // "transform": it is an array holding a single object.
    nlohmann::json objects = nlohmann::json::array();
    // Runs on across roots and children, ten steps per root, so m_SortingOrder cycles through 0 to
    // 4: root r takes 10r % 5 = 0, its child 0 takes 1 and its child 4 takes 0 again.
    int n = 0;
    for (int r = 0; r < 200; ++r) {
        nlohmann::json root = {{"name", "Root" + std::to_string(r)},
                               {"transform", {{"position", {r, 0, 0}}}},
                               {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"m_SortingOrder", n++ % 5}}}}}}};
        nlohmann::json children = nlohmann::json::array();
        for (int c = 0; c < 9; ++c)
            children.push_back({{"name", "Child" + std::to_string(c)},
                                {"transform", {{"position", {0, c, 0}}}},
                                {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"m_SortingOrder", n++ % 5}}}}}}});
        root["children"] = children;
        objects.push_back(root);
    }
    return nlohmann::json{{"objects", objects}}.dump();
}

struct Content {
    // The process id keeps two runs at the same time from overwriting or deleting each other's
    // files.
    fs::path root = fs::temp_directory_path() / ("brevane-scene-bench-" + std::to_string(::getpid()));
    std::string text = SceneText();
    Content() {
        fs::create_directories(root / "Scenes");
        fs::create_directories(root / "Resources");
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a scene is loaded.
        std::ofstream(root / "Scenes" / "Big.json") << text;
        std::ofstream(root / "Scenes" / "Empty.json") << R"({"objects": []})";
    }
    ~Content() { fs::remove_all(root); }
};

void BM_LoadAndUnloadScene2000(benchmark::State& state) {
    // Declared first, so its directory outlives the final Reset and goes only when the function
    // returns.
    Content content;
    rt::RunState::Get().Reset();
    rt::Resources::SetContentRoot(content.root);
    rt::Content::Install();
    rt::RegisterRenderTypes();
    rt::Engine& engine = rt::Engine::Get();
    for (auto _ : state) {
        // SkipWithError doesn't leave the body: Empty is still loaded, and the loop ends at its
        // next check.
        if (!engine.LoadSceneNow("Big")) state.SkipWithError("the scene did not load");
        engine.LoadSceneNow("Empty");
    }
    // 200 roots times (1 + 9 children); this literal has to follow the loop bounds in SceneText.
    state.SetItemsProcessed(state.iterations() * 2000);
    rt::RunState::Get().Reset();
}
BENCHMARK(BM_LoadAndUnloadScene2000)->Unit(benchmark::kMillisecond);

// Baseline: the JSON parse alone.
void BM_ParseSceneJson2000(benchmark::State& state) {
    const std::string text = SceneText();
    for (auto _ : state) {
        // The document is destroyed inside the iteration, so freeing its tree is timed as well as
        // building it.
        nlohmann::json doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_ParseSceneJson2000)->Unit(benchmark::kMillisecond);

}  // namespace
