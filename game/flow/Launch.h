#pragma once
// The game's launch class, created by the director from the engine configuration
// (module "Brevane", class "Launch").

#include "framework/core/GVLaunchApp.h"

class Launch : public GVLaunchApp {
public:
    void StartUp() override;
};

// Registers the game's launch class under ("Brevane", "Launch").
void BVRegisterLaunch();
