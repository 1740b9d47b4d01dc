// The level select's first frame with 30 levels, beside making its 30 buttons from the template
// alone (the first frame should cost little more than the buttons themselves); and a stage
// change through the bus with the default transition, which must not allocate. The same pair for
// the achievement gallery (120 achievements, 10 pages), and a frame of its page view easing
// between pages, which must not allocate either.

#include "bench/flow/GameReset.h"
#include "bench/support/AllocCounter.h"
#include "framework/core/GVDirector.h"
#include "framework/core/GVEventManager.h"
#include "framework/core/GVExecuteMgr.h"
#include "framework/persistence/GVSaveData.h"
#include "game/BVGame.h"
#include "framework/input/GVPageView.h"
#include "game/data/AchievementVo.h"
#include "game/data/BVConfig.h"
#include "game/flow/AchievementScene.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/LevelVo.h"
#include "game/data/UserData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelScene.h"
#include "game/flow/StageScene.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench::ResetGame;

// The game on its shipped content, with a level table of `levels` levels (the first third open).
void BootGame(int levels) {
    // The reset clears what an earlier benchmark left. The level table and the saved record go in
    // only after the game has started and run one frame, in place of what the start set up.
    ResetGame();
    rt::Log::SetMinimumLevel(rt::LogLevel::Error);
    rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/content");
    static const std::filesystem::path saves = std::filesystem::temp_directory_path() / "brevane-bench-flow";
    rt::Application::SetPersistentDataPath(saves);
    rt::Device::SetScreenSize(640, 1136);
    BVRegisterGame();
    BVStartGame("Open");
    rt::Engine::Get().Tick(1 / 60.f);
    std::string table = "[";
    for (int i = 0; i < levels; ++i) {
        const std::string id = "s" + std::to_string(i + 1);
        // The levels form a chain: with 30, s1 has order 0 and leads to s2, and s30 has order 29
        // and an empty NextID. With one level, s1 stands alone.
        const std::string next = i + 1 < levels ? "s" + std::to_string(i + 2) : "";
        table += (i ? "," : "") + std::string(R"({"ID":")") + id + R"(","Path":"Level1","Order":)" + std::to_string(i) +
                 R"(,"NextID":")" + next + R"("})";
    }
    table += "]";
    LevelVoCfgMgr::ResetForTests();
    LevelVoCfgMgr::SP()->Init(table);
    UserData data;
    // Whole-number division: 30 levels give records for s1 to s10, a single level gives none.
    for (int i = 1; i <= levels / 3; ++i) data.Levels["s" + std::to_string(i)] = UserLevelData{"s" + std::to_string(i), 1};
    // The order matters: the manager used during the start is dropped, the new record is written
    // under the default name, and only then does a new manager run Init.
    BVUserDataManager::ResetForTests();
    GVSaveData::SP()->WriteData(BVUserDataManager::DefaultDataName, UserDataToJson(data));
    BVUserDataManager::SP()->Init();
}

void BM_LevelSelectFirstFrame30(benchmark::State& state) {
    BootGame(30);
    rt::Engine& engine = rt::Engine::Get();
    for (auto _ : state) {
        // The scene is loaded again in each pass with the clock stopped, so the timed frame is a
        // first one every time and the load does not count.
        state.PauseTiming();
        engine.LoadSceneNow("StageScene");
        state.ResumeTiming();
        engine.Tick(1 / 60.f);  // the level select's first frame: its 30 buttons
    }
    ResetGame();
}

void BM_NumStageItemTemplate30(benchmark::State& state) {
    BootGame(30);
    rt::Engine& engine = rt::Engine::Get();
    engine.LoadSceneNow("StageScene");
    engine.Tick(1 / 60.f);
    // The box already holds the buttons of the scene's first frame; the first pass clears them
    // along with its own. The cast is unchecked, so Canvas/Box must have a RectTransform.
    auto* box = static_cast<rt::RectTransform*>(rt::SceneObject::Find("Canvas/Box")->GetTransform());
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) benchmark::DoNotOptimize(rt::Content::Instantiate("NumStageItem", box));
        state.PauseTiming();
        for (const auto& child : box->Owner()->Children()) rt::Destroy(child.get());
        // Destroyed objects go at the end of a frame, so this untimed one empties the box; without
        // it the buttons would pile up from pass to pass.
        engine.Tick(1 / 60.f);
        state.ResumeTiming();
    }
    ResetGame();
}

