#pragma once

#include "runtime/core/Math.h"

#include <utility>

namespace rt {
class Camera;
}

class GVPluginSDKUtils {
public:
    // A world position as the native side places adverts: pixels from the top-left corner
    // (x, y truncated toward zero). Without a camera the position is taken as screen pixels.
    static std::pair<int, int> GetCustomBannerPosition(rt::Vec2 worldPos, const rt::Camera* camera);
};
