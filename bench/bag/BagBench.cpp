// The bag in a level-sized scene: 200 scene colliders, 20 of them objects the dragged item wiggles
// over, and a bag of 16 slots.
// - BM_DragFrame: one frame of a finger dragging an item (the wiggling visual, a trigger on a
//   dynamic body) round a circle that enters and leaves the trigger objects; must not allocate.
// - BM_BagAddItem: a new slot entering the bag ("BagAddItem" after a pick-up), beside
//   BM_SlotTemplate, instantiating the slot template alone under the same content: the bag's
//   own work should stay within 1.3 times the template's.

#include "bench/flow/GameReset.h"
#include "bench/support/AllocCounter.h"
#include "framework/core/GVEventManager.h"
#include "framework/input/DragManager.h"
#include "framework/ui/GVUIMananger.h"
#include "game/BVGame.h"
#include "game/actions/BVItemDrag.h"
#include "game/actions/BagPanel.h"
#include "game/data/BVEvent.h"
#include "game/data/BagItemVo.h"
#include "game/data/UIConfig.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/input/Input.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kItems = 64;  // item ids 1..64; the first 16 fill the bag

// A finger going round a circle in the middle of the screen (pixels, bottom-left origin).
rt::Vec2 Finger(long frame) {
    const float a = float(frame % 120) * (6.2831853f / 120.f);
    return {320 + 180 * std::cos(a), 640 + 180 * std::sin(a)};
}

// The item table: every item wiggles over "Pig" and is dragged with the wiggling visual.
std::string ItemTable() {
    std::string t = "[";
    for (int id = 1; id <= kItems; ++id)
        t += (id > 1 ? "," : "") + std::string(R"({"ID": )") + std::to_string(id) +
             R"(, "IconUrl": "it_key_brass", "UseTarget": ["Door"], "Triggers": ["Pig"], "CustomTemplate": "DragItemWiggle"})";
    return t + "]";
}

struct BagWorld {
    BagWorld() {
        bench::ResetGame();
        rt::Log::SetMinimumLevel(rt::LogLevel::Error);
        rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/content");
        static const std::filesystem::path saves = std::filesystem::temp_directory_path() / "brevane-bench-bag";
        rt::Application::SetPersistentDataPath(saves);
        rt::Device::SetScreenSize(640, 1136);
        BVRegisterGame();
        rt::Engine& engine = rt::Engine::Get();
        engine.AddSceneSource(rt::SceneSource{[](std::string_view name) { return name == "BagBench"; },
                                              [](std::string_view, rt::Scene&) {
                                                  Build();
                                                  return true;
                                              }});
        BVStartGame("Open");
        engine.Tick(kDt);
        BagItemVoCfgMgr::ResetForTests();
        BagItemVoCfgMgr::SP()->Init(ItemTable());
        engine.LoadSceneNow("BagBench");
        engine.Tick(kDt);
        bag = static_cast<BagPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::BagPanel));
        for (int id = 1; id <= 16; ++id) Add(id);
    }
    ~BagWorld() {
        BagItemVoCfgMgr::ResetForTests();
        bench::ResetGame();
    }

    // 200 colliders of 0.6 units on a 10 x 20 grid; the 20 nearest the finger's circle are the
    // objects the item wiggles over.
    static void Build() {
        rt::Engine::Get().BeginCreationBatch();
        auto* cam = rt::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<rt::Camera>()->SetOrthographicSize(5.68f);
        std::vector<std::pair<float, rt::SceneObject*>> byDistance;
        for (int i = 0; i < 200; ++i) {
            auto* o = rt::SceneObject::Create("Item");
            const rt::Vec2 at{-2.8f + float(i % 10) * 0.62f, -5.4f + float(i / 10) * 0.57f};
            o->GetTransform()->SetPosition({at.x, at.y, 0});
            o->AddComponent<rt::BoxCollider2D>()->SetSize({0.5f, 0.5f});
            // The finger's circle in world units: centre (0, 0.72), radius 1.8.
            byDistance.emplace_back(std::abs(std::hypot(at.x, at.y - 0.72f) - 1.8f), o);
        }
        std::sort(byDistance.begin(), byDistance.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (int i = 0; i < 20; ++i) byDistance[i].second->SetName("Pig");
        rt::Content::Instantiate("BagPanel");
        rt::Engine::Get().EndCreationBatch();
    }

    void Add(int id) {
        GVEventManager* bus = GVEventManager::SP();
        bus->ExecuteEvent(BVEvent::PickUpItem, rt::Args{rt::Value(id)});
        bus->ExecuteEvent(BVEvent::BagAddItem, rt::Args{});
        rt::Engine::Get().Tick(kDt);
    }

    BagPanelCtrl* bag = nullptr;
};