void BM_ChangeStageDefaultTransition(benchmark::State& state) {
    BootGame(1);
    rt::Engine& engine = rt::Engine::Get();
    engine.LoadSceneNow("Level3");  // two stages
    engine.Tick(1 / 60.f);
    GVEventManager* bus = GVEventManager::SP();
    const rt::Args next{rt::Value(1)}, prev{rt::Value(-1)};
    // One change each way before counting keeps first-use allocations out of the result.
    bus->ExecuteEvent(LevelScene::ChangeStage, next);
    bus->ExecuteEvent(LevelScene::ChangeStage, prev);
    {
        // The braces end the counter before the reset below, so the teardown is not counted.
        bench::AllocCounter allocs(state);
        // One iteration is two stage changes, forward and back, so the reported time covers both.
        for (auto _ : state) {
            bus->ExecuteEvent(LevelScene::ChangeStage, next);
            bus->ExecuteEvent(LevelScene::ChangeStage, prev);
        }
    }
    state.counters["stage"] = LevelScene::Current() ? LevelScene::Current()->CurStage() : -1;
    ResetGame();
}

// The game with an achievement table of n records (every third one earned).
void BootGallery(int n) {
    // Comes first because it makes a new user data manager, which the achievements below are set
    // on.
    BootGame(1);
    std::string table = "[";
    // The paths repeat after twelve: record 12 has Achb12 and record 13 has Achb1 again, so 120
    // records share 12 paths.
    for (int i = 1; i <= n; ++i)
        table += (i > 1 ? "," : "") + std::string(R"({"ID":)") + std::to_string(i) + R"(,"Path":"Achievements/Achb)" +
                 std::to_string((i - 1) % 12 + 1) + R"("})";
    table += "]";
    AchievementVoCfgMgr::ResetForTests();
    AchievementVoCfgMgr::SP()->Init(table);
    for (int i = 1; i <= n; i += 3) BVUserDataManager::SP()->SetAchievement(i);
}

void BM_AchievementGalleryFirstFrame120(benchmark::State& state) {
    BootGallery(120);
    rt::Engine& engine = rt::Engine::Get();
    for (auto _ : state) {
        state.PauseTiming();
        engine.LoadSceneNow("AchievementScene");
        state.ResumeTiming();
        engine.Tick(1 / 60.f);  // the gallery's first frame: 10 pages, 120 slots
    }
    // ResetGame leaves the achievement table alone, so it is reset here; otherwise the generated
    // records would still be there for the next benchmark.
    AchievementVoCfgMgr::ResetForTests();
    ResetGame();
}

void BM_AchievementPagesAndSlots120(benchmark::State& state) {
    BootGallery(120);
    rt::Engine& engine = rt::Engine::Get();
    engine.LoadSceneNow("AchievementScene");
    engine.Tick(1 / 60.f);
    auto* content = rt::SceneObject::Find("Canvas/PageView/Content")->GetTransform();
    for (auto _ : state) {
        for (int p = 0; p < 10; ++p) {
            // The page is made first, as the parent of its twelve slots; ten pages come to 130
            // template copies in each pass.
            rt::SceneObject* page = rt::Content::Instantiate("AchievementPage", content);
            for (int i = 0; i < 12; ++i) benchmark::DoNotOptimize(rt::Content::Instantiate("AchievementItem", page->GetTransform()));
        }
        state.PauseTiming();
        for (const auto& child : content->Owner()->Children()) rt::Destroy(child.get());
        engine.Tick(1 / 60.f);
        state.ResumeTiming();
    }
    AchievementVoCfgMgr::ResetForTests();
    ResetGame();
}

void BM_PageViewEasingFrame(benchmark::State& state) {
    BootGallery(120);
    rt::Engine& engine = rt::Engine::Get();
    engine.LoadSceneNow("AchievementScene");
    engine.Tick(1 / 60.f);
    GVPageView* view = rt::SceneObject::Find("Canvas/PageView")->GetComponent<GVPageView>();
    // The warm-up ends on page 0, so the first measured ease goes to page 1 and the target
    // alternates from there.
    int target = 1;
    // Warm up: one full ease there and back.
    for (int page : {1, 0}) {
        view->GotoPage(page, true);
        while (view->Easing()) engine.Tick(1 / 60.f);
    }
    {
        bench::AllocCounter allocs(state);
        for (auto _ : state) {
            // A finished ease is followed by the next one before the frame runs, which keeps
            // frames at rest out of the measurement.
            if (!view->Easing()) {
                view->GotoPage(target, true);
                target = target == 0 ? 1 : 0;
            }
            engine.Tick(1 / 60.f);
        }
    }
    AchievementVoCfgMgr::ResetForTests();
    ResetGame();
}

}  // namespace

BENCHMARK(BM_AchievementGalleryFirstFrame120);
BENCHMARK(BM_AchievementPagesAndSlots120);
BENCHMARK(BM_PageViewEasingFrame);
BENCHMARK(BM_LevelSelectFirstFrame30);
BENCHMARK(BM_NumStageItemTemplate30);
BENCHMARK(BM_ChangeStageDefaultTransition);
