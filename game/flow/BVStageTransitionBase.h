#pragma once
// Moving between the stages of a level: views of one scene laid side by side along x, one
// stage interval apart. The transition places the main camera on the current stage, publishes
// the stage to the state machines (the global integer "BVGlobalCurStage", when the project
// has it) and tells the HUD which stage arrows to show.
//
// LevelScene owns the component: it calls Init once on its first frame and Transform for each
// stage request. The default variant jumps; the scripted variant lets a state machine play the
// move and call TransformMiddle when the view is to change.

#include "game/data/BVEvent.h"
#include "game/flow/BVHelpUtils.h"
#include "runtime/core/Component.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Value.h"
#include "runtime/render/Camera.h"

#include <string_view>

class BVStageTransitionBase : public rt::Component {
public:
    static constexpr std::string_view VisbleStageBtnBox = BVEvent::BVUI_GameUI_VisbleStageBtnBox;
    static constexpr std::string_view UpdateStageBtn = BVEvent::BVUI_GameUI_UpdateStageBtn;

    // Starts on `stage` (clamped to 1..totalStage) of `totalStage`, places the camera and sets
    // the arrows.
    void Init(int stage, int totalStage);
    // Requests a stage: the current one is ignored, others are clamped and the variant's move
    // runs (even when the clamp lands on the current stage again). Returns the stage now shown.
    int Transform(int stage);
    int CurStage() const { return m_CurStage; }
    int TotalStage() const { return m_TotalStage; }
    float Interval() const { return m_Interval; }

    // The camera on the current stage; the stage switch is over (the box may show again).
    void updateCamera();
    // The arrow code: -1 fewer than 2 stages, 0 on the first, 1 in between, 2 on the last.
    void updateGUIStageBtn();
    int StageBtnCode() const;

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    virtual void init() {}
    // True when the move is complete at once (then the arrows are updated straight away).
    virtual bool transformLogic() = 0;

    rt::Ref<rt::Camera> m_Camera;
    float m_Interval = 8.55f;
    int m_CurStage = 0;
    int m_TotalStage = 1;

private:
    void setCurStage(int stage);
    int Clamp(int stage) const;

    // Reused by every raise so that a stage change allocates nothing.
    rt::Args m_boxArgs{rt::Value(true), rt::Value(BVHelpUtils::StageVisbleBox_Switch_Mask)};
    rt::Args m_btnArgs{rt::Value(0)};
};

class BVStageTransitionDefault : public BVStageTransitionBase {
public:
    static void RegisterType(rt::TypeRegistry& registry);

protected:
    bool transformLogic() override;
};
