/*
 * Gathers the flow's setup in one call: the components are entered in the type registry, then the
 * resets for state that outlives a scene are handed to the run state. The resets are only stored
 * here, not run.
 */
#include "game/flow/BVFlowTypes.h"

#include "game/flow/AchievementCard.h"
#include "game/flow/AchievementItem.h"
#include "game/flow/AchievementMgr.h"
#include "game/flow/AchievementScene.h"
#include "game/flow/AchievementitemOne.h"
#include "game/flow/BVAtlasManager.h"
#include "game/flow/BVAudioCtrl.h"
#include "game/flow/BVHelpUtils.h"
#include "game/flow/BVStageTransitionBase.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelScene.h"
#include "game/flow/NumStageItem.h"
#include "game/flow/OpenScene.h"
#include "game/flow/StageScene.h"
#include "game/flow/Welcome.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"

// A new flow component needs its RegisterType call added here, or its name and fields stay unknown
// to the registry.
void BVRegisterFlowTypes() {
    rt::TypeRegistry& r = rt::TypeRegistry::Get();
    LevelManager::RegisterType(r);
    BVStageTransitionBase::RegisterType(r);
    BVStageTransitionDefault::RegisterType(r);
    BVStageTransitionFsm::RegisterType(r);
    LevelScene::RegisterType(r);
    StageItem::RegisterType(r);
    NumStageItem::RegisterType(r);
    StageScene::RegisterType(r);
    OpenScene::RegisterType(r);
    Welcome::RegisterType(r);
    BVAudioCtrl::RegisterType(r);
    AchievementCard::RegisterType(r);
    AchievementItem::RegisterType(r);
    AchievementScene::RegisterType(r);
    AchievementitemOne::RegisterType(r);
    // The level select builds its list once per run.
    rt::RunState::Get().AddReset("StageScene", &StageScene::Reset);
    // The lambda looks the manager up when the reset runs, so registering does not create or touch
    // it.
    rt::RunState::Get().AddReset("BVAtlasManager", [] { BVAtlasManager::SP()->Reset(); });
    rt::RunState::Get().AddReset("BVHelpUtils", &BVHelpUtils::Reset);
    // The gallery's opening page is reset too: it is a static member, so a page chosen in one run
    // would otherwise carry over into the next.
    rt::RunState::Get().AddReset("AchievementMgr", [] {
        AchievementMgr::ResetForTests();
        AchievementScene::m_Page = 0;
    });
}
