#include "game/flow/BVStageTransitionBase.h"

#include "framework/core/GVDirector.h"
#include "game/data/BVConfig.h"
#include "game/flow/BVBus.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Transform.h"

void BVStageTransitionBase::Init(int stage, int totalStage) {
    m_TotalStage = totalStage < 1 ? 1 : totalStage;
    m_Camera = GVDirector::SP() ? GVDirector::SP()->MainCamera() : nullptr;
    m_Interval = BVConfig::SP()->BVStageTransitionInterval();
    // Always clamped, even when `stage` happens to equal the value before Init.
    m_CurStage = Clamp(stage);
    init();
    updateCamera();
    updateGUIStageBtn();
}

int BVStageTransitionBase::Clamp(int stage) const {
    if (stage < 1) return 1;
    if (stage > m_TotalStage) return m_TotalStage;
    return stage;
}

void BVStageTransitionBase::setCurStage(int stage) {
    if (stage == m_CurStage) return;
    m_CurStage = Clamp(stage);
}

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
        t->SetPosition({m_Interval * float(m_CurStage - 1), p.y, p.z});
    }
    m_boxArgs[0] = rt::Value(true);
    m_boxArgs[1] = rt::Value(BVHelpUtils::StageVisbleBox_Switch_Mask);
    BVRaise(VisbleStageBtnBox, m_boxArgs);
}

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

void BVStageTransitionBase::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<BVStageTransitionBase>("BVStageTransitionBase")
        .Field("m_Interval", &BVStageTransitionBase::m_Interval)
        .Field("m_CurStage", &BVStageTransitionBase::m_CurStage)
        .Field("m_TotalStage", &BVStageTransitionBase::m_TotalStage)
        .Method("updateCamera", &BVStageTransitionBase::updateCamera)
        .Method("updateGUIStageBtn", &BVStageTransitionBase::updateGUIStageBtn);
}

void BVStageTransitionDefault::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<BVStageTransitionDefault>("BVStageTransitionDefault").Base<BVStageTransitionBase>();
}
