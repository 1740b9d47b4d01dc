// The frame a window shows while the game starts up: the first scene's camera colour, the words
// in the middle in an ink that reads on it, and a defined colour when the scene cannot say.

#include "app/frontend/LoadingFrame.h"
#include "tests/app/FrameFixture.h"

namespace apptest {
namespace {

using app::DrawLoadingFrame;
using app::LoadingColour;

class LoadingFrameTest : public FrameTest {
protected:
    void DrawLoading(rt::Color background) {
        DrawLoadingFrame(*painter, *fonts, kW, kH, background);
        SDL_FreeSurface(frame);
        frame = display.ReadFrame();
        ASSERT_NE(frame, nullptr);
    }
    // Pixels of the row that differ from the background by more than rounding, and whether any is
    // lighter than it.
    int InkIn(int y, Rgb background, bool& lighter) const {
        int ink = 0;
        for (int x = 0; x < kW; ++x) {
            const Rgb c = At(x, y);
            if (Near(c, background, 24)) continue;
            ++ink;
            lighter = lighter || c[0] + c[1] + c[2] > background[0] + background[1] + background[2];
        }
        return ink;
    }
};

TEST_F(LoadingFrameTest, TheOpeningScenesColourWithTheWordsInTheMiddle) {
    const rt::Color open = LoadingColour("Open");
    EXPECT_NEAR(open.r, 0x1e / 255.f, 1e-3);
    EXPECT_NEAR(open.g, 0x22 / 255.f, 1e-3);
    EXPECT_NEAR(open.b, 0x33 / 255.f, 1e-3);
    const struct {
        rt::Color background;
        bool lightInk;
    } cases[] = {{open, true}, {rt::Color{0.95f, 0.9f, 0.8f, 1}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lightInk);
        DrawLoading(c.background);
        const Rgb bg{int(c.background.r * 255 + 0.5f), int(c.background.g * 255 + 0.5f), int(c.background.b * 255 + 0.5f)};
        for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}, {kW / 2, 10}, {kW / 2, kH - 10}})
            EXPECT_TRUE(Near(At(x, y), bg)) << x << "," << y;
        bool lighter = false;
        EXPECT_GT(InkIn(kH / 2, bg, lighter), 0) << "the words cross the middle row";
        EXPECT_EQ(lighter, c.lightInk);
        bool unused = false;
        EXPECT_EQ(InkIn(kH / 4, bg, unused), 0) << "nothing above the words";
    }
}

TEST_F(LoadingFrameTest, ASceneThatCannotSayGivesTheDarkBlue) {
    const rt::Color fallback = LoadingColour("NoSuchScene");
    EXPECT_LT(fallback.r + fallback.g + fallback.b, 1.f);
    for (const char* scene : {"", "../Scenes/Open", "NoSuchScene"}) {
        const rt::Color c = LoadingColour(scene);
        EXPECT_EQ(c.r, fallback.r) << scene;
        EXPECT_EQ(c.g, fallback.g) << scene;
        EXPECT_EQ(c.b, fallback.b) << scene;
    }
}

}  // namespace
}  // namespace apptest
