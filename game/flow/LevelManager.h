#pragma once
// Which level is being played, and moving between levels: entering a level by id, restarting
// it, going on to the next one, back to the level select, and recording a win.
//
// How a level's scene is brought up is the job of the installed level command: the plain
// LevelBaseCommand loads the level's scene at once; a LevelTransitionSceneCommand shows an
// in-between scene first, which calls LoadLevel() when it is done.
//
// Main thread only.

#include "framework/core/GVSingleton.h"
#include "game/data/BVEvent.h"
#include "game/data/LevelVo.h"
#include "runtime/core/Delegate.h"
#include "runtime/core/DispatchList.h"
#include "runtime/core/Registry.h"

#include <memory>
#include <string>

// Loads a scene by name, replacing the current one (through the director once it exists).
void BVLoadScene(std::string_view name);

// Run when the player asks for the level after the last one.
using LevelOverHandle = rt::Delegate<void()>;

class LevelBaseCommand {
public:
    virtual ~LevelBaseCommand() = default;
    // Loads the current level's scene.
    virtual void CreateLevel();
    // Nothing: the plain command has no in-between scene.
    virtual void LoadLevel() {}
    // Loads the current level's scene again.
    virtual void ResetLevel();

protected:
    // Loads the scene named by Path of the current level, replacing the current scene.
    static void LoadCurrentLevelScene();
};

class LevelTransitionSceneCommand : public LevelBaseCommand {
public:
    explicit LevelTransitionSceneCommand(std::string sceneName) : m_SceneName(std::move(sceneName)) {}
    // Loads the in-between scene; it calls LevelManager::LoadLevel when it is done.
    void CreateLevel() override;
    // Loads the current level's scene.
    void LoadLevel() override;

    const std::string& SceneName() const { return m_SceneName; }

private:
    std::string m_SceneName;
};

class LevelManager : public GVSingleton<LevelManager> {
public:
    static constexpr std::string_view LevelWin = BVEvent::LevelWin;
    static constexpr std::string_view LevelSelectScene = "StageScene";

    // Installs the command (a plain LevelBaseCommand when null) and listens for "LevelWin" for
    // the rest of the run. Needs the event bus; without it the subscription is logged as missing.
    void Init(std::unique_ptr<LevelBaseCommand> command);

    // Makes a copy of the level's record the current level and lets the command bring it up.
    // An id the level table lacks is one error line; the current level and the scene stay.
    void CreateLevel(const std::string& levelID);
    // These three need a current level: without one (a scene opened directly) each is one
    // warning line and nothing else.
    void LoadLevel();
    void ResetLevel();
    // The level named by NextID of the current level, whatever its progress; after the last
    // level the level-over callbacks run instead (in the order added).
    void NextLevel();
    // Loads the level select.
    void BackLevelScene();

    const std::shared_ptr<LevelVo>& CurLevelVo() const { return m_CurLevelVo; }
    LevelBaseCommand* Command() const { return m_Command.get(); }

    void AddLevelOverAction(LevelOverHandle handle) { LevelOverAction.Add(handle); }
    void RemoveLevelOverAction(LevelOverHandle handle) { LevelOverAction.Remove(handle); }

    rt::DispatchList<LevelOverHandle> LevelOverAction;

    static void RegisterType(rt::TypeRegistry& registry);

    // Only a test's reset destroys the manager; its bus entry must not outlive it.
    ~LevelManager();

private:
    friend class GVSingleton<LevelManager>;
    LevelManager() = default;

    void onLevelWin();
    bool HasCurrentLevel(std::string_view operation) const;

    std::unique_ptr<LevelBaseCommand> m_Command;
    std::shared_ptr<LevelVo> m_CurLevelVo;
};
