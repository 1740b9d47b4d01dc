// Canvases, images, texts and scroll views in a headless frame.

#include "FrameFixture.h"

#include "framework/input/GVUIFlippable.h"

#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"

#include <algorithm>

namespace apptest {
namespace {

// Gives each test a camera and an overlay canvas on the 200x200 frame. Canvas y runs up and frame
// y runs down, so a rectangle centred on canvas (150, 150) is checked around frame (150, 50).
class UiFrameTest : public FrameTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, because adding the camera and the canvas builds on it.
        FrameTest::SetUp();
        AddCamera();
        canvasObject = rt::SceneObject::CreateWith<rt::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<rt::Canvas>();
    }
    // A rectangle anchored at the bottom left of parent, centred on a screen point (overlay
    // canvas units are screen pixels, y up).
    rt::SceneObject* AddRect(const char* name, rt::Vec2 centre, rt::Vec2 size, rt::Transform* parent = nullptr) {
        // Without a parent the rectangle goes straight onto the canvas.
        rt::SceneObject* o = rt::SceneObject::CreateWith<rt::RectTransform>(name, parent ? parent : canvasObject->GetTransform());
        // The cast holds because the line above creates the object with a RectTransform.
        auto* r = static_cast<rt::RectTransform*>(o->GetTransform());
        // With both anchors on the same point, the size delta is the size itself and the position
        // is an offset from the parent's bottom left corner.
        r->SetAnchors({0, 0}, {0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(centre);
        return o;
    }
    rt::Image* AddImage(const char* name, rt::Vec2 centre, rt::Vec2 size, Rgb color, rt::Transform* parent = nullptr) {
        auto* image = AddRect(name, centre, size, parent)->AddComponent<rt::Image>();
        image->SetSprite(rt::Sprite::WholeTexture(name, rt::Texture::Solid(8, 8, Pack(color))));
        return image;
    }
    // Counts pixels whose three channels are all above 128. The blue background and the green and
    // red used here each lack at least one, so white text is counted and they are not.
    int BrightPixels(SDL_Rect area) const {
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                if (At(x, y)[0] > 128 && At(x, y)[2] > 128 && At(x, y)[1] > 128) ++n;
        return n;
    }
    // Scans column by column, so the first hit is the leftmost one. Returns -1 when nothing bright
    // is found.
    int LeftmostBright(SDL_Rect area) const {
        for (int x = area.x; x < area.x + area.w; ++x)
            for (int y = area.y; y < area.y + area.h; ++y)
                if (At(x, y)[0] > 128 && At(x, y)[1] > 128) return x;
        return -1;
    }

    rt::SceneObject* canvasObject = nullptr;
    rt::Canvas* canvas = nullptr;
};

TEST_F(UiFrameTest, SpriteGreyImageTextAndClippedScrollViewInOneFrame) {
    AddSprite({-0.5f, 0.5f, 0}, kRed);  // frame (50, 50)

    auto* grey = AddImage("Grey", {150, 150}, {40, 40}, {255, 200, 0});  // frame (150, 50)
    auto material = std::make_shared<rt::Material>("GorvinUI/Default");
    material->EnableKeyword("GORVINUI_ISGRAY");
    // The test keeps its own pointer to the material, so it can switch the keyword later without
    // touching the image.
    grey->SetMaterial(material);

    auto* text = AddRect("Label", {100, 100}, {180, 40})->AddComponent<rt::Text>();
    text->SetText("Hello");
    text->SetFontSize(32);

    // The viewport spans frame x 60..140; the content inside it is twice as wide.
    rt::SceneObject* scroll = AddRect("Scroll", {100, 40}, {80, 40});
    scroll->AddComponent<rt::ScrollView>();
    // The position is relative to the scroll view: centre 40 and width 160 give -40..120 there,
    // which is frame x 20..180 before clipping.
    AddImage("Content", {40, 20}, {160, 40}, kGreen, scroll->GetTransform());

    Draw();
    EXPECT_TRUE(Near(At(50, 50), kRed));
    // The expected grey fits 0.299 x 255 + 0.587 x 200 = 193.6.
    EXPECT_TRUE(Near(At(150, 50), {194, 194, 194}));  // luminance of (255, 200, 0)
    if (fonts->HasLatin()) {
        // The area is the label's own rectangle: 180 wide around x 100, 40 tall around y 100.
        EXPECT_GT(BrightPixels({10, 80, 180, 40}), 50);
    }
    EXPECT_TRUE(Near(At(100, 160), kGreen));
    EXPECT_TRUE(Near(At(62, 160), kGreen));
    // Both 57 and 143 lie within the content's 20..180 but outside the viewport's 60..140, so blue
    // can only come from clipping.
    EXPECT_TRUE(Near(At(57, 160), kBlue));   // content clipped left of the viewport
    EXPECT_TRUE(Near(At(143, 160), kBlue));  // and right of it

    // Without the keyword the same image shows its colours.
    material->DisableKeyword("GORVINUI_ISGRAY");
    // The second frame uses the same image and material, so the keyword must be looked at again
    // when drawing.
    Draw();
    EXPECT_TRUE(Near(At(150, 50), {255, 200, 0}));
}

// Lines are kept in the colour they are drawn in: the same words in two colours, one half
// transparent, each show their own over the camera's blue.
TEST_F(UiFrameTest, TextShowsItsColourAndAlphaWhateverElseDrawsTheSameWords) {
    if (!fonts->HasLatin()) GTEST_SKIP() << "no Latin font";
    // The red text lies in the upper half of the frame and the faint one in the lower half, which
    // is why the scan below splits at y 100.
    auto* red = AddRect("Red", {100, 150}, {190, 60})->AddComponent<rt::Text>();
    auto* faint = AddRect("Faint", {100, 50}, {190, 60})->AddComponent<rt::Text>();
    for (rt::Text* t : {red, faint}) {
        t->SetText("MMMM");
        t->SetFontSize(48);
        t->SetAlignment(rt::TextAnchor::MiddleCenter);
    }
    red->SetColor(rt::Color{1, 0, 0, 1});
    faint->SetColor(rt::Color{0, 1, 0, 0.5f});
    for (int pass = 0; pass < 2; ++pass) {  // the second frame draws from the cache
        Draw();
        int bestRed = 0, bestGreen = 0, blueUnderGreen = 255;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const Rgb p = At(x, y);
                if (y < 100) bestRed = std::max(bestRed, p[0]);
                // Glyph edges are blended, so the greenest pixel stands for one that is fully
                // covered. Its blue is taken from that same pixel, not from a separate search.
                if (y >= 100 && p[1] > bestGreen) {
                    bestGreen = p[1];
                    blueUnderGreen = p[2];
                }
            }
        EXPECT_GT(bestRed, 240) << pass;
        // Half of 255 is 127.5, so green at half alpha over blue leaves about 128 green and 127
        // blue.
        EXPECT_NEAR(bestGreen, 128, 6) << pass;
        EXPECT_NEAR(blueUnderGreen, 127, 6) << pass;
    }
}

TEST_F(UiFrameTest, NestedScrollViewsClipToBothViewports) {
    rt::SceneObject* outer = AddRect("Outer", {100, 100}, {100, 100});  // frame x 50..150
    outer->AddComponent<rt::ScrollView>();
    rt::SceneObject* inner = AddRect("Inner", {80, 50}, {100, 40}, outer->GetTransform());  // frame x 80..180
    inner->AddComponent<rt::ScrollView>();
    // Inner starts at frame x 80, so the content's centre is at 130 and its 200 pixels span
    // 30..230. It reaches past both viewports, and what stays visible is their overlap, 80..150.
    AddImage("Content", {50, 20}, {200, 40}, kGreen, inner->GetTransform());
    Draw();
    EXPECT_TRUE(Near(At(100, 100), kGreen));
    EXPECT_TRUE(Near(At(75, 100), kBlue));   // outside the inner viewport
    EXPECT_TRUE(Near(At(160, 100), kBlue));  // outside the outer one
}

TEST_F(UiFrameTest, ImageColourAlphaOverrideSpriteAndNativeSize) {
    auto* half = AddImage("Half", {50, 150}, {40, 40}, kWhite);
    half->SetColor({1, 1, 1, 0.5f});
    auto* swapped = AddImage("Swapped", {150, 150}, {40, 40}, kRed);
    // The override is drawn in place of the red sprite, which stays set.
    swapped->SetOverrideSprite(rt::Sprite::WholeTexture("g", rt::Texture::Solid(4, 4, Pack(kGreen))));
    auto* native = AddImage("Native", {100, 50}, {100, 100}, kRed);
    native->SetSprite(rt::Sprite::WholeTexture("n", rt::Texture::Solid(30, 30, Pack(kRed))));
    // Called after SetSprite, since the size comes from the sprite: 100x100 becomes 30x30.
    native->SetNativeSize();
    auto* plain = AddRect("Plain", {100, 100}, {20, 20})->AddComponent<rt::Image>();
    plain->SetColor({1, 1, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(50, 50), {128, 128, 255}));  // white at half alpha over blue
    EXPECT_TRUE(Near(At(150, 50), kGreen));
    EXPECT_TRUE(Near(At(112, 150), kRed));
    // Thirty pixels around x 100 span 85..115, so 112 is inside and 118 outside. At the old width
    // both would be red.
    EXPECT_TRUE(Near(At(118, 150), kBlue));          // 30 pixels wide after SetNativeSize, not 100
    EXPECT_TRUE(Near(At(100, 100), {255, 255, 0}));  // no sprite: the colour
}

TEST_F(UiFrameTest, AFlippableImageIsDrawnMirrored) {
    // Left texel red, right texel green; the flipped copy shows green on the left.
    std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255};
    // Two texels in one row, four bytes each.
    auto tex = std::make_shared<rt::Texture>(2, 1, rgba);
    auto* plain = AddRect("Plain", {50, 150}, {40, 40})->AddComponent<rt::Image>();
    plain->SetSprite(rt::Sprite::WholeTexture("p", tex));
    auto* flipped = AddRect("Flipped", {150, 150}, {40, 40})->AddComponent<rt::Image>();
    flipped->SetSprite(rt::Sprite::WholeTexture("f", tex));
    flipped->Owner()->AddComponent<GVUIFlippable>()->Sethorizontal(true);
    Draw();
    // The image spans x 30..70 and the texels meet at 50. Samples 3 pixels inside the outer edges
    // stay clear of any blending in the middle.
    EXPECT_TRUE(Near(At(33, 50), kRed));
    EXPECT_TRUE(Near(At(67, 50), kGreen));
    EXPECT_TRUE(Near(At(133, 50), kGreen));
    EXPECT_TRUE(Near(At(167, 50), kRed));
}

