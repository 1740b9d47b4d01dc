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
#include "runtime/fsm/Fsm.h"
#include "runtime/fsm/FsmVariable.h"
#include "runtime/render/Camera.h"

#include <string_view>

class BVStageTransitionBase : public rt::Component {
public:
    static constexpr std::string_view VisbleStageBtnBox = BVEvent::BVUI_GameUI_VisbleStageBtnBox;
    static constexpr std::string_view UpdateStageBtn = BVEvent::BVUI_GameUI_UpdateStageBtn;
    static constexpr std::string_view GlobalCurStage = "BVGlobalCurStage";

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
    // The global integer "BVGlobalCurStage", or null when the project has none.
    rt::FsmVar* m_FsmCurStage = nullptr;

private:
    void setCurStage(int stage);
    void SetStage(int stage);
    int Clamp(int stage) const;

    unsigned m_globalsGeneration = 0;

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

// The scripted variant: the machine of this object that has the state "StartStageTransform"
// plays the move and calls TransformMiddle when the view is to change (typically while the
// screen is covered) and TransformEnd when it is over. Without such a machine (none, or more
// than one) a request is one error line and the default move.
class BVStageTransitionFsm : public BVStageTransitionBase {
public:
    static constexpr std::string_view StartState = "StartStageTransform";

    void TransformMiddle();
    void TransformEnd() {}
    rt::Fsm* Machine() const { return m_Fsm.Get(); }

    // The machine of `object` that has the start state: null (and why in `error`) when none or
    // several have it.
    static rt::Fsm* FindMachine(const rt::SceneObject& object, std::string& error);

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void init() override;
    bool transformLogic() override;

private:
    rt::Ref<rt::Fsm> m_Fsm;
};
