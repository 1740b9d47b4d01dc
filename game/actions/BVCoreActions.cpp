// The game's small machine actions: switching a machine by state name, and keeping a machine's
// state across deactivation.

#include "game/actions/BVActionTypes.h"
#include "runtime/fsm/Fsm.h"

namespace {

// Switches the machine directly by state name instead of sending it an event. When the reference
// resolves to no machine, nothing is switched and the action still finishes.
class BVFsmChangeState : public rt::FsmAction {
public:
    rt::FsmMachineRef FsmComponent;
    rt::FsmString StateName;
    void OnEnter() override {
        if (rt::Fsm* m = FsmComponent.Get()) m->SetState(StateName.Get());
        Finish();
    }
    // Reports only what is settled before the game runs. A bound StateName is skipped because its
    // value comes from a variable, while the literal "Opne" is reported if the machine only knows
    // "Open". An empty literal gets the "required" message alone.
    void Check(std::vector<std::string>& problems) const override {
        if (FsmComponent.IsNone()) problems.push_back("FsmComponent: required");
        if (!StateName.IsBound() && StateName.Get().empty()) problems.push_back("StateName: required");
        rt::Fsm* m = FsmComponent.Get();
        if (m && !StateName.IsBound() && !StateName.Get().empty() && !m->FindState(StateName.Get()))
            problems.push_back("StateName: the machine \"" + m->MachineName() + "\" has no state \"" + StateName.Get() + "\"");
    }
};

class BVInitState : public rt::FsmAction {
public:
    // The setting is made here rather than in OnEnter, so entering the state changes nothing more.
    void Init() override { Machine().SetRestartOnEnable(false); }
    void OnEnter() override { Finish(); }
};

}  // namespace

void BVRegisterCoreActions() {
    rt::FsmActions::Register<BVFsmChangeState>("BVFsmChangeState", "Brevane",
                                               "switches FsmComponent to the state StateName at once; finishes")
        .Field("FsmComponent", &BVFsmChangeState::FsmComponent)
        .Field("StateName", &BVFsmChangeState::StateName);
    // There are no fields to fill in, since the action only ever affects the machine that holds
    // it.
    rt::FsmActions::Register<BVInitState>("BVInitState", "Brevane",
                                          "the machine keeps its state when its object is deactivated and activated again; finishes");
}
