#include "game/BVGame.h"

#include "framework/core/GVDirector.h"
#include "framework/core/GVEngineConfig.h"
#include "framework/input/GVInputTypes.h"
#include "game/data/BVConfig.h"
#include "game/flow/Launch.h"
#include "runtime/content/Content.h"
#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/render/Renderer.h"

void BVRegisterGame() {
    rt::Input::Install();
    rt::RegisterRenderTypes();
    rt::Content::Install();
    GVRegisterInputTypes();
    GVEngineConfig::RegisterLoader();
    BVRegisterDataLoaders();
    BVRegisterLaunch();
}

void BVStartGame(const std::string& firstScene) {
    GVDirector::InstallStartupHook();
    rt::Engine::Get().Boot(firstScene);
}
