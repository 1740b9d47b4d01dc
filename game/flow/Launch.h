#pragma once
// The game's launch class, created by the director from the engine configuration
// (module "Brevane", class "Launch").

#include "framework/core/GVLaunchApp.h"
#include "framework/ui/GVUIBaseCtrl.h"
#include "framework/ui/GVUIVo.h"

#include <functional>
#include <memory>

class Launch : public GVLaunchApp {
public:
    using CtrlFactory = std::function<std::unique_ptr<GVUIBaseCtrl>(GVUIVo)>;

    void StartUp() override;
    // The level manager's level-over callback; the game sets the level grid's before launching.
    static inline void (*LevelOverHandler)() = nullptr;

    // The UI controllers the launch creates, each at its place in the start-up order (1 first),
    // for its UI id. Filled by the libraries above this one when they register their types, so
    // the launch needs no knowledge of them. A place given twice keeps the last factory.
    static void AddUICtrl(int place, int uiID, CtrlFactory factory);

private:
    void _initUI();
};

// Registers the game's launch class under ("Brevane", "Launch").
void BVRegisterLaunch();
