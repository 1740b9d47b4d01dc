/*
 * Renders small scenes off screen and lets tests check single pixels of the result. SetUp resets
 * the run state, opens a headless display, builds the drawing objects on it and loads an empty
 * scene. A test then adds a camera and sprites and calls Draw, which ticks the engine, draws and
 * copies the frame; At reads that copy and Near compares it with a colour. At sees only the last
 * copy, so Draw has to come first and again after each change.
 */
#pragma once
// A headless frame of a fixed size with a test scene, drawn by the real front end.

#include "app/frontend/Display.h"
#include "app/frontend/Fonts.h"
#include "app/frontend/FrameDrawer.h"
#include "app/frontend/Painter.h"
#include "app/frontend/UiLayer.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace apptest {

using Rgb = std::array<int, 3>;

// Red goes in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. Channels must be
// 0 to 255, as a larger value would spill into its neighbour.
inline std::uint32_t Pack(Rgb c, int a = 255) {
    return std::uint32_t(c[0]) << 24 | std::uint32_t(c[1]) << 16 | std::uint32_t(c[2]) << 8 | std::uint32_t(a);
}

// Each drawing object uses those built before it: the painter draws with the display's renderer,
// the drawer with the painter and fonts. Members are destroyed in reverse order, so the drawer
// goes before what it refers to. A derived fixture that overrides SetUp must call this one first.
class FrameTest : public ::testing::Test {
protected:
    static constexpr int kW = 200, kH = 200;

    void SetUp() override {
        rt::RunState::Get().Reset();
        rt::SortingLayers::Define({"Back", "Default", "Front"});
        ASSERT_TRUE(display.Open(app::DisplayConfig{true, kW, kH}));
        rt::Device::SetScreenSize(kW, kH);
        painter = std::make_unique<app::Painter>(display.Renderer());
        painter->SetFrameSize(kW, kH);
        fonts = std::make_unique<app::Fonts>();
        drawer = std::make_unique<app::FrameDrawer>(*painter, *fonts);
        drawer->SetCanvasLayer(&ui);
        // The source answers only to "Test", and its loader adds nothing, so each test starts from
        // an empty scene.
        rt::Engine::Get().AddSceneSource(
            {[](std::string_view n) { return n == "Test"; }, [](std::string_view, rt::Scene&) { return true; }});
        ASSERT_TRUE(rt::Engine::Get().LoadSceneNow("Test"));
    }
    void TearDown() override {
        rt::RunState::Get().Reset();
        rt::SortingLayers::Define({"Default"});
    }

    // An orthographic camera at z -10 seeing 2 world units of height: 100 pixels per unit.
    rt::Camera* AddCamera(rt::Vec2 at = {0, 0}, rt::Color background = {0, 0, 1, 1}) {
        rt::SceneObject* o = rt::SceneObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition({at.x, at.y, -10});
        auto* cam = o->AddComponent<rt::Camera>();
        // The orthographic size is half the visible height, so 1 gives 2 world units over 200
        // pixels.
        cam->SetOrthographicSize(1);
        cam->SetBackground(background);
        return cam;
    }
    // A 50x50-pixel solid sprite (half a world unit) at a world point.
    rt::SpriteRenderer* AddSprite(rt::Vec3 at, Rgb color, const char* name = "Sprite") {
        rt::SceneObject* o = rt::SceneObject::Create(name);
        // World y goes up and frame y goes down: with the camera at the origin, (0.5, -0.5) is
        // centred on frame pixel (150, 150).
        o->GetTransform()->SetPosition(at);
        auto* sr = o->AddComponent<rt::SpriteRenderer>();
        sr->SetSprite(rt::Sprite::WholeTexture(name, rt::Texture::Solid(50, 50, Pack(color))));
        return sr;
    }

    void Draw() {
        rt::Engine::Get().Tick(1.f / 60);  // canvases place their roots in their update
        drawer->Draw();
        // The fixture owns the copied frame, so the previous one is freed before it is replaced.
        // On the first call frame is null, which SDL_FreeSurface ignores.
        SDL_FreeSurface(frame);
        frame = display.ReadFrame();
        ASSERT_NE(frame, nullptr);
    }
    // Frame pixel, origin top left.
    Rgb At(int x, int y) const {
        // Four bytes per pixel with red first. Rows are stepped by pitch because SDL may pad them.
        // Nothing is range-checked: x and y must lie inside the frame, and frame must not be null.
        const auto* p = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    ~FrameTest() override { SDL_FreeSurface(frame); }

    app::Display display;
    std::unique_ptr<app::Painter> painter;
    std::unique_ptr<app::Fonts> fonts;
    std::unique_ptr<app::FrameDrawer> drawer;
    app::UiLayer ui;
    SDL_Surface* frame = nullptr;
};

// Channel-wise closeness: scaling and blending round.
inline ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 3) {
    // The limit is inclusive: with a tolerance of 3, 252 matches 255 and 251 does not.
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure() << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want (" << want[0]
                                                 << ", " << want[1] << ", " << want[2] << ")";
    return ::testing::AssertionSuccess();
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

}  // namespace apptest
