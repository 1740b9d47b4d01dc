// Where frames go: window size fitting and the fall-back to off-screen drawing.

#include "app/frontend/Display.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Display, DefaultSizeFitsTheDisplayKeepingItsShapeAndNeverGrows) {
    struct Case {
        int dw, dh, w, h;
    };
    const Case cases[] = {
        {1920, 1080, 548, 972},   // 90% of the height
        {3840, 2160, 640, 1136},  // room enough: as designed, not larger
        {600, 2000, 540, 959},    // narrow: 90% of the width
        {0, 0, 640, 1136},        // unknown display
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        app::FitToDisplay(c.dw, c.dh, w, h);
        EXPECT_EQ(w, c.w) << c.dw << "x" << c.dh;
        EXPECT_EQ(h, c.h) << c.dw << "x" << c.dh;
    }
}

TEST(Display, NoUsableDisplayFallsBackToTheOffScreenFrame) {
    // The dummy driver opens but shows nothing; a window on it would be a run nobody sees.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    app::Display display;
    ASSERT_TRUE(display.Open(app::DisplayConfig{false, 120, 80}));
    EXPECT_TRUE(display.FellBack());
    EXPECT_TRUE(display.Headless());
    EXPECT_FALSE(display.Reason().empty());
    EXPECT_EQ(display.Width(), 120);
    EXPECT_EQ(display.Height(), 80);
}

}  // namespace
