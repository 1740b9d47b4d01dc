#pragma once
// The desktop program's run: device facts from the command line and the display, the frame
// loop with pacing, drawing, screenshots, and an orderly end.

#include "app/frontend/Options.h"

#include <filesystem>
#include <functional>
#include <string>

namespace app {

struct GameHooks {
    std::function<void()> registerTypes;                  // every type and loader of the game
    std::function<void(const std::string& scene)> start;  // installs start-up, loads the first scene
};

// The folder headless runs write screenshots to when --screenshot-dir is not given: a new
// folder per run below $TMPDIR/brevane-screenshots.
std::filesystem::path DefaultScreenshotDir();
// "frame-000060.png"
std::string ScreenshotName(long frame);

// Returns the process exit code: 0 after a normal end, 1 when start-up failed.
int RunGame(const Options& options, const GameHooks& hooks);

}  // namespace app