void BM_DragFrame(benchmark::State& state) {
    BagWorld w;
    rt::Engine& engine = rt::Engine::Get();
    rt::Input::SetTouchSupported(true);
    auto* slot = static_cast<rt::RectTransform*>(w.bag->Slot(1)->Owner()->GetTransform());
    rt::Vec3 c[4];
    slot->GetWorldCorners(c);
    const rt::Camera* cam = rt::Camera::Main();
    const rt::Vec3 centre = cam->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
    rt::Vec2 at{centre.x, centre.y};
    rt::Input::ReportTouchDown(0, at);
    engine.Tick(kDt);
    // Up out of the strip (a drag starts after 55 px), then to the circle.
    for (int i = 0; i < 30; ++i) {
        at = at + (Finger(0) - at) * (1.f / float(30 - i));
        rt::Input::ReportTouchMove(0, at);
        engine.Tick(kDt);
    }
    // With no HUD the visual goes under the bag's own canvas.
    BVItemDragTriggerAnimate* visual = nullptr;
    for (const auto& child : w.bag->View()->Owner()->Children())
        if (auto* t = child->GetComponent<BVItemDragTriggerAnimate>()) visual = t;
    if (!DragManager::SP()->IsDragging() || !visual) {
        state.SkipWithError("the drag did not start");
        return;
    }
    long frame = 0;
    int touching = 0;
    for (; frame < 250; ++frame) {  // twice round: every contact list and pool has grown
        rt::Input::ReportTouchMove(0, Finger(frame));
        engine.Tick(kDt);
        touching = std::max(touching, visual->Count());
    }
    {
        bench::AllocCounter allocs(state);
        for (auto _ : state) {
            rt::Input::ReportTouchMove(0, Finger(++frame));
            engine.Tick(kDt);
        }
    }
    // How many trigger objects the visual touched at most at once (0 would mean no contacts).
    state.counters["max_touching"] = touching;
    rt::Input::ReportTouchUp(0, Finger(frame));
    engine.Tick(kDt);
}
BENCHMARK(BM_DragFrame);

void BM_BagAddItem(benchmark::State& state) {
    BagWorld w;
    GVEventManager* bus = GVEventManager::SP();
    rt::Engine& engine = rt::Engine::Get();
    const rt::Args add{};
    const rt::Args pickUp{rt::Value(17)};
    const rt::Args removeAll{rt::Value(17), rt::Value(true)};
    for (auto _ : state) {
        state.PauseTiming();
        bus->ExecuteEvent(BVEvent::PickUpItem, pickUp);
        state.ResumeTiming();
        bus->ExecuteEvent(BVEvent::BagAddItem, add);
        state.PauseTiming();
        if (!w.bag->Slot(17)) {
            state.SkipWithError("no slot was made");
            break;
        }
        bus->ExecuteEvent(BVEvent::DeleteItem, removeAll);
        engine.Tick(kDt);
        state.ResumeTiming();
    }
    state.counters["slots"] = double(w.bag->Items().size());
}
BENCHMARK(BM_BagAddItem);

void BM_SlotTemplate(benchmark::State& state) {
    BagWorld w;
    rt::Engine& engine = rt::Engine::Get();
    rt::Transform* content = w.bag->View()->ScrollView->Content();
    const std::string path = w.bag->View()->BagItemTemplate->Path();
    for (auto _ : state) {
        rt::SceneObject* o = rt::Content::Instantiate(path, content);
        benchmark::DoNotOptimize(o);
        state.PauseTiming();
        rt::Destroy(o);
        engine.Tick(kDt);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SlotTemplate);

}  // namespace
