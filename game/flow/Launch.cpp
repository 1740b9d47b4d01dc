#include "game/flow/Launch.h"

#include "framework/core/GVExecuteMgr.h"
#include "game/ads/BVPluginSDKUtil.h"
#include "framework/input/DragManager.h"
#include "game/data/BVConfig.h"
#include "game/data/BVConfigTables.h"
#include "game/data/BVEvent.h"
#include "game/data/BVUserDataManager.h"
#include "game/flow/BVAtlasManager.h"
#include "game/flow/AchievementMgr.h"
#include "game/flow/LevelManager.h"
#include "runtime/content/ApplicationSettings.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/input/Input.h"

namespace {

// After the last level, the next-level button leads back to the level select.
void LoadLevelSelectAfterLastLevel() { LevelManager::SP()->BackLevelScene(); }

}  // namespace

void Launch::StartUp() {
    rt::Log::Info("Brevane: launch sequence started");
    rt::Input::SetMultiTouchEnabled(false);
    BVPluginSDKUtil::Init(rt::ApplicationSettings::SdkConfigKey());
    LevelManager::SP()->Init(nullptr);
    DragManager::SP()->Init();
    AchievementMgr::SP()->Init();
    GVExecuteMgr::SP()->Init(BVExecuteTag::TagMaxNum);
    BVConfig::SP()->Init();
    BVAtlasManager::SP()->LoadAtlas("SpriteAtlas/ItemAtlas");
    BVInitConfigTables();
    BVUserDataManager::SP()->Init();
    LevelManager::SP()->AddLevelOverAction(LevelOverHandle(LevelOverHandler ? LevelOverHandler : &LoadLevelSelectAfterLastLevel));
}

void BVRegisterLaunch() {
    rt::TypeRegistry::Get().RegisterClass("Brevane", "Launch", [] { return std::make_unique<Launch>(); });
}
