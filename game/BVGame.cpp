#include "game/BVGame.h"

#include "framework/core/GVDirector.h"
#include "framework/core/GVEngineConfig.h"
#include "framework/input/GVInputTypes.h"
#include "framework/ui/GVUITypes.h"
#include "game/data/BVConfig.h"
#include "game/flow/Launch.h"
#include "runtime/content/Content.h"
#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/UITypes.h"

void BVRegisterGame() {
    rt::Input::Install();
    rt::RegisterRenderTypes();
    rt::RegisterUITypes();
    rt::Content::Install();
    GVRegisterInputTypes();
    GVRegisterUITypes();
    GVEngineConfig::RegisterLoader();
    BVRegisterDataLoaders();
    BVRegisterLaunch();
}

void BVStartGame(const std::string& firstScene) {
    rt::SortingLayers::LoadFromContent();
    GVDirector::InstallStartupHook();
    rt::Engine::Get().Boot(firstScene);
}
