#pragma once
// The game's state back to a fresh process, for benchmarks that boot the game again and again.

#include "framework/core/GVDirector.h"
#include "framework/core/GVExecuteMgr.h"
#include "game/data/BVConfig.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/LevelVo.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StageScene.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"

namespace bench {

inline void ResetGame() {
    rt::RunState::Get().Reset();
    GVDirector::ResetForTests();
    rt::Engine::Get().Reset();
    rt::Application::ResetForTests();
    LevelManager::ResetForTests();
    LevelVoCfgMgr::ResetForTests();
    BVConfig::ResetForTests();
    BVUserDataManager::ResetForTests();
    GVExecuteMgr::ResetForTests();
    StageScene::Reset();
    rt::Resources::ClearCache();
}

}  // namespace bench
