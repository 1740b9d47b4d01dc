// Sprites and cameras in a headless frame.

#include "FrameFixture.h"

namespace apptest {
namespace {

// World (-0.5, 0.5) is frame pixel (50, 50) for the fixture camera.
constexpr rt::Vec3 kLeftTop{-0.5f, 0.5f, 0};

TEST_F(FrameTest, SpriteCoversItsWorldRectangleOverTheCameraBackground) {
    AddCamera();
    AddSprite(kLeftTop, kRed);
    Draw();
    EXPECT_TRUE(Near(At(50, 50), kRed));
    EXPECT_TRUE(Near(At(27, 27), kRed));   // 50 pixels wide, centred
    EXPECT_TRUE(Near(At(22, 50), kBlue));  // just outside
    EXPECT_TRUE(Near(At(150, 150), kBlue));
    EXPECT_EQ(drawer->SpritesDrawn(), 1);
}

struct SortCase {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool bOnTop;
};

class SpriteSorting : public FrameTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SpriteSorting, LayerThenOrderThenDepthDecideWhatIsOnTop) {
    const SortCase& c = GetParam();
    AddCamera();
    // B is created first, so creation order alone would put A on top.
    rt::SpriteRenderer* b = AddSprite({kLeftTop.x, kLeftTop.y, c.zB}, kGreen, "B");
    rt::SpriteRenderer* a = AddSprite({kLeftTop.x, kLeftTop.y, c.zA}, kRed, "A");
    a->SetSortingLayer(c.layerA);
    a->SetSortingOrder(c.orderA);
    b->SetSortingLayer(c.layerB);
    b->SetSortingOrder(c.orderB);
    Draw();
    EXPECT_TRUE(Near(At(50, 50), c.bOnTop ? kGreen : kRed));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteSorting,
                         ::testing::Values(SortCase{"LaterCreatedOnTopWhenEqual", "Default", 0, 0, "Default", 0, 0, false},
                                           SortCase{"HigherLayerWins", "Back", 5, 0, "Front", -5, 0, true},
                                           SortCase{"HigherOrderWins", "Default", 1, 0, "Default", 2, 0, true},
                                           SortCase{"NearerWinsOnEqualOrder", "Default", 0, 1, "Default", 0, -1, true},
                                           SortCase{"OrderBeatsDepth", "Default", 1, 5, "Default", 0, -5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, ViewportLimitsTheCameraAndTheRestStaysBlack) {
    rt::Camera* cam = AddCamera();
    cam->SetViewport({0, 0, 0.5f, 1});  // left half
    AddSprite({0, 0, 0}, kRed);         // centre of the view
    Draw();
    EXPECT_TRUE(Near(At(10, 100), kBlue));
    EXPECT_TRUE(Near(At(150, 100), kBlack));
    // The view is half as wide but as tall: the sprite keeps its size, centred in the viewport.
    EXPECT_TRUE(Near(At(50, 100), kRed));
    EXPECT_TRUE(Near(At(80, 100), kBlue));
}

TEST_F(FrameTest, RotationScaleFlipAndTintShapeTheSprite) {
    AddCamera();
    rt::SpriteRenderer* sr = AddSprite({0, 0, 0}, kWhite);
    sr->GetTransform()->SetLocalScale({2, 0.5f, 1});  // 100 x 25 pixels
    sr->GetTransform()->SetLocalRotation(90);         // now 25 wide, 100 tall
    sr->SetColor({1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(100, 60), kRed));
    EXPECT_TRUE(Near(At(100, 140), kRed));
    EXPECT_TRUE(Near(At(130, 100), kBlue));
}

TEST_F(FrameTest, CameraDepthOrdersCamerasAndTheirBackgrounds) {
    rt::Camera* low = AddCamera({0, 0}, {0, 0, 1, 1});
    rt::Camera* high = AddCamera({0, 0}, {0, 1, 0, 1});
    high->SetViewport({0.5f, 0, 0.5f, 1});
    low->SetDepth(-1);
    high->SetDepth(1);
    Draw();
    EXPECT_TRUE(Near(At(20, 100), kBlue));
    EXPECT_TRUE(Near(At(180, 100), kGreen));
}

class Invert : public rt::ImageEffect {
public:
    int calls = 0;
    void OnRenderImage(rt::ImageBuffer& f) override {
        ++calls;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                for (int k = 0; k < 3; ++k) {
                    auto& v = f.pixels[y * f.pitch + x * 4 + k];
                    v = std::uint8_t(255 - v);
                }
    }
};

TEST_F(FrameTest, ImageEffectChangesOnlyItsCamerasFinishedViewport) {
    rt::Camera* cam = AddCamera();
    cam->SetViewport({0, 0, 0.5f, 1});
    AddSprite({0, 0, 0}, kRed);
    auto* fx = cam->Owner()->AddComponent<Invert>();
    Draw();
    EXPECT_EQ(fx->calls, 1);
    EXPECT_TRUE(Near(At(50, 100), {0, 255, 255}));  // red inverted
    EXPECT_TRUE(Near(At(10, 100), {255, 255, 0}));  // blue background inverted
    EXPECT_TRUE(Near(At(150, 100), kBlack));        // outside the viewport: untouched

    fx->SetEnabled(false);
    Draw();
    EXPECT_EQ(fx->calls, 1);
    EXPECT_TRUE(Near(At(50, 100), kRed));
}

TEST_F(FrameTest, DisabledAndInactiveSpritesAreNotDrawn) {
    AddCamera();
    AddSprite(kLeftTop, kRed)->SetEnabled(false);
    AddSprite(kLeftTop, kGreen)->Owner()->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At(50, 50), kBlue));
    EXPECT_EQ(drawer->SpritesDrawn(), 0);
}

TEST_F(FrameTest, SpritesFromAnAtlasDrawTheirOwnRectangle) {
    // Left half red, right half green: the atlas's "right" sprite must show only green.
    std::vector<std::uint8_t> px(40 * 20 * 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            auto* p = &px[std::size_t(y * 40 + x) * 4];
            p[0] = x < 20 ? 255 : 0;
            p[1] = x < 20 ? 0 : 255;
            p[3] = 255;
        }
    auto texture = std::make_shared<rt::Texture>(40, 20, std::move(px));
    std::string error;
    auto atlas = rt::SpriteAtlas::Parse(
        "Test", texture, R"({"pixelsPerUnit": 20, "sprites": [{"name": "right", "rect": [20, 0, 20, 20]}]})", error);
    ASSERT_TRUE(atlas) << error;
    AddCamera();
    rt::SpriteRenderer* sr = AddSprite({0, 0, 0}, kWhite);
    sr->SetSprite(atlas->GetSprite("right"));  // one world unit: 100 pixels
    Draw();
    EXPECT_TRUE(Near(At(55, 100), kGreen));
    EXPECT_TRUE(Near(At(145, 100), kGreen));
    EXPECT_TRUE(Near(At(45, 100), kBlue));
}

// A background covering the viewport hides the camera's clear, which is then skipped; one that
// stops a pixel short, or lets the clear show through, still gets it.
TEST_F(FrameTest, FullScreenOpaqueBackgroundAndTheClearUnderWhatDoesNotCover) {
    AddCamera({0, 0}, {0, 0, 1, 1});
    rt::SpriteRenderer* back = AddSprite({0, 0, 0}, kGreen, "Back");
    back->GetTransform()->SetLocalScale({4, 4, 1});  // 200x200 pixels: the whole frame
    back->SetSortingOrder(-1);
    AddSprite({0.5f, 0.5f, 0}, kRed);
    Draw();
    EXPECT_TRUE(Near(At(0, 0), kGreen));
    EXPECT_TRUE(Near(At(199, 199), kGreen));
    EXPECT_TRUE(Near(At(150, 50), kRed));

    back->GetTransform()->SetPosition({0.01f, 0, 0});  // one pixel right: the left column is clear
    Draw();
    EXPECT_TRUE(Near(At(0, 100), kBlue));
    EXPECT_TRUE(Near(At(100, 100), kGreen));

    back->GetTransform()->SetPosition({0, 0, 0});
    back->SetColor(rt::Color{1, 1, 1, 0.5f});  // half transparent: the background shows through
    Draw();
    EXPECT_TRUE(Near(At(0, 100), Rgb{0, 128, 127}, 4));
}

// Scaled copies in use survive the periodic sweep; those not drawn since the last one go. A
// sprite stretched beyond 2048 pixels is kept too, instead of being stretched every frame.
TEST_F(FrameTest, SweepKeepsTheScaledCopiesInUseAndLargeOnesAreKept) {
    AddCamera();
    rt::SpriteRenderer* big = AddSprite({0, 0, 0}, kGreen, "Big");
    big->GetTransform()->SetLocalScale({44, 44, 1});  // 2200x2200 pixels
    rt::SpriteRenderer* small = AddSprite({0.5f, 0.5f, 0}, kRed, "Small");
    small->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});
    small->SetSortingOrder(1);
    Draw();
    EXPECT_EQ(painter->CachedScaledCopies(), 2u);
    EXPECT_TRUE(Near(At(100, 150), kGreen));
    EXPECT_TRUE(Near(At(150, 50), kRed));
    painter->SweepUnused();
    Draw();
    painter->SweepUnused();
    EXPECT_EQ(painter->CachedScaledCopies(), 2u);  // both were drawn between the sweeps

    small->Owner()->SetActive(false);
    Draw();
    painter->SweepUnused();
    EXPECT_EQ(painter->CachedScaledCopies(), 1u);
    EXPECT_TRUE(Near(At(150, 50), kGreen));
}

}  // namespace
}  // namespace apptest
