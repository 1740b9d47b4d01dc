#pragma once
// The game's launch class, created by the director from the engine configuration
// (module "Brevane", class "Launch").

#include "framework/core/GVLaunchApp.h"

class Launch : public GVLaunchApp {
public:
    void StartUp() override;
    // The level manager's level-over callback; the game sets the level grid's before launching.
    static inline void (*LevelOverHandler)() = nullptr;
};

// Registers the game's launch class under ("Brevane", "Launch").
void BVRegisterLaunch();
