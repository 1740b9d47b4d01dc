#pragma once
// The game's launch class, created by the director from the engine configuration
// (module "Brevane", class "Launch").

#include "framework/core/GVLaunchApp.h"

class Launch : public GVLaunchApp {
public:
    void StartUp() override;

private:
    // The game's singletons, resources, tables and progress store, in their fixed order.
    void _initBrevane();
    void _initRes();
    void _initCfg();
};

// Registers the game's launch class under ("Brevane", "Launch").
void BVRegisterLaunch();
