/*
 * Polls the camera's local x each frame and switches the machine `bj` once it is above 0. A
 * reference missing on the first frame is reported there and keeps every update idle.
 */
#include "game/levels/Pig.h"

#include "game/flow/BVHelpUtils.h"
#include "game/levels/ScriptRules.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"

void Pig::OnFirstFrame() {
    m_ready = Camera && bj;
    if (!m_ready) levels::ReportMissing(*this, "Pig", Camera ? "no machine bj" : "no Camera transform");
}

void Pig::OnUpdate() {
    if (!m_ready || !start) return;
    rt::Transform* camera = Camera.Get();
    rt::Fsm* machine = bj.Get();
    if (!camera || !machine) return;  // destroyed since: nothing left to watch or to tell
    if (camera->LocalPosition().x > 0) {
        // Clearing the flag makes the switch happen once; setting `start` again arms it anew.
        start = false;
        BVHelpUtils::ChangeFSMState(machine, "S 3");
    }
}

void Pig::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Pig>("Pig").Field("Camera", &Pig::Camera).Field("bj", &Pig::bj).Field("start", &Pig::start);
}
