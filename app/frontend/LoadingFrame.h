#pragma once
// The frame a window shows while the game starts up (start-up and scene loads are synchronous):
// the first scene's background colour with "Loading… · 加载中…" in the middle.

#include "runtime/core/Math.h"

#include <string_view>

namespace app {

class Fonts;
class Painter;

inline constexpr std::string_view kLoadingText = "Loading… · 加载中…";

// The background of the scene's main camera (the first Camera of Scenes/<scene>.json); a dark
// blue when the file or the colour cannot be read.
rt::Color LoadingColour(std::string_view scene);

void DrawLoadingFrame(Painter& painter, Fonts& fonts, int width, int height, rt::Color background);

}  // namespace app
