#pragma once
// The real front end drawing into an off-screen 640 x 1136 frame, for tests that look at what a
// player sees: each shot is saved to $BREVANE_SHOT_DIR when set (else a temporary folder) and
// kept for pixel checks.

#include "app/frontend/Display.h"
#include "app/frontend/Fonts.h"
#include "app/frontend/FrameDrawer.h"
#include "app/frontend/Painter.h"
#include "app/frontend/UiLayer.h"
#include "runtime/core/Math.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace rt::test {

struct OffscreenFrame {
    using Rgb = std::array<int, 3>;

    explicit OffscreenFrame(const std::string& tempName) : temp(tempName) {
        EXPECT_TRUE(display.Open(app::DisplayConfig{true, 640, 1136}));
        painter = std::make_unique<app::Painter>(display.Renderer());
        painter->SetFrameSize(640, 1136);
        drawer = std::make_unique<app::FrameDrawer>(*painter, fonts);
        drawer->SetCanvasLayer(&ui);
        const char* dir = std::getenv("BREVANE_SHOT_DIR");
        shots = dir && *dir ? std::filesystem::path(dir) : temp.Path();
        std::filesystem::create_directories(shots);
    }
    ~OffscreenFrame() {
        SDL_FreeSurface(frame);
        display.FinishScreenshots();
    }
    // Draws the frame (then `over`, what the front end draws on top), saves it and keeps it.
    void Shoot(const std::string& name, const std::function<void()>& over = {}) {
        drawer->Draw();
        if (over) over();
        SDL_FreeSurface(frame);
        frame = display.ReadFrame();
        ASSERT_NE(frame, nullptr);
        display.SaveScreenshot(shots / (name + ".png"));
        display.FinishScreenshots();
    }
    // The pixel at a screen point (origin bottom left, as the pointer's).
    Rgb At(Vec2 screen) const {
        const int x = int(screen.x), y = frame->h - 1 - int(screen.y);
        const auto* p = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    app::Display display;
    std::unique_ptr<app::Painter> painter;
    app::Fonts fonts;
    std::unique_ptr<app::FrameDrawer> drawer;
    app::UiLayer ui;
    SDL_Surface* frame = nullptr;
    TempDir temp;
    std::filesystem::path shots;
};

}  // namespace rt::test
