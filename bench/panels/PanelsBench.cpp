// The tip panel in a shipped level with its HUD:
// - BM_TipPanelOpenClose: opening it ("GVUIShow" 8: the template instantiated, its fields bound
//   by position, adopted by the HUD, shown with the level's tip state, its pop-in tween started)
//   and destroying it again ("GVUIDestory" 8),
// - beside BM_TipPanelTemplate: instantiating and destroying the template alone, under the HUD
//   as well. The panel's own work should stay within 1.3 times the template's.
// The frame that frees the destroyed objects runs outside the timing in both.

#include "bench/flow/GameReset.h"
#include "framework/core/GVEventManager.h"
#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "game/BVGame.h"
#include "game/data/UIConfig.h"
#include "game/flow/LevelManager.h"
#include "game/panels/GameUI.h"
#include "game/panels/HelpPanels.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr float kDt = 1.f / 60.f;

// The game booted into level 1, its guide seen and closed, its HUD up.
struct InLevel {
    InLevel() {
        bench::ResetGame();
        rt::Log::SetMinimumLevel(rt::LogLevel::Error);
        rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/content");
        static const std::filesystem::path saves = std::filesystem::temp_directory_path() / "brevane-bench-panels";
        std::filesystem::remove_all(saves);
        rt::Application::SetPersistentDataPath(saves);
        rt::Device::SetScreenSize(640, 1136);
        BVRegisterGame();
        BVStartGame("StageScene");
        rt::Engine& engine = rt::Engine::Get();
        engine.Tick(kDt);
        LevelManager::SP()->CreateLevel("s1");
        for (int i = 0; i < 3; ++i) engine.Tick(kDt);
        Raise(GVUIEvent::UIHide, BVUIConfig::GuidePanel);
        engine.Tick(kDt);
        auto* hudCtrl = dynamic_cast<GameUICtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameUI));
        hud = hudCtrl ? hudCtrl->View() : nullptr;
        tip = dynamic_cast<TipPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::TipPanel));
    }
    ~InLevel() { bench::ResetGame(); }

    static void Raise(std::string_view tag, int uiID) { GVEventManager::SP()->ExecuteEvent(tag, rt::Args{rt::Value(uiID)}); }

    GameUI* hud = nullptr;
    TipPanelCtrl* tip = nullptr;
};

void BM_TipPanelOpenClose(benchmark::State& state) {
    InLevel w;
    if (!w.hud || !w.tip) {
        state.SkipWithError("no HUD or tip panel in level 1");
        return;
    }
    rt::Engine& engine = rt::Engine::Get();
    for (auto _ : state) {
        InLevel::Raise(GVUIEvent::UIShow, BVUIConfig::TipPanel);
        if (!w.tip->View() || w.tip->View()->Owner()->Parent() != w.hud->Owner()) {
            state.SkipWithError("the tip panel did not open inside the HUD");
            break;
        }
        InLevel::Raise(GVUIEvent::UIDestory, BVUIConfig::TipPanel);
        state.PauseTiming();
        engine.Tick(kDt);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TipPanelOpenClose);

void BM_TipPanelTemplate(benchmark::State& state) {
    InLevel w;
    if (!w.hud) {
        state.SkipWithError("no HUD in level 1");
        return;
    }
    rt::Engine& engine = rt::Engine::Get();
    for (auto _ : state) {
        rt::SceneObject* o = rt::Content::Instantiate("TipPanel", w.hud->Owner()->GetTransform());
        benchmark::DoNotOptimize(o);
        rt::Destroy(o);
        state.PauseTiming();
        engine.Tick(kDt);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TipPanelTemplate);

}  // namespace
