/*
 * Registers the game with the runtime, then starts it. BVRegisterGame comes first: it installs the
 * runtime services, then registers the types, loaders, actions and panels that content names, and
 * hands CheckConfigFile to the content validator. BVStartGame then reads sorting layers and
 * settings and boots the first scene. CheckConfigFile passes a file to the channel check, the game
 * table checks or a plain JSON check, and appends one line for each problem.
 */
#include "game/BVGame.h"

#include "framework/audio/GVAudioSource.h"
#include "framework/core/GVDirector.h"
#include "framework/core/GVEngineConfig.h"
#include "framework/input/GVInputTypes.h"
#include "framework/ui/GVUITypes.h"
#include "game/actions/BVActionTypes.h"
#include "game/actions/BVBagCheck.h"
#include "game/data/BagItemCombineVo.h"
#include "game/data/BagItemVo.h"
#include "game/data/BVConfig.h"
#include "game/data/BVConfigTables.h"
#include "game/data/LevelVo.h"
#include "game/flow/AchievementMgr.h"
#include "game/flow/BVFlowTypes.h"
#include "game/flow/BVLevelCheck.h"
#include "game/flow/Launch.h"
#include "game/levels/BVLevelScriptTypes.h"
#include "game/levels/ItemSpecification.h"
#include "game/panels/BVPanelChecks.h"
#include "game/panels/BVPanelTypes.h"
#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/AudioSource.h"
#include "game/ads/BVAds.h"
#include "game/ads/ChannelTable.h"
#include "runtime/content/ApplicationSettings.h"
#include "runtime/platform/Java.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Prefs.h"
#include "runtime/events/EventSystem.h"
#include "runtime/events/EventTypes.h"
#include "runtime/input/Input.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/physics2d/PhysicsTypes.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/UITypes.h"

namespace {

// The content validator hands every file under Resources/Configs here: the game's tables get
// their loaders' own checks, anything else must at least be JSON.
void CheckConfigFile(std::string_view path, const std::filesystem::path& file, std::vector<std::string>& errors) {
    // The path comes without its extension, so that is put back for the message: "Configs/Foo"
    // with a .json file shows as "Resources/Configs/Foo.json".
    const std::string shown = "Resources/" + std::string(path) + file.extension().string();
    auto text = rt::Resources::ReadFile(file);
    if (!text) {
        errors.push_back(shown + ": (file): -: cannot be read");
        return;
    }
    bool isGameTable = false;
    for (const BVConfigTable& t : BVConfigTables()) isGameTable = isGameTable || t.ResourcePath == path;
    std::vector<std::string> found;
    // A true result means the channel check has dealt with the file; its problems are already in
    // found, so the other checks are skipped.
    if (ChannelCheckConfigText(path, *text, found)) {
    } else if (isGameTable) {
        // The table's own check comes first; the checks below add what a single row cannot show,
        // and they run even if this one has found something.
        BVValidateConfigTable(path, *text, found);
        if (path == LevelVoCfgMgr::ResourcePath) {
            BVCheckLevels(*text, found);
            BVCheckLevelHelp(*text, found);
        }
        // Each bag table is checked against the other as it stands in the same content.
        if (path == BagItemVoCfgMgr::ResourcePath)
            BVCheckBagTables(*text, rt::Resources::LoadText(BagItemCombineVoCfgMgr::ResourcePath), &found, nullptr);
        // The null list drops problems of the item table here, as the branch above drops those of
        // the recipes, so each file reports only its own.
        if (path == BagItemCombineVoCfgMgr::ResourcePath)
            BVCheckBagTables(rt::Resources::LoadText(BagItemVoCfgMgr::ResourcePath), *text, nullptr, &found);
        if (path == AchievementVoCfgMgr::ResourcePath) AchievementMgr::CheckPictures(*text, found);
    } else if (file.extension() == ".json" && !nlohmann::json::accept(*text))
        found.push_back("malformed JSON");
    for (const std::string& e : found) errors.push_back(shown + ": (table): -: " + e);
}

}  // namespace

void BVRegisterGame() {
    rt::Input::Install();
    rt::Prefs::Install();
    rt::Physics2D::Install();
    rt::EventSystem::Install();
    rt::platform::Java::Install();
    rt::RegisterRenderTypes();
    rt::RegisterEventTypes();
    rt::RegisterPhysicsTypes();
    rt::RegisterUITypes();
    rt::RegisterAudioTypes();
    rt::Audio::Install();
    rt::Content::Install();
    rt::ApplicationSettings::RegisterType();
    GVRegisterInputTypes();
    // Must stay after rt::RegisterUITypes() above.
    GVRegisterUITypes();
    GVRegisterAudioTypes();
    rt::Content::SetTableValidator(&CheckConfigFile);
    GVEngineConfig::RegisterLoader();
    BVRegisterDataLoaders();
    BVRegisterAds();
    BVRegisterFlowTypes();
    BVRegisterLevelScriptTypes();
    // Plain assignment of a function pointer: a later one would replace this handler.
    Launch::LevelOverHandler = &ItemSpecification::LevelOver;
    BVRegisterActionTypes();
    BVRegisterPanelTypes();
    BVRegisterLaunch();
}

void BVStartGame(const std::string& firstScene) {
    rt::SortingLayers::LoadFromContent();
    rt::ApplicationSettings::Apply();
    // The hook has to be in place before Boot, which brings up the first scene.
    GVDirector::InstallStartupHook();
    rt::Engine::Get().Boot(firstScene);
}
