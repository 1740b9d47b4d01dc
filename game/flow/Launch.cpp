/*
 * Brings the game up in a fixed order: input and click sound, then the UI controllers, then the
 * managers, resources, tables, saved progress and advert channel. The controllers come from a
 * process-wide table that AddUICtrl fills, so it has to be complete before StartUp walks it; a
 * later entry is not registered. The last steps hook up what happens after the final level and
 * load the channel's configuration.
 */
#include "game/flow/Launch.h"

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVExecuteMgr.h"
#include "framework/input/DragManager.h"
#include "game/ads/BVPluginSDKUtil.h"
#include "game/ads/ChannelManager.h"
#include "game/ads/ChannelTable.h"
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
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/input/Input.h"
#include "runtime/ui/ClickFeedback.h"

#include <map>

namespace {

struct UICtrlEntry {
    int uiID;
    Launch::CtrlFactory factory;
};
// A function-local static is built on first use, so libraries can add entries without depending on
// initialisation order. The map sorts by place, which makes the start-up order independent of the
// order of registration.
std::map<int, UICtrlEntry>& UICtrlFactories() {
    static std::map<int, UICtrlEntry> s_factories;
    return s_factories;
}

// After the last level, the next-level button leads back to the level select.
void LoadLevelSelectAfterLastLevel() { LevelManager::SP()->BackLevelScene(); }

}  // namespace

std::string Launch::Key() { return rt::ApplicationSettings::SdkConfigKey(); }

std::string_view Launch::ChannelCfgPath(std::string_view channelName) { return ChannelCfgPathFor(channelName); }

void Launch::StartUp() {
    rt::Log::Info("Brevane: launch sequence started");
    rt::Input::SetMultiTouchEnabled(false);
    rt::ClickFeedback::Set([] {
        // The manager is looked up on every click, so a click while none exists is silent instead
        // of using a stale pointer.
        if (GVAudioManager* audio = GVAudioManager::SP()) audio->PlaySound(ClickSound, false);
    });
    // Has to come before _initUI, which asks UIConfig for the record of each controller.
    UIConfig::Init();
    _initUI();
    _initBrevane();
}

// Only the place is unique: a second entry for it replaces both id and factory, while one id under
// two places stays as two entries.
void Launch::AddUICtrl(int place, int uiID, CtrlFactory factory) {
    UICtrlFactories().insert_or_assign(place, UICtrlEntry{uiID, std::move(factory)});
}

// Lists every entry, including those _initUI passes over for want of a record or a factory.
std::vector<int> Launch::UICtrlOrder() {
    std::vector<int> ids;
    for (const auto& [place, e] : UICtrlFactories()) ids.push_back(e.uiID);
    return ids;
}

// GameUI (1), BagPanel (2), GameWinPanel (3), GameLosePanel (4), BagItemPanel (5), TipPanel (8),
// SetUpPanel (7), AnswerPanel (6), GuidePanel (9): the places 1 to 9 their libraries give.
void Launch::_initUI() {
    for (auto& [place, e] : UICtrlFactories()) {
        const GVUIVo* vo = UIConfig::GetGVUIVo(e.uiID);
        if (!vo || !e.factory) continue;
        GVUIMananger::SP()->RegisterUICtrl(e.uiID, e.factory(*vo));
    }
}

void Launch::_initBrevane() {
    BVPluginSDKUtil::Init(Key());
    // Null installs the plain command, which loads a level's scene directly.
    LevelManager::SP()->Init(nullptr);
    DragManager::SP()->Init();
    GVExecuteMgr::SP()->Init(BVExecuteTag::TagMaxNum);
    AchievementMgr::SP()->Init();
    _initRes();
    _initCfg();
    BVUserDataManager::SP()->Init();
    // LevelOverHandler is read once, here. Setting it after start-up has no effect, and when it is
    // null the fallback returns to the level select.
    LevelManager::SP()->AddLevelOverAction(LevelOverHandle(LevelOverHandler ? LevelOverHandler : &LoadLevelSelectAfterLastLevel));
    _initChannel();
}

void Launch::_initRes() {
    BVConfig::SP()->Init();
    BVAtlasManager::SP()->LoadAtlas(BVAtlasManager::ItemAtlas);
}

void Launch::_initCfg() { BVInitConfigTables(); }

void Launch::_initChannel() {
    const std::string name = ChannelManager::ChannelName();
    const std::string_view path = ChannelCfgPath(name);
    rt::Log::Infof("Brevane: channel \"{}\" uses {}", name, path);
    ChannelManager::SP()->Init(path);
}

// Registers only a factory; the Launch object is made when that factory is called.
void BVRegisterLaunch() {
    rt::TypeRegistry::Get().RegisterClass("Brevane", "Launch", [] { return std::make_unique<Launch>(); });
}
