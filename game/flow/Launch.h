#pragma once
// The game's launch class, created by the director from the engine configuration
// (module "Brevane", class "Launch"). StartUp runs once per process.

#include "framework/core/GVLaunchApp.h"
#include "framework/ui/GVUIBaseCtrl.h"
#include "framework/ui/GVUIVo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Launch : public GVLaunchApp {
public:
    using CtrlFactory = std::function<std::unique_ptr<GVUIBaseCtrl>(GVUIVo)>;

    // The SDK configuration key: a build setting (ApplicationSettings, BREVANE_SDK_KEY).
    static std::string Key();
    // Event tag names kept for content; nothing raises or handles them.
    static constexpr std::string_view ShowStartBtn = "ShowStartBnt";
    static constexpr std::string_view HideStartBtn = "HideStartBtn";
    static constexpr std::string_view StartEvent = "StartEvent";
    // What every button press plays (at the sound volume, so a muted game stays silent).
    static constexpr std::string_view ClickSound = "Sounds/click";

    void StartUp() override;

    // The level manager's level-over callback; the game sets the level grid's before launching.
    static inline void (*LevelOverHandler)() = nullptr;

    // The UI controllers the launch creates, each at its place in the start-up order (1 first),
    // for its UI id. Filled by the libraries above this one when they register their types, so
    // the launch needs no knowledge of them. A place given twice keeps the last factory.
    static void AddUICtrl(int place, int uiID, CtrlFactory factory);
    // The UI ids in the order `_initUI` registers their controllers.
    static std::vector<int> UICtrlOrder();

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
