#pragma once
// The host of a level scene (one per level scene): shows the HUD while the scene lives, owns
// the current stage and forwards stage requests to the stage transition, shows the first-run
// guide and the level's adverts, and clears the scene one frame after the game is over.

#include "game/data/BVEvent.h"
#include "game/flow/BVStageTransitionBase.h"
#include "runtime/core/Component.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Value.h"

#include <string_view>

class LevelScene : public rt::Component {
public:
    static constexpr std::string_view GameOver = BVEvent::GameOver;
    static constexpr std::string_view ChangeStage = BVEvent::ChangeStage;
    static constexpr int GameUI = 1;      // UI id of the HUD
    static constexpr int GuidePanel = 9;  // UI id of the guide

    int m_TotalStage = 1;
    int m_CurStage = 1;
    rt::Ref<BVStageTransitionBase> m_Transition;

    int TotalStage() const { return m_TotalStage; }
    int CurStage() const { return m_CurStage; }
    BVStageTransitionBase* Transition() const { return m_Transition.Get(); }

    // The host of the level being played (null outside a level scene).
    static LevelScene* Current() { return s_current.Get(); }

    // Whether the level may end now: true for the first end action of this level; every later
    // one is logged as a warning and gets false, so a level never ends twice.
    bool TryEndLevel(std::string_view action);
    bool Ended() const { return m_ended; }

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnChangeStage(const rt::Args& args);
    rt::Routine TearDown();

    bool m_ended = false;
    rt::Args m_uiArgs{rt::Value(GameUI)};

    static inline rt::Ref<LevelScene> s_current;
};
