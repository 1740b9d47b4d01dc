#pragma once
// The game's launch class, created by the director from the engine configuration
// (module "Brevane", class "Launch"). StartUp runs once per process.

#include "framework/core/GVLaunchApp.h"

#include <string>
#include <string_view>

class Launch : public GVLaunchApp {
public:
    // The SDK configuration key: a build setting (ApplicationSettings, BREVANE_SDK_KEY).
    static std::string Key();
    // Event tag names kept for content; nothing raises or handles them.
    static constexpr std::string_view ShowStartBtn = "ShowStartBnt";
    static constexpr std::string_view HideStartBtn = "HideStartBtn";
    static constexpr std::string_view StartEvent = "StartEvent";

    void StartUp() override;

    // The level manager's level-over callback; the game sets the level grid's before launching.
    static inline void (*LevelOverHandler)() = nullptr;

    // The channel configuration text for a channel name (exact match; anything else, and an
    // empty name, is the default text).
    static std::string_view ChannelCfgPath(std::string_view channelName);

private:
    void _initUI();
    void _initBrevane();
    void _initRes();
    void _initCfg();
    void _initChannel();
};

// Registers the game's launch class under ("Brevane", "Launch").
void BVRegisterLaunch();
