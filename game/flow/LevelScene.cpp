/*
 * Ties a level scene's lifetime to the HUD, the stage transition and the event bus. OnCreate
 * announces the HUD and listens for the end of the game; OnFirstFrame sets up the transition and
 * then shows the guide and adverts; OnDestroy undoes the HUD and the subscriptions. Stage requests
 * pass through OnChangeStage to the transition, whose answer becomes the current stage.
 */
#include "game/flow/LevelScene.h"

#include "framework/core/GVDirector.h"
#include "framework/input/GVInputModule.h"
#include "framework/ui/GVUIEvent.h"
#include "game/ads/BVADSManager.h"
#include "game/data/BVUserDataManager.h"
#include "game/flow/BVBus.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"

#include <vector>

void LevelScene::OnCreate() {
    // Set before the HUD is announced, so its listeners can already reach this host through
    // Current(). The reference is weak and needs no clearing in OnDestroy.
    s_current = this;
    BVRaise(GVUIEvent::UIShow, m_uiArgs);
    if (GVEventManager* bus = GVEventManager::SP())
        bus->AddEvent(
            GameOver, [this](std::string_view, const rt::Args&) { StartRoutine(TearDown(), "TearDown"); }, this);
}

void LevelScene::OnFirstFrame() {
    GVEventManager* bus = GVEventManager::SP();
    // A level with one stage never subscribes, so stage requests have no effect there.
    if (bus && m_TotalStage > 1)
        bus->AddEvent(
            ChangeStage, [this](std::string_view, const rt::Args& args) { OnChangeStage(args); }, this);

    // Looking up the base type finds either variant placed in the scene; the default is added only
    // when there is none.
    BVStageTransitionBase* transition = Owner()->GetComponent<BVStageTransitionBase>();
    if (!transition) transition = Owner()->AddComponent<BVStageTransitionDefault>();
    m_Transition = transition;
    transition->Init(m_CurStage, m_TotalStage);
    // The transition clamps the starting stage; the host keeps what is shown.
    m_CurStage = transition->CurStage();

    BVUserDataManager* progress = BVUserDataManager::SP();
    if (!progress->IsGuide()) {
        BVRaise(GVUIEvent::UIShow, rt::Args{rt::Value(GuidePanel)});
        // Marked as soon as the guide is requested, not when the player finishes it, so it is not
        // requested again by the next level.
        progress->SetIsGuide(true);
    }
    BVADSManager::ShowBanner(BVADSManager::BannerAdsID);
    BVADSManager::ShowInterstitial();
}

// One integer is a step and two are an absolute stage. From stage 2, (1) asks for 3 and (-1) for
// 1, while (0, 3) asks for 3; the first of two values is not looked at.
void LevelScene::OnChangeStage(const rt::Args& args) {
    int target = 0;
    if (args.size() == 1 && args[0].IsInt()) {
        target = m_CurStage + args[0].AsInt();
    } else if (args.size() == 2 && args[1].IsInt()) {
        target = args[1].AsInt();
    } else {
        rt::Log::Error("LevelScene: \"ChangeStage\" needs a step or (0, stage) as integers");
        return;
    }
    BVStageTransitionBase* transition = m_Transition.Get();
    if (!transition) return;
    m_CurStage = target;
    // The clamped answer replaces the raw target: on stage 3 of 3, a step of 1 asks for 4 and ends
    // as 3.
    m_CurStage = transition->Transform(target);
}

rt::Routine LevelScene::TearDown() {
    // Lets the current frame finish before the scene's objects go.
    co_await rt::WaitFrame{};
    rt::Scene* scene = rt::Engine::Get().ActiveScene();
    if (!scene) co_return;
    // The roots are gathered first so that nothing is destroyed while the scene's own list is
    // being walked.
    std::vector<rt::SceneObject*> doomed;
    // Only roots are tested: a tagged root stays with its children, while a camera nested under
    // another root goes with that root.
    for (const auto& root : scene->Roots())
        if (!root->CompareTag("MainCamera")) doomed.push_back(root.get());
    for (rt::SceneObject* o : doomed) rt::Destroy(o);
}

// The flag is never set back, so only a new LevelScene can be ended again.
bool LevelScene::TryEndLevel(std::string_view action) {
    if (!m_ended) {
        m_ended = true;
        return true;
    }
    rt::Log::Warning("LevelScene: the level has already ended; " + std::string(action) + " does nothing");
    return false;
}

void LevelScene::OnDestroy() {
    BVRaise(GVUIEvent::UIDestory, m_uiArgs);
    // The input module outlives every scene: a global ban left on by the level would block
    // the end panels and every later scene.
    if (GVDirector* director = GVDirector::SP())
        if (auto* input = dynamic_cast<GVInputModule*>(director->GVInputModule())) input->SetBan(false);
    // The bus callbacks capture `this`, so they must be gone before the component is.
    if (GVEventManager* bus = GVEventManager::SP()) bus->RemoveAllEvent(this);
}

// The content checks read m_TotalStage and m_CurStage from scene files by these same names, so a
// rename must be made in both places.
void LevelScene::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<LevelScene>("LevelScene")
        .Field("m_TotalStage", &LevelScene::m_TotalStage)
        .Field("m_CurStage", &LevelScene::m_CurStage)
        .Field("m_Transition", &LevelScene::m_Transition);
}
