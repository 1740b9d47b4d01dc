/*
 * Keeps a level's current stage and carries a change of stage through to the camera, the state
 * machines' global variable and the HUD arrows. Init sets the starting view; after that Transform
 * stores the new stage first and then runs the variant's transformLogic, because updateCamera and
 * the arrow code both read the stored stage. The default variant finishes inside that call. The
 * scripted one only starts a machine, and the view follows when the machine calls TransformMiddle.
 */
#include "game/flow/BVStageTransitionBase.h"

#include "framework/core/GVDirector.h"
#include "game/data/BVConfig.h"
#include "game/flow/BVBus.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/FsmGlobals.h"

void BVStageTransitionBase::Init(int stage, int totalStage) {
    // Set before anything else, since Clamp reads it and relies on it being at least 1.
    m_TotalStage = totalStage < 1 ? 1 : totalStage;
    m_Camera = GVDirector::SP() ? GVDirector::SP()->MainCamera() : nullptr;
    m_Interval = BVConfig::SP()->BVStageTransitionInterval();
    m_FsmCurStage = rt::FsmGlobals::Store().Find(GlobalCurStage);
    // SetStage writes the integer member, so a variable of another kind is treated as absent.
    if (m_FsmCurStage && m_FsmCurStage->kind != rt::FsmVarKind::Int) m_FsmCurStage = nullptr;
    m_globalsGeneration = rt::FsmGlobals::Generation();
    // Always clamped, even when `stage` happens to equal the value before Init.
    SetStage(Clamp(stage));
    // The variant's hook runs once the stage is set but before the camera is placed.
    init();
    updateCamera();
    updateGUIStageBtn();
}

// With 3 stages, 0 becomes 1 and 5 becomes 3.
int BVStageTransitionBase::Clamp(int stage) const {
    if (stage < 1) return 1;
    if (stage > m_TotalStage) return m_TotalStage;
    return stage;
}

// The comparison uses the raw request: on stage 3 of 3, a request for 4 passes it, is clamped to 3
// and publishes 3 again.
void BVStageTransitionBase::setCurStage(int stage) {
    if (stage == m_CurStage) return;
    SetStage(Clamp(stage));
}

// Does no range check, so callers clamp first. Once the generation has changed the pointer is
// dropped and not looked up again; publishing then stops until the next Init.
void BVStageTransitionBase::SetStage(int stage) {
    m_CurStage = stage;
    // The globals may have been reset (a new run) since Init; the old variable is gone then.
    if (m_globalsGeneration != rt::FsmGlobals::Generation()) m_FsmCurStage = nullptr;
    if (m_FsmCurStage) m_FsmCurStage->i = stage;
}

// The returned stage is already the new one, even when a scripted move has yet to change the view.
// A false from transformLogic leaves the arrows to the variant.
int BVStageTransitionBase::Transform(int stage) {
    if (stage == m_CurStage) return m_CurStage;
    setCurStage(stage);
    if (transformLogic()) updateGUIStageBtn();
    return m_CurStage;
}

void BVStageTransitionBase::updateCamera() {
    if (rt::Camera* camera = m_Camera.Get()) {
        rt::Transform* t = camera->GetTransform();
        const rt::Vec3 p = t->Position();
        // Stage 1 sits at x = 0; with an interval of 8.55, stage 3 is at 8.55 * 2 = 17.1. Height
        // and depth stay as the scene set them.
        t->SetPosition({m_Interval * float(m_CurStage - 1), p.y, p.z});
    }
    // Raised even without a camera, so the HUD still learns that the switch is over.
    m_boxArgs[0] = rt::Value(true);
    m_boxArgs[1] = rt::Value(BVHelpUtils::StageVisbleBox_Switch_Mask);
    BVRaise(VisbleStageBtnBox, m_boxArgs);
}

// Three stages give 0, 1, 2 in turn; two stages give 0 and 2, never 1; a single stage gives -1.
int BVStageTransitionBase::StageBtnCode() const {
    if (m_TotalStage < 2) return -1;
    if (m_CurStage < 2) return 0;
    if (m_CurStage < m_TotalStage) return 1;
    return 2;
}

void BVStageTransitionBase::updateGUIStageBtn() {
    m_btnArgs[0] = rt::Value(StageBtnCode());
    BVRaise(UpdateStageBtn, m_btnArgs);
}

bool BVStageTransitionDefault::transformLogic() {
    updateCamera();
    return true;
}

void BVStageTransitionFsm::init() {
    std::string error;
    m_Fsm = FindMachine(*Owner(), error);
    if (!m_Fsm.Get()) rt::Log::Error("BVStageTransitionFsm on \"" + Owner()->Name() + "\": " + error);
}

// `found` holds the last match, but it is returned only when it is the sole one. `error` is
// written only on failure.
rt::Fsm* BVStageTransitionFsm::FindMachine(const rt::SceneObject& object, std::string& error) {
    rt::Fsm* found = nullptr;
    int count = 0;
    for (rt::Fsm* machine : object.GetComponents<rt::Fsm>())
        if (machine->FindState(StartState)) {
            found = machine;
            ++count;
        }
    if (count == 1) return found;
    error = count == 0 ? "no machine of the object has the state \"StartStageTransform\""
                       : "several machines of the object have the state \"StartStageTransform\"";
    return nullptr;
}

bool BVStageTransitionFsm::transformLogic() {
    rt::Fsm* machine = m_Fsm.Get();
    if (!machine) {
        // The arrows would otherwise stay hidden for the rest of the level.
        rt::Log::Error("BVStageTransitionFsm on \"" + Owner()->Name() + "\": no transition machine; the camera jumps");
        updateCamera();
        return true;
    }
    // False keeps Transform from updating the arrows now; TransformMiddle does that together with
    // the camera.
    machine->SetState(StartState);
    return false;
}

// Makes the same two updates as an immediate move. Until the machine calls this, the stored stage
// is new while the camera and arrows still show the old one.
void BVStageTransitionFsm::TransformMiddle() {
    updateCamera();
    updateGUIStageBtn();
}

// The method names are strings that state machines call by, so renaming one here breaks the
// content that uses it.
void BVStageTransitionFsm::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<BVStageTransitionFsm>("BVStageTransitionFsm")
        .Base<BVStageTransitionBase>()
        .Method("TransformMiddle", &BVStageTransitionFsm::TransformMiddle)
        .Method("TransformEnd", &BVStageTransitionFsm::TransformEnd);
}

void BVStageTransitionBase::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<BVStageTransitionBase>("BVStageTransitionBase")
        .Field("m_Interval", &BVStageTransitionBase::m_Interval)
        .Field("m_CurStage", &BVStageTransitionBase::m_CurStage)
        .Field("m_TotalStage", &BVStageTransitionBase::m_TotalStage)
        .Method("Init", &BVStageTransitionBase::Init)
        .Method("updateCamera", &BVStageTransitionBase::updateCamera)
        .Method("updateGUIStageBtn", &BVStageTransitionBase::updateGUIStageBtn);
}

void BVStageTransitionDefault::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<BVStageTransitionDefault>("BVStageTransitionDefault").Base<BVStageTransitionBase>();
}
