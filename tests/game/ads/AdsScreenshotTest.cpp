// What a player sees of the stand-ins, drawn by the real front end into headless screenshots:
// the test scene under the banner, under the rewarded video mid-countdown, behind the "Quit?"
// dialog; a vignette camera; a notched screen. The pictures go to $BREVANE_SHOT_DIR when set
// (else a temporary folder); the checks read their pixels.

#include "app/frontend/Display.h"
#include "app/frontend/Fonts.h"
#include "app/frontend/FrameDrawer.h"
#include "app/frontend/NativeOverlay.h"
#include "app/frontend/Painter.h"
#include "app/frontend/UiLayer.h"
#include "framework/input/GVImageEffects.h"
#include "framework/input/GVScreenFit.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/Texture.h"
#include "tests/game/ads/AdsFixture.h"

#include <SDL.h>

#include <array>
#include <memory>

namespace adstest {
namespace {

using Rgb = std::array<int, 3>;

// Boots a scene on a 640 by 1136 display and judges what was drawn by sampling single pixels. A
// test calls Boot, then InstallDrawing so that the render phase paints each frame, steps the
// harness, and calls Shoot, which saves the picture and keeps it in frame for At to read. The game
// is painted first and the native overlay over it. When the native side gives the game no frame,
// the frame driver paints instead. At reads the picture of the last Shoot, not the live screen, so
// a new state needs its own Shoot.
class AdsScreenshotTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Open comes first because the painter is built from the display's renderer. The pixel
        // positions in the tests rely on this size.
        ASSERT_TRUE(display.Open(app::DisplayConfig{true, 640, 1136}));
        painter = std::make_unique<app::Painter>(display.Renderer());
        painter->SetFrameSize(640, 1136);
        fonts = std::make_unique<app::Fonts>();
        drawer = std::make_unique<app::FrameDrawer>(*painter, *fonts);
        drawer->SetCanvasLayer(&ui);
        // An empty variable counts as unset, so both cases fall back to the temporary folder.
        const char* dir = std::getenv("BREVANE_SHOT_DIR");
        shots = dir && *dir ? std::filesystem::path(dir) : m_shots.Path();
        // False from RunFrame is taken to mean that no game frame ran, so the render hook had no
        // chance to paint. Drawing here keeps the video's countdown visible while the game is
        // paused.
        h.SetFrameDriver([this](float dt) {
            if (!native::RunFrame(dt)) Draw();
        });
    }
    void TearDown() override {
        // SDL_FreeSurface accepts null, so a test that never took a picture passes through.
        // Clearing the pointer matters because the notch test calls TearDown itself and the
        // framework calls it again at the end.
        SDL_FreeSurface(frame);
        frame = nullptr;
        AdsTest::TearDown();
    }
    void InstallDrawing() {
        rt::Engine::Get().AddPhaseHook(rt::Phase::Render, [this] { Draw(); });
    }
    // The overlay goes second so that banner, video and dialog cover the game's own picture.
    void Draw() {
        drawer->Draw();
        overlay.Draw(*painter, *fonts);
    }
    // Saves the last drawn frame and keeps it for pixel checks.
    void Shoot(const std::string& name) {
        // The fixture owns one picture at a time, so the previous one is released before the next
        // is read.
        SDL_FreeSurface(frame);
        frame = display.ReadFrame();
        ASSERT_NE(frame, nullptr);
        display.SaveScreenshot(shots / (name + ".png"));
        display.FinishScreenshots();
    }
    // Frame pixel, origin top left.
    Rgb At(int x, int y) const {
        // Rows are pitch bytes apart and pixels four bytes, of which the first three are returned.
        // At(320, 1100) reads 1280 bytes into row 1100. Needs a picture from Shoot, x below 640
        // and y below 1136.
        const auto* p = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    // Members are destroyed in reverse order, so the drawer goes before the fonts and painter it
    // was built from, and the painter before the display.
    app::Display display;
    std::unique_ptr<app::Painter> painter;
    std::unique_ptr<app::Fonts> fonts;
    std::unique_ptr<app::FrameDrawer> drawer;
    app::UiLayer ui;
    app::NativeOverlay overlay;
    SDL_Surface* frame = nullptr;
    rt::test::TempDir m_shots{"brevane-ads-shots"};
    std::filesystem::path shots;
};

// The sum runs from 0 for black to 765 for white.
int Brightness(Rgb c) { return c[0] + c[1] + c[2]; }

TEST_F(AdsScreenshotTest, TheSceneUnderTheBannerTheRewardedVideoAndTheQuitDialog) {
    Boot();
    InstallDrawing();
    h.Step();
    Shoot("ads-scene");
    // Sampled before the banner shows, 36 rows above the bottom edge, as the colour the strip has
    // to change.
    const Rgb floor = At(320, 1100);
    BVADSManager::ShowBanner(BVADSManager::BannerAdsID);
    h.Step(2);
    Shoot("ads-banner");
    EXPECT_NE(At(320, 1100), floor) << "the banner strip covers the bottom";
    EXPECT_EQ(At(320, 568), (Rgb{242, 140, 51})) << "the button stays visible above it";

    ASSERT_TRUE(finger.Tap("Canvas/Watch"));
    h.StepSeconds(2.f);
    ASSERT_TRUE(native::GamePaused());
    Shoot("ads-rewarded-mid-countdown");
    EXPECT_LT(Brightness(At(20, 20)), 100) << "the video covers the screen";
    // Six seconds after the tap the video is over, while at two it was still running.
    h.StepSeconds(4.f);
    h.Step(2);
    Shoot("ads-rewarded-done");
    EXPECT_EQ(Button()->outcomes, std::vector<bool>{true});

    // Press and release each get a frame of their own, so the game sees the key go down and then
    // up.
    rt::Input::ReportKey(rt::Key::Escape, true);
    h.Step();
    rt::Input::ReportKey(rt::Key::Escape, false);
    h.Step();
    Shoot("ads-quit-dialog");
    EXPECT_GT(Brightness(At(320, 568)), 700) << "the dialog box is drawn in the middle";
    // 140 + 191 + 229 gives 560, and the dimmed corner has to stay below that.
    EXPECT_LT(Brightness(At(20, 20)), Brightness(Rgb{140, 191, 229})) << "the game behind it is dimmed";
}

TEST_F(AdsScreenshotTest, AVignetteCameraAndANotchedScreen) {
    AddScene("Vignette", [] {
        rt::SceneObject* cam = rt::SceneObject::Find("Main Camera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        // The size is half the view height in world units, so 1136 / (2 * 5.68) makes 100 pixels
        // per unit.
        cam->GetComponent<rt::Camera>()->SetOrthographicSize(5.68f);
        auto* v = cam->AddComponent<GVVignetteComponent>();
        v->SetCenterPos({1.0f, 2.0f});
        v->SetIntensity(1.15f);  // a spotlight 0.35 image heights wide
        v->m_Smooth = 0.08f;
        for (int i = 0; i < 5; ++i) {
            auto* o = rt::SceneObject::Create("Stone");
            o->GetTransform()->SetPosition({-2.4f + 1.2f * float(i), -1.f + 0.75f * float(i), 0});
            auto* sr = o->AddComponent<rt::SpriteRenderer>();
            // Each stone takes 0x20 off the top colour byte, from 0xE0 down to 0x60 for the fifth.
            // The other bytes stay as they are, so the stones can be told apart.
            sr->SetSprite(rt::Sprite::WholeTexture("Stone", rt::Texture::Solid(90, 90, 0xE0C040FFu - std::uint32_t(i) * 0x20000000u)));
        }
    });
    Boot("Vignette");
    InstallDrawing();
    h.Step(2);
    Shoot("vignette");
    EXPECT_EQ(At(5, 5), (Rgb{0, 0, 0})) << "far from the centre it is black";
    // At 100 pixels per unit from the screen centre (320, 568), the world point (1, 2) lands at
    // 320 + 100 and 568 - 200.
    EXPECT_GT(Brightness(At(420, 368)), 300) << "around the world point (1, 2) the scene shows";

    // A notch at the top and a bar at the bottom: the safe panel keeps clear of both.
    TearDown();
    SetUp();
    rt::Device::SetSafeArea({0, 60, 640, 1136 - 60 - 90});  // from the bottom left: bar 60, notch 90
    AddScene("Notch", [] {
        auto* c = rt::SceneObject::CreateWith<rt::RectTransform>("Canvas");
        c->AddComponent<rt::Canvas>();
        auto* panel = rt::SceneObject::CreateWith<rt::RectTransform>("Safe", c->GetTransform());
        auto* r = static_cast<rt::RectTransform*>(panel->GetTransform());
        // Full anchors with no size delta fill the canvas, so a gap at an edge can only come from
        // the safe-area component.
        r->SetAnchors({0, 0}, {1, 1});
        r->SetSizeDelta({0, 0});
        panel->AddComponent<rt::Image>()->SetColor({0.9f, 0.85f, 0.6f, 1});
        panel->AddComponent<GVLayoutSafeArea>();
        auto* title = rt::SceneObject::CreateWith<rt::RectTransform>("Title", panel->GetTransform());
        auto* tr = static_cast<rt::RectTransform*>(title->GetTransform());
        // Anchors and pivot at the top hang the 80-high title from the panel's upper edge, so it
        // moves down with the panel.
        tr->SetAnchors({0, 1}, {1, 1});
        tr->SetPivot({0.5f, 1});
        tr->SetSizeDelta({0, 80});
        tr->SetAnchoredPosition({0, 0});
        title->AddComponent<rt::Text>()->SetText("Level 1 — inside the safe area");
    });
    Boot("Notch");
    InstallDrawing();
    h.Step(2);
    Shoot("notched-screen");
    // The panel colour is the image's 0.9, 0.85 and 0.6 times 255, rounded to 230, 217 and 153.
    const Rgb sky{140, 191, 230}, panel{230, 217, 153};
    // The safe area is 986 high, from row 90 to row 1076 counted from the top. The four samples
    // lie two pixels to either side of those edges.
    EXPECT_EQ(At(600, 88), sky) << "the notch (90 px at the top) is left alone";
    EXPECT_EQ(At(600, 92), panel) << "the panel starts below it";
    EXPECT_EQ(At(600, 1074), panel) << "and ends above the bar";
    EXPECT_EQ(At(600, 1078), sky) << "the bar (60 px at the bottom) is left alone";
}

}  // namespace
}  // namespace adstest

namespace adstest {
namespace {

// As a new player meets the adverts: the level select, then the first level under its banner.
TEST_F(AdsScreenshotTest, TheFirstLevelUnderItsBanner) {
    Boot("StageScene");
    InstallDrawing();
    h.Step();
    Shoot("level-select");
    LevelManager::SP()->CreateLevel("s1");
    h.StepSeconds(2.f);
    Shoot("level1-banner");
    std::vector<native::AdView> ads;
    native::VisibleAds(ads);
    // Stops the test before ads[0] is read from an empty list, and rules out a second advert
    // beside the banner.
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].id, BVADSManager::BannerAdsID);
    EXPECT_FALSE(native::GamePaused()) << "no interstitial in the first 180 seconds";
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();
}

}  // namespace
}  // namespace adstest
