#include "game/BVGame.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"

// A bare stand-in until the game layer lands: nothing to register, and the first scene comes
// from whatever scene sources the runtime has.
void BVRegisterGame() {}

void BVStartGame(const std::string& firstScene) {
    rt::Engine& engine = rt::Engine::Get();
    if (!engine.SceneExists(firstScene)) rt::Log::Warningf("No scene \"{}\"; the screen stays empty", firstScene);
    engine.Boot(firstScene);
}
