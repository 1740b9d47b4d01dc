// The window's frame pacing: 60 frames a second whatever the display's refresh, and no burst of
// quick frames after a slow one.

#include "app/frontend/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Frames over `seconds` of a loop whose work takes `work` s and whose present waits for the
// next refresh of a display at `hz` (0: no vsync, the present returns at once).
std::vector<double> Frames(double hz, double seconds, double work = 0.002) {
    app::FramePacer pacer;
    std::vector<double> presented;
    double t = 0;
    while (t < seconds) {
        t += work;
        if (hz > 0) t = std::ceil(t * hz - 1e-9) / hz;  // vsync: wait for the refresh
        presented.push_back(t);
        t += pacer.SleepFor(t);
    }
    return presented;
}

TEST(FramePacer, SixtyFramesASecondOnAnyDisplay) {
    for (const double hz : {0.0, 60.0, 75.0, 120.0, 144.0, 240.0}) {
        const auto frames = Frames(hz, 10);
        EXPECT_NEAR(double(frames.size()), 600, 6) << hz << " Hz";
    }
    // A display slower than 60 Hz sets the pace itself.
    EXPECT_NEAR(double(Frames(30, 10).size()), 300, 3);
}

TEST(FramePacer, ASlowFrameIsNotMadeUpByABurst) {
    app::FramePacer pacer;
    double t = 0;
    for (int i = 0; i < 10; ++i) t += pacer.SleepFor(t + 0.001) + 0.001;
    t += 0.5;  // a long frame (loading, a dragged window)
    EXPECT_EQ(pacer.SleepFor(t), 0);
    // From now on the frames are a period apart again, not crammed together to catch up.
    const double next = pacer.SleepFor(t + 0.001);
    EXPECT_NEAR(next, app::FramePacer::kPeriod - 0.001, 1e-9);
}

}  // namespace