TEST_F(UiFrameTest, CameraCanvasSortsAmongSpritesAndOverlayGoesOverAll) {
    rt::Camera* cam = rt::Camera::Main();
    canvas->SetRenderMode(rt::CanvasRenderMode::Camera);
    // Uses the camera made in SetUp, the same one that draws the sprites, so canvas and sprites
    // are sorted together.
    canvas->SetCamera(cam);
    canvas->SetSortingOrder(1);
    // Camera canvas units are still design pixels: (50, 150) is frame (50, 50).
    AddImage("OnCanvas", {50, 150}, {40, 40}, kGreen);
    rt::SpriteRenderer* below = AddSprite({-0.5f, 0.5f, 0}, kRed);
    // World (0.5, 0.5) is frame (150, 50), the same spot as the "OverSprite" image, so the sorting
    // orders decide which one shows.
    rt::SpriteRenderer* above = AddSprite({0.5f, 0.5f, 0}, kRed);
    above->SetSortingOrder(2);
    AddImage("OverSprite", {150, 150}, {40, 40}, kGreen);

    rt::SceneObject* overlayObject = rt::SceneObject::CreateWith<rt::RectTransform>("Overlay");
    // The orders are set against the expected result: -100 for the overlay and 1000 for the sprite
    // beneath it. Comparing orders alone would show red in the centre.
    overlayObject->AddComponent<rt::Canvas>()->SetSortingOrder(-100);
    auto* top = AddRect("Top", {100, 100}, {20, 20}, overlayObject->GetTransform())->AddComponent<rt::Image>();
    top->SetColor({1, 1, 1, 1});
    rt::SpriteRenderer* centre = AddSprite({0, 0, 0}, kRed);
    centre->SetSortingOrder(1000);

    Draw();
    (void)below;
    EXPECT_TRUE(Near(At(50, 50), kGreen));    // canvas order 1 over sprite order 0
    EXPECT_TRUE(Near(At(150, 50), kRed));     // sprite order 2 over canvas order 1
    EXPECT_TRUE(Near(At(100, 100), kWhite));  // overlays over every camera, whatever their order
}

