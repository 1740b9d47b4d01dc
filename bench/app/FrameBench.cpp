// Software frames as a headless run draws them: a full-screen background, 200 item sprites
// (some shown larger than their art, as level scenes do) under the main camera, and 50 images
// and 20 texts on an overlay canvas.
//
//   BM_Frame/640/1136, BM_Frame/1280/2272  one frame; the second has 4 times the pixels and
//                                           should cost about 4 times as much, no more
//   BM_FrameSpread                          600 frames in a row: "spread" is the slowest frame
//                                           over the median one (caches that are dropped all at
//                                           once show up here); frames are timed by the drawing
//                                           thread's own CPU time
//   BM_FrameWithScreenshot                  a screenshot every 60 frames: "shot_ms" is what a
//                                           frame with a shot costs more than the median frame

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
#include "runtime/ui/Text.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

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

    // The background: half-resolution art stretched over the whole screen, opaque.
    auto backTexture = rt::Texture::Solid(320, 568, 0x405060FFu);
    auto back = std::make_shared<rt::Sprite>("back", backTexture, rt::Rect{0, 0, 320, 568}, rt::Vec2{0.5f, 0.5f}, 50.f);
    rt::SceneObject* bg = rt::SceneObject::Create("Background");
    auto* bgr = bg->AddComponent<rt::SpriteRenderer>();
    bgr->SetSprite(back);
    bgr->SetSortingOrder(-10);

    // Item-sized sprites (96x96 pixels) from a handful of textures, as a level scene has.
    std::shared_ptr<rt::Sprite> sprites[8];
    for (int i = 0; i < 8; ++i)
        sprites[i] = rt::Sprite::WholeTexture("s", rt::Texture::Solid(96, 96, 0x203040FFu + std::uint32_t(i) * 0x10203000u));
    std::srand(7);
    for (int i = 0; i < 200; ++i) {
        rt::SceneObject* o = rt::SceneObject::Create("Sprite");
        o->GetTransform()->SetPosition({float(std::rand() % 600 - 300) / 100.f, float(std::rand() % 1100 - 550) / 100.f, 0});
        if (i % 10 == 0) o->GetTransform()->SetLocalRotation(float(i));
        if (i % 2 == 1) o->GetTransform()->SetLocalScale({1.25f, 1.25f, 1});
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
    for (int i = 0; i < 20; ++i) {
        rt::SceneObject* o = rt::SceneObject::CreateWith<rt::RectTransform>("Text", canvas->GetTransform());
        auto* r = static_cast<rt::RectTransform*>(o->GetTransform());
        r->SetAnchors({0, 0}, {0, 0});
        r->SetSizeDelta({300, 40});
        r->SetAnchoredPosition({float(170 + (i % 2) * 300), float(100 + (i / 2) * 100)});
        auto* t = o->AddComponent<rt::Text>();
        t->SetText(i % 4 == 0 ? "Level " + std::to_string(i + 1) + " レベル" : "Collect every item " + std::to_string(i));
        t->SetFontSize(28);
        t->SetColor(rt::Color{0.1f, 0.1f, 0.2f, 1});
    }
}

// One off-screen frame of the scene above at a size; holds everything a frame needs.
struct Frame {
    app::Display display;
    std::optional<app::Painter> painter;
    app::Fonts fonts;
    std::optional<app::FrameDrawer> drawer;
    app::UiLayer ui;

    bool Open(int w, int h) {
        if (!display.Open(app::DisplayConfig{true, w, h})) return false;
        rt::Device::SetScreenSize(w, h);
        painter.emplace(display.Renderer());
        painter->SetFrameSize(w, h);
        drawer.emplace(*painter, fonts);
        drawer->SetCanvasLayer(&ui);
        BuildScene();
        rt::Engine::Get().Tick(1.f / 60);
        Draw();  // the first frame uploads and renders what the others reuse
        return true;
    }
    void Draw() {
        drawer->Draw();
        SDL_RenderFlush(display.Renderer());  // the software renderer draws when commands are flushed
    }
    ~Frame() {
        drawer.reset();
        rt::Engine::Get().Reset();
    }
};

// Milliseconds of this thread's own work: a frame's cost without the time the machine gave to
// others (the spread is about cliffs in the frame, not about a busy build machine).
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_Frame(benchmark::State& state) {
    Frame f;
    if (!f.Open(int(state.range(0)), int(state.range(1)))) {
        state.SkipWithError("no off-screen surface");
        return;
    }
    for (auto _ : state) f.Draw();
    state.counters["sprites"] = f.drawer->SpritesDrawn();
}
BENCHMARK(BM_Frame)->Args({640, 1136})->Args({1280, 2272})->Unit(benchmark::kMillisecond);

void BM_FrameSpread(benchmark::State& state) {
    Frame f;
    if (!f.Open(640, 1136)) {
        state.SkipWithError("no off-screen surface");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (int i = 0; i < 600; ++i) {
            const double t0 = ThreadMs();
            f.Draw();
            times.push_back(ThreadMs() - t0);
        }
    }
    const double median = Median(times);
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["spread"] = median > 0 ? state.counters["max_ms"] / median : 0;
}
BENCHMARK(BM_FrameSpread)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameWithScreenshot(benchmark::State& state) {
    Frame f;
    if (!f.Open(640, 1136)) {
        state.SkipWithError("no off-screen surface");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("brevane-bench-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<double> plain, shot;
    long frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            const double t0 = ThreadMs();
            f.Draw();
            const bool take = ++frame % 60 == 0;
            if (take) f.display.SaveScreenshot(dir / ("frame-" + std::to_string(frame) + ".png"));
            (take ? shot : plain).push_back(ThreadMs() - t0);
        }
    }
    f.display.FinishScreenshots();
    state.counters["frame_ms"] = Median(plain);
    state.counters["shot_ms"] = Median(shot) - Median(plain);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithScreenshot)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
