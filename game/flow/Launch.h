#pragma once
// The game's launch class, created by the director from the engine configuration
// (module "Brevane", class "Launch").

#include "framework/core/GVLaunchApp.h"

class Launch : public GVLaunchApp {
public:
    void StartUp() override;
    // The level manager's level-over callback; the game sets the level grid's before launching.
    static inline void (*LevelOverHandler)() = nullptr;

    // Registers the UI controllers, in the game's order, after the UI table is filled. The
    // panels live above this folder, so the game installs it; none installed registers nothing.
    using InitUIHandle = void (*)();
    static void SetInitUI(InitUIHandle initUI) { s_initUI = initUI; }

private:
    static inline InitUIHandle s_initUI = nullptr;
};

// Registers the game's launch class under ("Brevane", "Launch").
void BVRegisterLaunch();