TEST_F(UiFrameTest, TextAlignmentPlacesTheLineInsideItsRectangle) {
    if (!fonts->HasLatin()) GTEST_SKIP() << "no Latin font";
    auto* left = AddRect("Left", {100, 150}, {180, 40})->AddComponent<rt::Text>();
    left->SetText("ab");
    left->SetAlignment(rt::TextAnchor::MiddleLeft);
    auto* right = AddRect("Right", {100, 50}, {180, 40})->AddComponent<rt::Text>();
    right->SetText("ab");
    right->SetAlignment(rt::TextAnchor::MiddleRight);
    Draw();
    // Each area is the text's own rectangle in frame coordinates: centre y 150 on the canvas
    // becomes rows 30..70, and centre y 50 becomes rows 130..170.
    const int l = LeftmostBright({10, 30, 180, 40});
    const int r = LeftmostBright({10, 130, 180, 40});
    // A text that was not drawn gives -1, which would pass the "less than 25" check below.
    ASSERT_GE(l, 0);
    ASSERT_GE(r, 0);
    EXPECT_LT(l, 25);
    // The rectangle ends at x 190. Two letters set against that edge start well right of the
    // middle, while left aligned ones start near x 10.
    EXPECT_GT(r, 130);
}

TEST_F(UiFrameTest, CjkGlyphsComeFromTheCjkFont) {
    // Skipped unless both fonts were found, so a machine without them does not report a failure.
    if (!fonts->HasCjk() || !fonts->HasLatin()) GTEST_SKIP() << "fonts missing";
    auto* t = AddRect("Mixed", {100, 100}, {190, 60})->AddComponent<rt::Text>();
    t->SetText("日本語");
    t->SetFontSize(40);
    t->SetAlignment(rt::TextAnchor::MiddleCenter);
    Draw();
    // The area is the whole text rectangle, x 5..195 and y 70..130, so the count does not depend
    // on where exactly the glyphs fall.
    EXPECT_GT(BrightPixels({5, 70, 190, 60}), 100);
}

}  // namespace
}  // namespace apptest
