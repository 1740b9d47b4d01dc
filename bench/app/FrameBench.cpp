// One 640x1136 frame in the software renderer: 200 sprites under the main camera and 50
// images on an overlay canvas.

#include "app/frontend/Display.h"
#include "app/frontend/Fonts.h"
#include "app/frontend/FrameDrawer.h"
#include "app/frontend/Painter.h"
#include "app/frontend/UiLayer.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void BuildScene() {
    rt::Engine& e = rt::Engine::Get();
    e.Reset();
    e.AddSceneSource({[](std::string_view) { return true; }, [](std::string_view, rt::Scene&) { return true; }});
    e.LoadSceneNow("Bench");
    rt::SceneObject* cam = rt::SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<rt::Camera>()->SetOrthographicSize(5.68f);  // 1136 / 2 / 100

    // Item-sized sprites (96x96 pixels) from a handful of textures, as a level scene has.
    std::shared_ptr<rt::Sprite> sprites[8];
    for (int i = 0; i < 8; ++i)
        sprites[i] = rt::Sprite::WholeTexture("s", rt::Texture::Solid(96, 96, 0x203040FFu + std::uint32_t(i) * 0x10203000u));
    std::srand(7);
    for (int i = 0; i < 200; ++i) {
        rt::SceneObject* o = rt::SceneObject::Create("Sprite");
        o->GetTransform()->SetPosition({float(std::rand() % 600 - 300) / 100.f, float(std::rand() % 1100 - 550) / 100.f, 0});
        if (i % 10 == 0) o->GetTransform()->SetLocalRotation(float(i));
        auto* sr = o->AddComponent<rt::SpriteRenderer>();
        sr->SetSprite(sprites[i % 8]);
        sr->SetSortingOrder(i % 5);
    }
    rt::SceneObject* canvas = rt::SceneObject::CreateWith<rt::RectTransform>("Canvas");
    canvas->AddComponent<rt::Canvas>();
    auto panel = rt::Sprite::WholeTexture("p", rt::Texture::Solid(64, 64, 0xE0E0E0C0u));
    for (int i = 0; i < 50; ++i) {
        rt::SceneObject* o = rt::SceneObject::CreateWith<rt::RectTransform>("Image", canvas->GetTransform());
        auto* r = static_cast<rt::RectTransform*>(o->GetTransform());
        r->SetAnchors({0, 0}, {0, 0});
        r->SetSizeDelta({120, 80});
        r->SetAnchoredPosition({float(60 + (i % 5) * 125), float(60 + (i / 5) * 110)});
        o->AddComponent<rt::Image>()->SetSprite(panel);
    }
}

void BM_Frame640x1136(benchmark::State& state) {
    app::Display display;
    if (!display.Open(app::DisplayConfig{true, 640, 1136})) {
        state.SkipWithError("no off-screen surface");
        return;
    }
    rt::Device::SetScreenSize(640, 1136);
    app::Painter painter(display.Renderer());
    painter.SetFrameSize(640, 1136);
    app::Fonts fonts;
    app::FrameDrawer drawer(painter, fonts);
    app::UiLayer ui;
    drawer.SetCanvasLayer(&ui);
    BuildScene();
    rt::Engine::Get().Tick(1.f / 60);
    for (auto _ : state) {
        drawer.Draw();
        SDL_RenderFlush(display.Renderer());  // the software renderer draws when commands are flushed
    }
    state.counters["sprites"] = drawer.SpritesDrawn();
    rt::Engine::Get().Reset();
}
BENCHMARK(BM_Frame640x1136)->Unit(benchmark::kMillisecond);

}  // namespace
