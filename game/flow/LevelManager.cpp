/*
 * Holds the level being played and turns requests such as next, restart and back into scene loads.
 * The manager picks the record and the installed command decides which scene to load, reading the
 * record back through CurLevelVo; the record must therefore be set before the command runs. Wins
 * arrive over the event bus and are stored under the current level's id.
 */
#include "game/flow/LevelManager.h"

#include "framework/core/GVDirector.h"
#include "framework/core/GVEventManager.h"
#include "game/data/BVUserDataManager.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"

// Falls back to the engine so that a scene can be loaded before the director exists.
void BVLoadScene(std::string_view name) {
    if (GVDirector* director = GVDirector::SP())
        director->LoadScene(name);
    else
        rt::Engine::Get().LoadScene(name);
}

void LevelBaseCommand::LoadCurrentLevelScene() {
    const auto& level = LevelManager::SP()->CurLevelVo();
    if (level) BVLoadScene(level->Path);
}

void LevelBaseCommand::CreateLevel() { LoadCurrentLevelScene(); }

void LevelBaseCommand::ResetLevel() { LoadCurrentLevelScene(); }

// Only the in-between scene is loaded here. The manager has already set the current level, so the
// later LoadLevel finds it. ResetLevel is inherited, so a restart skips the in-between scene.
void LevelTransitionSceneCommand::CreateLevel() { BVLoadScene(m_SceneName); }

void LevelTransitionSceneCommand::LoadLevel() { LoadCurrentLevelScene(); }

void LevelManager::Init(std::unique_ptr<LevelBaseCommand> command) {
    // Installed before the bus is checked, so levels can still be loaded when wins cannot be
    // recorded.
    m_Command = command ? std::move(command) : std::make_unique<LevelBaseCommand>();
    GVEventManager* bus = GVEventManager::SP();
    if (!bus) {
        rt::Log::Error("LevelManager: no event bus, wins will not be recorded");
        return;
    }
    // The last argument tags the entry with this manager, which is how the destructor removes it;
    // the callback captures `this` and must not run afterwards.
    bus->AddEvent(
        LevelWin, [this](std::string_view, const rt::Args&) { onLevelWin(); }, this);
}

LevelManager::~LevelManager() {
    if (GVEventManager* bus = GVEventManager::SP()) bus->RemoveAllEvent(this);
}

void LevelManager::CreateLevel(const std::string& levelID) {
    auto record = LevelVoCfgMgr::SP()->GetConfig(levelID);
    if (!record) {
        rt::Log::Error("LevelManager: no level \"" + levelID + "\" in the level table");
        return;
    }
    // A clone keeps the current level separate from the table's record. It is assigned before the
    // command runs because the command loads CurLevelVo's Path.
    m_CurLevelVo = record->Clone();
    if (m_Command) m_Command->CreateLevel();
}

// `operation` serves only the warning text, which tells the log which request came too early.
bool LevelManager::HasCurrentLevel(std::string_view operation) const {
    if (m_CurLevelVo) return true;
    rt::Log::Warning("LevelManager: " + std::string(operation) + " without a current level");
    return false;
}

void LevelManager::LoadLevel() {
    if (HasCurrentLevel("LoadLevel") && m_Command) m_Command->LoadLevel();
}

void LevelManager::ResetLevel() {
    if (HasCurrentLevel("ResetLevel") && m_Command) m_Command->ResetLevel();
}

void LevelManager::NextLevel() {
    if (!HasCurrentLevel("NextLevel")) return;
    if (!m_CurLevelVo->NextID.empty()) {
        // Copied first: CreateLevel replaces the record the id lives in.
        const std::string next = m_CurLevelVo->NextID;
        CreateLevel(next);
        return;
    }
    // Reached only when NextID is empty. Handles that are no longer alive are skipped, and the
    // last level stays current unless a callback changes it.
    LevelOverAction.ForEach([](const LevelOverHandle& h) {
        if (h.IsAlive()) h();
    });
}

void LevelManager::BackLevelScene() { BVLoadScene(LevelSelectScene); }

// The event's arguments are ignored: a win counts for whichever level is current when it arrives.
void LevelManager::onLevelWin() {
    if (!HasCurrentLevel("LevelWin")) return;
    BVUserDataManager::SP()->ChangeLevelDataType(m_CurLevelVo->ID);
}

void LevelManager::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<LevelManager>("LevelManager")
        .Method("CreateLevel", &LevelManager::CreateLevel)
        .Method("LoadLevel", &LevelManager::LoadLevel)
        .Method("ResetLevel", &LevelManager::ResetLevel)
        .Method("NextLevel", &LevelManager::NextLevel)
        .Method("BackLevelScene", &LevelManager::BackLevelScene);
}
