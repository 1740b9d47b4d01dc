// One input frame over a level-sized world: 200 scene colliders (half of them with a pointer
// listener, the raycast filter of the game's touchable objects) and 50 UI graphics, under one
// touch that moves every frame, beside the same frame with no touch. The difference is the
// pointer work of a frame; PointerWork times it alone (latch and event system only).

#include "bench/support/AllocCounter.h"
#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVEventTriggerListener.h"
#include "framework/input/GVInputModule.h"
#include "framework/input/GVInputTypes.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/events/EventSystem.h"
#include "runtime/input/Input.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "tests/support/Harness.h"
#include "tests/support/Pointer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

struct World {
    std::unique_ptr<rt::test::Harness> harness;

    World() {
        harness = std::make_unique<rt::test::Harness>();
        rt::test::InstallPointerRuntime();
        GVRegisterInputTypes();
        rt::Device::SetScreenSize(640, 1136);
        auto* cam = rt::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<rt::Camera>()->SetOrthographicSize(5.68f);
        cam->AddComponent<GV2DRaycaster>();
        rt::SceneObject::Create("EventSystem")->AddComponent<GVInputModule>();
        // 200 colliders of 0.6 units on a 10 x 20 grid over the screen, overlapping their
        // neighbours, so a pointer has several under it.
        for (int i = 0; i < 200; ++i) {
            auto* o = rt::SceneObject::Create("Item");
            o->GetTransform()->SetPosition({-2.8f + float(i % 10) * 0.62f, -5.4f + float(i / 10) * 0.57f, float(i % 7)});
            o->AddComponent<rt::BoxCollider2D>()->SetSize({0.9f, 0.9f});
            if (i % 2) GVEventTriggerListener::Get(o)->RaycasetValid = (i % 4) == 1;
        }
        // 50 UI graphics: a HUD strip at the top and a bag at the bottom.
        auto* c = rt::SceneObject::CreateWith<rt::RectTransform>("Canvas");
        auto* canvas = c->AddComponent<rt::Canvas>();
        c->AddComponent<rt::GraphicRaycaster>();
        for (int i = 0; i < 50; ++i) {
            auto* o = rt::SceneObject::CreateWith<rt::RectTransform>("Graphic", canvas->GetTransform());
            auto* r = static_cast<rt::RectTransform*>(o->GetTransform());
            r->SetAnchors({0, 0}, {0, 0});
            r->SetSizeDelta({120, 120});
            r->SetAnchoredPosition({30.f + float(i % 10) * 64, i < 25 ? 1080.f - float(i / 10) * 40 : 60.f + float((i - 25) / 10) * 40});
            o->AddComponent<rt::Image>();
        }
        harness->Step(2);
    }
    ~World() { harness.reset(); }
};

// A finger circling through the middle of the screen: scene objects under it all the time,
// entering and leaving them as it goes.
rt::Vec2 Finger(long frame) {
    const float a = float(frame % 120) * (6.2831853f / 120.f);
    return {320 + 200 * std::cos(a), 568 + 300 * std::sin(a)};
}

// A touch device with no finger down: the module has nothing to do.
void BM_InputFrameNoTouch(benchmark::State& state) {
    World w;
    rt::Input::SetTouchSupported(true);
    w.harness->Step(10);
    bench::AllocCounter allocs(state);
    for (auto _ : state) rt::Engine::Get().Tick(1.f / 60.f);
}
BENCHMARK(BM_InputFrameNoTouch);

void BM_InputFrameMovingTouch(benchmark::State& state) {
    World w;
    rt::Input::SetTouchSupported(true);
    rt::Input::ReportTouchDown(0, Finger(0));
    long frame = 0;
    for (; frame < 130; ++frame) {  // every slot, entered object and pooled list has grown
        rt::Input::ReportTouchMove(0, Finger(frame));
        rt::Engine::Get().Tick(1.f / 60.f);
    }
    bench::AllocCounter allocs(state);
    for (auto _ : state) {
        rt::Input::ReportTouchMove(0, Finger(++frame));
        rt::Engine::Get().Tick(1.f / 60.f);
    }
}
BENCHMARK(BM_InputFrameMovingTouch);

void BM_PointerWorkMovingTouch(benchmark::State& state) {
    World w;
    rt::Input::SetTouchSupported(true);
    rt::Input::ReportTouchDown(0, Finger(0));
    long frame = 0;
    for (; frame < 130; ++frame) {
        rt::Input::ReportTouchMove(0, Finger(frame));
        rt::Engine::Get().Tick(1.f / 60.f);
    }
    rt::EventSystem* es = rt::EventSystem::Current();
    bench::AllocCounter allocs(state);
    for (auto _ : state) {
        rt::Input::ReportTouchMove(0, Finger(++frame));
        rt::Input::Latch();
        es->Tick();
    }
}
BENCHMARK(BM_PointerWorkMovingTouch);

// The desktop's mouse path: the mouse's three pointers and a raycast every frame.
void BM_InputFrameMouse(benchmark::State& state) {
    World w;
    rt::Input::SetTouchSupported(false);
    long frame = 0;
    for (; frame < 130; ++frame) {
        rt::Input::ReportMousePosition(Finger(frame));
        rt::Engine::Get().Tick(1.f / 60.f);
    }
    bench::AllocCounter allocs(state);
    for (auto _ : state) {
        rt::Input::ReportMousePosition(Finger(++frame));
        rt::Engine::Get().Tick(1.f / 60.f);
    }
}
BENCHMARK(BM_InputFrameMouse);

}  // namespace
