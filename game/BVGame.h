#pragma once
// The game's entry points, called by the desktop program once the runtime is set up.

#include <string>

// Registers every component type, launch class, action and resource loader of the game.
void BVRegisterGame();
// Installs the game's start-up and loads the first scene.
void BVStartGame(const std::string& firstScene);
