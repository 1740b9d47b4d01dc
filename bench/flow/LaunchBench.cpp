// The title scene: loading it with its channel placeholders resolved (the default channel: two
// templates put in) beside loading the same scene without the placeholders, and a steady frame
// of it, which must not allocate.

#include "bench/flow/GameReset.h"
#include "bench/support/AllocCounter.h"
#include "framework/core/GVDirector.h"
#include "framework/core/GVExecuteMgr.h"
#include "game/BVGame.h"
#include "game/data/BVConfig.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/LevelVo.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StageScene.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using bench::ResetGame;

void Boot(const fs::path& content) {
    ResetGame();
    rt::Log::SetMinimumLevel(rt::LogLevel::Error);
    rt::Resources::SetContentRoot(content);
    static const fs::path saves = fs::temp_directory_path() / "brevane-bench-launch";
    rt::Application::SetPersistentDataPath(saves);
    rt::Device::SetScreenSize(640, 1136);
    BVRegisterGame();
    BVStartGame("Welcome");
    rt::Engine::Get().Tick(1 / 60.f);
}

void Strip(nlohmann::json& o) {
    if (auto cs = o.find("components"); cs != o.end())
        cs->erase(std::remove_if(cs->begin(), cs->end(), [](const nlohmann::json& c) { return c.value("type", "") == "ChannelLink"; }),
                  cs->end());
    if (auto ch = o.find("children"); ch != o.end())
        for (auto& child : *ch) Strip(child);
}

// A copy of the shipped content, "Welcome" as it ships or stripped of its ChannelLink
// placeholders. Both sides are copies in the same folder: the loader resolves every path
// component of a file it reads, so content at another depth would weigh on one side only.
fs::path CopiedContent(bool strip) {
    const fs::path real = BREVANE_SOURCE_DIR "/content";
    const fs::path dir = fs::temp_directory_path() / (strip ? "brevane-bench-welcome-plain" : "brevane-bench-welcome-full");
    fs::remove_all(dir);
    fs::create_directories(dir / "Scenes");
    // A copy: the content layer refuses links that lead outside its root.
    fs::copy(real / "Resources", dir / "Resources", fs::copy_options::recursive);
    std::ifstream in(real / "Scenes" / "Welcome.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    if (strip)
        for (auto& o : scene["objects"]) Strip(o);
    std::ofstream(dir / "Scenes" / "Welcome.json") << scene.dump();
    return dir;
}

void LoadWelcome(benchmark::State& state, const fs::path& content) {
    Boot(content);
    rt::Engine& engine = rt::Engine::Get();
    for (auto _ : state) {
        engine.LoadSceneNow("Welcome");
        state.PauseTiming();
        engine.Tick(1 / 60.f);  // the replaced placeholders go at the end of the frame
        state.ResumeTiming();
    }
    ResetGame();
}

void BM_WelcomeLoadWithPlaceholders(benchmark::State& state) {
    static const fs::path full = CopiedContent(false);
    LoadWelcome(state, full);
}
void BM_WelcomeLoadWithoutPlaceholders(benchmark::State& state) {
    static const fs::path plain = CopiedContent(true);
    LoadWelcome(state, plain);
}

void BM_WelcomeSteadyFrame(benchmark::State& state) {
    Boot(BREVANE_SOURCE_DIR "/content");
    rt::Engine& engine = rt::Engine::Get();
    for (int i = 0; i < 10; ++i) engine.Tick(1 / 60.f);
    {
        bench::AllocCounter allocs(state);
        for (auto _ : state) engine.Tick(1 / 60.f);
    }
    ResetGame();
}

}  // namespace

BENCHMARK(BM_WelcomeLoadWithPlaceholders);
BENCHMARK(BM_WelcomeLoadWithoutPlaceholders);
BENCHMARK(BM_WelcomeSteadyFrame);
