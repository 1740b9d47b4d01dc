// The game's stage and level-end actions: jumping to a stage, hiding the HUD's stage arrows,
// awarding an achievement, winning, losing, and banning touches while a level plays a scripted sequence.

#include "framework/core/GVDirector.h"
#include "game/actions/BVLevelContentCheck.h"
#include "framework/input/DragManager.h"
#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVInputModule.h"
#include "framework/ui/GVUIEvent.h"
#include "game/actions/BVActionTypes.h"
#include "game/data/BVEvent.h"
#include "game/flow/BVBus.h"
#include "game/flow/BVHelpUtils.h"
#include "game/flow/LevelScene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Sprite.h"

#include <memory>

namespace {

// The 2D raycaster on the director's main camera, or null.
GV2DRaycaster* SceneRaycaster() {
    GVDirector* director = GVDirector::SP();
    rt::Camera* camera = director ? director->MainCamera() : nullptr;
    return camera ? camera->GetComponent<GV2DRaycaster>() : nullptr;
}

GVInputModule* InputModule() {
    GVDirector* director = GVDirector::SP();
    return director ? dynamic_cast<GVInputModule*>(director->GVInputModule()) : nullptr;
}

class BVSetStage : public rt::FsmAction {
public:
    rt::FsmInt Stage{0};
    void OnEnter() override {
        BVRaise(BVEvent::ChangeStage, rt::Args{rt::Value(0), rt::Value(Stage.Get())});
        Finish();
    }
};

// Awards an achievement: the achievement manager records it once and the win panel's card shows it.
class BVAchievement : public rt::FsmAction, public BVNamesIds {
public:
    rt::FsmInt AchievementID{0};
    void OnEnter() override {
        BVRaise("Achievement", rt::Args{rt::Value(AchievementID.Get())});
        Finish();
    }
    void CollectIds(BVActionIds& out) const override {
        if (!AchievementID.IsBound()) out.achievements.push_back(AchievementID.Get());
    }
};

class BVCameraVisbleStageBox : public rt::FsmAction {
public:
    rt::FsmBool Visble{false};
    void OnEnter() override {
        BVRaise(BVEvent::BVUI_GameUI_VisbleStageBtnBox,
                rt::Args{rt::Value(Visble.Get()), rt::Value(BVHelpUtils::StageVisbleBox_Camera_Mask)});
        Finish();
    }
};

// The end of a level, in the fixed order the panels and the level manager rely on.
class BVLevelEnd : public rt::FsmAction {
public:
    // The picture handed to the panel (a sprite resource), or none.
    std::shared_ptr<rt::Sprite> sprite;

protected:
    void End(bool win, int panel, const char* name) {
        LevelScene* host = LevelScene::Current();
        if (host && !host->TryEndLevel(name)) {
            Finish();
            return;
        }
        // The drag visual goes; the bag is not told (its slot goes with the level).
        DragManager::SP()->ForceDestroy();
        // A global ban left on would block the end panel's buttons and every later scene.
        if (GVInputModule* input = InputModule()) input->SetBan(false);
        if (GV2DRaycaster* raycaster = SceneRaycaster()) raycaster->SetEnabled(false);
        BVRaise(BVEvent::GameTouchBan, rt::Args{rt::Value(false)});
        BVRaise(BVEvent::GameBagBan, rt::Args{rt::Value(false)});
        if (win) BVRaise(BVEvent::LevelWin);
        if (sprite) BVRaise(GVUIEvent::UIUserData, rt::Args{rt::Value(panel), rt::Value(sprite)});
        BVRaise(GVUIEvent::UIShow, rt::Args{rt::Value(panel)});
        BVRaise(BVEvent::GameOver);
        Finish();
    }
};

class BVGameWin : public BVLevelEnd {
public:
    void OnEnter() override { End(true, 3, "BVGameWin"); }
};

class BVGameLose : public BVLevelEnd {
public:
    void OnEnter() override { End(false, 4, "BVGameLose"); }
};

class BVTouchBan : public rt::FsmAction {
public:
    rt::FsmBool IsGlobal{false};
    rt::FsmBool Ban{false};
    rt::FsmBool BanBag{false};
    void OnEnter() override {
        if (IsGlobal.Get()) {
            if (GVInputModule* input = InputModule()) input->SetBan(Ban.Get());
        } else {
            if (GV2DRaycaster* raycaster = SceneRaycaster()) raycaster->SetEnabled(!Ban.Get());
            BVRaise(BVEvent::GameTouchBan, rt::Args{rt::Value(!Ban.Get())});
            BVRaise(BVEvent::GameBagBan, rt::Args{rt::Value(BanBag.Get())});
        }
        Finish();
    }
};

}  // namespace

void BVRegisterLevelActions() {
    rt::FsmActions::Register<BVSetStage>("BVSetStage", "Brevane",
                                         "raises \"ChangeStage\" with (0, Stage): the level goes to that stage; finishes")
        .Field("Stage", &BVSetStage::Stage);
    rt::FsmActions::Register<BVAchievement>("BVAchievement", "Brevane",
                                            "raises \"Achievement\" with AchievementID (a literal or a variable); finishes")
        .Field("AchievementID", &BVAchievement::AchievementID);
    rt::FsmActions::Register<BVCameraVisbleStageBox>(
        "BVCameraVisbleStageBox", "Brevane", "Visble false hides the HUD's stage arrows until a later true shows them; finishes")
        .Field("Visble", &BVCameraVisbleStageBox::Visble);
    rt::FsmActions::Register<BVGameWin>(
        "BVGameWin", "Brevane",
        "wins the level: drag cancelled, touches off, win recorded, win panel (with sprite), \"GameOver\"; finishes")
        .Field("sprite", static_cast<std::shared_ptr<rt::Sprite> BVGameWin::*>(&BVGameWin::sprite));
    rt::FsmActions::Register<BVGameLose>(
        "BVGameLose", "Brevane", "loses the level: drag cancelled, touches off, lose panel (with sprite), \"GameOver\"; finishes")
        .Field("sprite", static_cast<std::shared_ptr<rt::Sprite> BVGameLose::*>(&BVGameLose::sprite));
    rt::FsmActions::Register<BVTouchBan>(
        "BVTouchBan", "Brevane", "Ban true bans touches, false allows them: all input (IsGlobal) or the scene's only; finishes")
        .Field("IsGlobal", &BVTouchBan::IsGlobal)
        .Field("Ban", &BVTouchBan::Ban)
        .Field("BanBag", &BVTouchBan::BanBag);
}
