#include "game/BVGame.h"

#include "runtime/content/Content.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/ui/UITypes.h"

// A bare stand-in until the game layer lands: scenes come from the content files.
void BVRegisterGame() {
    rt::RegisterUITypes();
    rt::Content::Install();
}

void BVStartGame(const std::string& firstScene) {
    rt::Engine& engine = rt::Engine::Get();
    if (!engine.SceneExists(firstScene)) rt::Log::Warningf("No scene \"{}\"; the screen stays empty", firstScene);
    engine.Boot(firstScene);
}
