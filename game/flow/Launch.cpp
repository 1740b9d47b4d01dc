#include "game/flow/Launch.h"

#include "framework/core/GVExecuteMgr.h"
#include "game/ads/BVPluginSDKUtil.h"
#include "framework/input/DragManager.h"
#include "game/data/BVConfig.h"
#include "game/data/BVConfigTables.h"
#include "game/data/BVEvent.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/UIConfig.h"
#include "framework/ui/GVUIMananger.h"
#include "game/flow/BVAtlasManager.h"
#include "game/flow/AchievementMgr.h"
#include "game/flow/LevelManager.h"
#include "runtime/content/ApplicationSettings.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/input/Input.h"

#include <map>

namespace {

struct UICtrlEntry {
    int uiID;
    Launch::CtrlFactory factory;
};
std::map<int, UICtrlEntry>& UICtrlFactories() {
    static std::map<int, UICtrlEntry> s_factories;
    return s_factories;
}

// After the last level, the next-level button leads back to the level select.
void LoadLevelSelectAfterLastLevel() { LevelManager::SP()->BackLevelScene(); }

}  // namespace

void Launch::StartUp() {
    rt::Log::Info("Brevane: launch sequence started");
    rt::Input::SetMultiTouchEnabled(false);
    UIConfig::Init();
    _initUI();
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

void Launch::AddUICtrl(int place, int uiID, CtrlFactory factory) {
    UICtrlFactories().insert_or_assign(place, UICtrlEntry{uiID, std::move(factory)});
}

void Launch::_initUI() {
    for (auto& [place, e] : UICtrlFactories()) {
        const GVUIVo* vo = UIConfig::GetGVUIVo(e.uiID);
        if (!vo || !e.factory) continue;
        GVUIMananger::SP()->RegisterUICtrl(e.uiID, e.factory(*vo));
    }
}

void BVRegisterLaunch() {
    rt::TypeRegistry::Get().RegisterClass("Brevane", "Launch", [] { return std::make_unique<Launch>(); });
}
