// A scene from content files, drawn headless: the path brevane takes.

#include "FrameFixture.h"

#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/ui/UITypes.h"

#include <filesystem>
#include <fstream>

namespace apptest {
namespace {

namespace fs = std::filesystem;

class ContentSceneTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        previousRoot = rt::Resources::ContentRoot();
        root = fs::temp_directory_path() / ("brevane-content-test-" + std::to_string(::getpid()));
        fs::create_directories(root / "Scenes");
        fs::create_directories(root / "Resources");
        rt::Resources::SetContentRoot(root);
        rt::Resources::ClearCache();
        rt::RegisterRenderTypes();
        rt::RegisterUITypes();
        rt::Content::Install();
    }
    void TearDown() override {
        FrameTest::TearDown();
        rt::Resources::SetContentRoot(previousRoot);
        rt::Resources::ClearCache();
        fs::remove_all(root);
    }
    void Write(const fs::path& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    fs::path root, previousRoot;
};

// The canvas is laid out for 640x1136 in the file but the screen is 200x200, so the canvas
// resizes its root while the scene's objects are still being created.
TEST_F(ContentSceneTest, UiLaidOutForAnotherScreenSizeKeepsItsAnchoredPlaces) {
    Write("Scenes/Open.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "fields": {"m_OrthographicSize": 1, "m_Background": [0, 0, 1, 1]}}]},
      {"name": "UI", "rect": {"m_SizeDelta": [640, 1136]}, "components": [{"type": "Canvas"}],
       "children": [{"name": "Bar", "rect": {"m_AnchorMin": [0, 0], "m_AnchorMax": [0, 0], "m_SizeDelta": [40, 20],
                                             "m_AnchoredPosition": [30, 20]},
                     "components": [{"type": "Image", "fields": {"m_Color": [1, 0, 0, 1]}}]}]}]})");
    ASSERT_TRUE(rt::Engine::Get().LoadSceneNow("Open"));
    Draw();
    // The bar's centre is 30 right of and 20 above the screen's bottom-left corner.
    EXPECT_TRUE(Near(At(30, 180), kRed));
    EXPECT_TRUE(Near(At(30, 160), kBlue));
    EXPECT_TRUE(Near(At(100, 100), kBlue));
}

// A slider lays its fill out when it is created, before the loader has placed the fill.
TEST_F(ContentSceneTest, ASliderFromAFileFillsFromItsLeftEdge) {
    Write("Scenes/Open.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "fields": {"m_OrthographicSize": 1, "m_Background": [0, 0, 1, 1]}}]},
      {"name": "UI", "rect": {"m_SizeDelta": [640, 1136]}, "components": [{"type": "Canvas"}],
       "children": [{"name": "Slider", "rect": {"m_SizeDelta": [100, 40]},
                     "components": [{"type": "Slider", "fields": {"m_FillRect": "UI/Slider/Fill", "m_Value": 0.5}}],
                     "children": [{"name": "Fill", "rect": {"m_AnchorMin": [0, 0], "m_AnchorMax": [0.2, 1], "m_SizeDelta": [0, 0]},
                                   "components": [{"type": "Image", "fields": {"m_Color": [1, 0, 0, 1]}}]}]}]}]})");
    ASSERT_TRUE(rt::Engine::Get().LoadSceneNow("Open"));
    Draw();
    // The slider spans x 50..150 of the 200 x 200 screen and the fill its left half.
    EXPECT_TRUE(Near(At(55, 100), kRed));
    EXPECT_TRUE(Near(At(95, 100), kRed));
    EXPECT_TRUE(Near(At(105, 100), kBlue));
    EXPECT_TRUE(Near(At(45, 100), kBlue));
}

TEST_F(ContentSceneTest, SpritesFromPngResourcesAndAtlases) {
    // A 2x1 image: a red pixel and a green one; the atlas names the green one.
    static const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                                         0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                                         0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8,
                                         0xcf, 0xc0, 0xf0, 0x1f, 0x04, 0x01, 0x10, 0xf8, 0x03, 0xfd, 0x53, 0xfd, 0x8f, 0x19, 0x00,
                                         0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    fs::create_directories(root / "Resources/Art");
    std::ofstream(root / "Resources/Art/Pair.png", std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    Write("Resources/Art/Pair.json", R"({"pixelsPerUnit": 2, "sprites": [{"name": "green", "rect": [1, 0, 1, 1]}]})");
    Write("Scenes/Open.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "fields": {"m_OrthographicSize": 1, "m_Background": [0, 0, 1, 1]}}]},
      {"name": "Whole", "transform": {"position": [-0.5, 0.5], "scale": [25, 25]},
       "components": [{"type": "SpriteRenderer", "fields": {"m_Sprite": "Art/Pair"}}]},
      {"name": "Picked", "transform": {"position": [0.5, -0.5], "scale": 0.2},
       "components": [{"type": "SpriteRenderer", "fields": {"m_Sprite": "Art/Pair#green"}}]}]})");
    ASSERT_TRUE(rt::Engine::Get().LoadSceneNow("Open"));
    Draw();
    // The whole image: 2x1 texture pixels at 100 per unit, scaled by 25, is 50x25 frame pixels.
    EXPECT_TRUE(Near(At(30, 50), kRed));
    EXPECT_TRUE(Near(At(70, 50), kGreen));
    EXPECT_TRUE(Near(At(50, 30), kBlue));
    // The atlas's sprite: one texture pixel at 2 per unit, scaled by 0.2, is 10 frame pixels.
    EXPECT_TRUE(Near(At(150, 150), kGreen));
    EXPECT_TRUE(Near(At(158, 150), kBlue));
}

}  // namespace
}  // namespace apptest
