/*
 * Keeps the device facts in one DeviceState held by the current RunState, which every getter and
 * setter reaches through D(). String getters return references into that state, so a later setter
 * or reset changes what they refer to.
 */
#include "runtime/core/Device.h"

#include "runtime/core/RunState.h"

#include <optional>

namespace rt {
namespace {

struct DeviceState {
    int width = 640;
    int height = 1136;
    std::optional<Rect> safeArea;
    std::string language = "English";
    std::string platform = "LinuxPlayer";
    std::string channel;
};

DeviceState& D() { return RunState::Get().State<DeviceState>(); }

}  // namespace

int Device::ScreenWidth() { return D().width; }
int Device::ScreenHeight() { return D().height; }
void Device::SetScreenSize(int width, int height) {
    // Keeps both sides at least 1: a size of 0 by -5 is stored as 1 by 1.
    D().width = width > 0 ? width : 1;
    D().height = height > 0 ? height : 1;
}

Rect Device::SafeArea() {
    const DeviceState& d = D();
    // Without an override the area follows the current size, at first 640 by 1136 from the origin;
    // an override stays as set when the screen size changes.
    return d.safeArea ? *d.safeArea : Rect{0, 0, float(d.width), float(d.height)};
}
void Device::SetSafeArea(Rect area) { D().safeArea = area; }

const std::string& Device::Language() { return D().language; }
void Device::SetLanguage(std::string language) { D().language = std::move(language); }
const std::string& Device::Platform() { return D().platform; }
void Device::SetPlatform(std::string platform) { D().platform = std::move(platform); }
const std::string& Device::Channel() { return D().channel; }
void Device::SetChannel(std::string channel) { D().channel = std::move(channel); }

void Device::ResetForTests() { D() = DeviceState{}; }

}  // namespace rt
