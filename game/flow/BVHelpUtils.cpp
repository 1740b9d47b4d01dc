/*
 * Small helpers for the flow: one passes on the system language, the other moves a state machine
 * to a named state after checking that the state exists.
 */
#include "game/flow/BVHelpUtils.h"

#include "game/data/BVLanguage.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/fsm/Fsm.h"

std::string BVHelpUtils::SystemLanguage() { return BVSystemLanguage(); }

void BVHelpUtils::ChangeFSMState(rt::Fsm* machine, const std::string& stateName) {
    if (!machine) return;
    if (!machine->FindState(stateName)) {
        rt::Log::Warningf("ChangeFSMState: the machine \"{}\" on \"{}\" has no state \"{}\"; nothing changes",
                          machine->MachineName(), machine->Owner()->Name(), stateName);
        return;
    }
    // A running machine switches at once; one not yet initialised only has its start state
    // replaced.
    if (machine->Initialized())
        machine->SetState(stateName);
    else
        machine->SetStart(stateName);
}
