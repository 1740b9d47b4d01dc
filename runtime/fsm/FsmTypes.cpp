/*
 * Makes the state-machine, animation, tween and stock-action types known to the TypeRegistry and
 * action list, so content can name them. RegisterFsmTypes is the entry point that runs the single
 * registrations.
 */
#include "runtime/anim/Animator.h"
#include "runtime/content/Content.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/fsm/FsmGlobals.h"
#include "runtime/tween/Tween.h"

namespace rt {

void RegisterStockActions();

void Fsm::RegisterType(TypeRegistry& registry) {
    // SendEvent and SetState are public names for SendEventNamed and SetStateNamed; CallMethod
    // finds methods by these strings.
    registry.Register<Fsm>("Fsm")
        .Field("name", &Fsm::m_name)
        .Field("start", &Fsm::m_startName)
        .Field("restartOnEnable", &Fsm::m_restartOnEnable)
        .Field("variables", &Fsm::m_vars)
        .Field("states", &Fsm::m_statesField)
        .Method("SendEvent", &Fsm::SendEventNamed)
        .Method("SetState", &Fsm::SetStateNamed);
}

void RegisterFsmTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    RegisterAnimTypes();
    Fsm::RegisterType(r);
    Tweener::RegisterType();
    r.Register<FsmGlobalsAsset>("FsmGlobals").Field("variables", &FsmGlobalsAsset::variables);
    Content::RegisterJsonAsset<FsmGlobalsAsset>();
    RegisterStockActions();
}

}  // namespace rt
