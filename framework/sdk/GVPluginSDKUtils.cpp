/*
 * Converts a point to whole pixels for placing native adverts.
 */
#include "framework/sdk/GVPluginSDKUtils.h"

#include "runtime/core/Device.h"
#include "runtime/render/Camera.h"

std::pair<int, int> GVPluginSDKUtils::GetCustomBannerPosition(rt::Vec2 worldPos, const rt::Camera* camera) {
    rt::Vec2 screen = worldPos;
    if (camera) {
        const rt::Vec3 p = camera->WorldToScreenPoint({worldPos.x, worldPos.y, 0});
        screen = {p.x, p.y};
    }
    // Flips y to count from the top: with height 1920, y 1900.5 gives 19.5, truncated to 19.
    return {int(screen.x), int(float(rt::Device::ScreenHeight()) - screen.y)};
}
