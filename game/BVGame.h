#pragma once
// The game as the executable and the tests see it: every registration, then the start.

#include <string>

// Registers every type, loader and launch class of the runtime, the framework and the game
// with the registry and the resource loaders, and installs the content scene source. Call once
// after rt::Engine::Reset and before BVStartGame or the content validator.
void BVRegisterGame();

// Hooks the director's start-up into the engine and boots into the first scene. Throws what
// the director's start-up throws when the game cannot start.
void BVStartGame(const std::string& firstScene);
