#pragma once
// State machines on scene objects.
//
// A machine has a name, named states, a start state, variables, and a flag that says whether
// it starts again from its start state when its object is re-enabled. A state is a list of
// actions and a map from event name to the next state. Content (content/README.md, "State
// machines") writes a machine as the fields of an "Fsm" component.
//
// Running:
// - Enabling the machine (the first time: after initialising every action) enters the start
//   state, or, with the restart flag off, the state it was in when it was disabled.
//   Disabling exits the active state, so actions that attached handlers detach them.
// - Entering a state enters its actions in order. An action whose enter leaves the state (it
//   sent an event that moved the machine on) ends the entering: the actions after it are not
//   entered and the left state sends no "FINISHED".
// - SendEvent asks the active state's actions (OnEvent) first; if none consumed the event and
//   the state has a transition for it, the machine exits the state and enters the next one
//   before SendEvent returns. Events the state has no transition for are ignored.
// - Once every action of the active state has finished, the machine receives "FINISHED".
// - A machine makes at most kMaxTransitionsPerFrame transitions in one frame, and transitions
//   nest at most kMaxNesting deep (a ring of machines sending events as they enter); an event
//   beyond either is logged once and delivered in the next frame, so a cycle of FINISHED
//   transitions or machines bouncing events cannot hang the game or exhaust the stack.

#include "runtime/core/Component.h"
#include "runtime/fsm/FsmAction.h"
#include "runtime/fsm/FsmParams.h"
#include "runtime/fsm/FsmVariable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class FsmState {
public:
    const std::string& Name() const { return m_name; }
    const std::vector<std::unique_ptr<FsmAction>>& Actions() const { return m_actions; }
    // The state the event leads to, or null.
    FsmState* Next(std::string_view event) const;
    const std::vector<std::pair<std::string, FsmState*>>& Transitions() const { return m_transitions; }

private:
    friend class Fsm;
    friend struct FsmReader;
    std::string m_name;
    std::vector<std::unique_ptr<FsmAction>> m_actions;
    std::vector<std::pair<std::string, FsmState*>> m_transitions;
    std::vector<std::pair<std::string, std::string>> m_transitionNames;  // as read, resolved later
};

class Fsm : public Component {
public:
    static constexpr int kMaxTransitionsPerFrame = 100;
    // Transitions started from inside other transitions (over all machines) before the next one
    // waits for the next frame.
    static constexpr int kMaxNesting = 64;
    static constexpr const char* kFinished = "FINISHED";

    Fsm();
    ~Fsm() override;

    const std::string& MachineName() const { return m_name; }
    void SetMachineName(std::string name) { m_name = std::move(name); }

    // Sends an event to this machine (see above). Ignored while the machine is not running.
    void SendEvent(std::string_view event);
    // Leaves the active state for the named one at once (no event, no filter). False, with an
    // error line, when there is no such state. On a machine that is not running, the state is
    // the one it enters when it next starts.
    bool SetState(std::string_view stateName);

    FsmState* ActiveState() const { return m_active; }
    const std::string& ActiveStateName() const;
    FsmState* FindState(std::string_view name) const;
    FsmState* StartState() const { return m_start; }
    const std::vector<std::unique_ptr<FsmState>>& States() const { return m_states; }

    FsmVariables& Variables() { return m_vars; }
    const FsmVariables& Variables() const { return m_vars; }

    bool RestartOnEnable() const { return m_restartOnEnable; }
    void SetRestartOnEnable(bool restart) { m_restartOnEnable = restart; }
    bool Initialized() const { return m_initialized; }
    bool IsRunning() const { return m_running; }

    // Every machine in the loaded scenes, in creation order (the targets "all" and "object").
    static const std::vector<Fsm*>& Machines();

    // Builds a machine in code (tests, tools): states are added in order, the first becomes the
    // start state unless SetStart names another. Call before the component is enabled.
    FsmState& AddState(std::string name);
    void AddAction(FsmState& state, std::unique_ptr<FsmAction> action, std::string typeName = {});
    void AddTransition(FsmState& state, std::string event, std::string next);
    void SetStart(std::string name) { m_startName = std::move(name); }

    // Content: the fields "name", "start", "restartOnEnable", "variables", "states".
    static void RegisterType(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct FsmReader;
    friend class FsmAction;

    void Initialize();
    void EnterState(FsmState* state);
    void ExitActive();
    void RunTransitions(FsmState* next);
    FsmState* Route(std::string_view event);
    bool CanTransition();
    bool CanNest();
    void CheckFinished();
    void DeliverDeferred();
    bool ResolveNames(std::vector<std::string>& errors);
    void SendEventNamed(const std::string& event) { SendEvent(event); }
    void SetStateNamed(const std::string& state) { SetState(state); }

    struct Deferred {
        bool isState;  // a SetState rather than an event
        std::string name;
    };

    std::string m_name = "FSM";
    std::string m_startName;
    std::vector<std::unique_ptr<FsmState>> m_states;
    FsmState* m_start = nullptr;
    FsmState* m_active = nullptr;
    FsmState* m_resumeState = nullptr;
    FsmState* m_pendingStart = nullptr;  // SetState while stopped
    bool m_resolved = false;
    bool m_finishedSent = false;
    unsigned long long m_entrySerial = 0;  // changes on every enter and exit
    FsmVariables m_vars;
    bool m_restartOnEnable = true;
    bool m_initialized = false;
    bool m_running = false;
    bool m_finishPending = false;
    bool m_finishQueued = false;
    int m_transitionDepth = 0;
    int m_entering = 0;
    long m_frame = -1;
    int m_transitionsThisFrame = 0;
    bool m_capLogged = false;
    std::vector<Deferred> m_deferred;
    std::vector<std::unique_ptr<std::string>> m_typeNames;

public:
    // The "states" field in content: read into its machine.
    struct StatesField {
        Fsm* fsm;
    };

private:
    StatesField m_statesField{this};
};

template <>
struct FieldTraits<Fsm::StatesField> {
    static bool Read(const nlohmann::json& j, Fsm::StatesField& out, FieldContext& ctx, std::string& e);
};

// Event names that code sends to machines (level scripts, the game's systems), so that the
// check for transitions nothing can trigger knows them. "FINISHED" is always known.
class FsmCodeEvents {
public:
    static void Declare(std::string name);
    static bool IsDeclared(std::string_view name);
};

template <class F>
void FsmEventTarget::ForEach(Fsm& self, F&& f) const {
    switch (kind) {
        case Kind::Self:
        case Kind::Host:
            f(self);
            return;
        case Kind::All: {
            // Copies: a delivery may create or destroy machines.
            const std::vector<Fsm*> all = Fsm::Machines();
            std::vector<Ref<Fsm>> refs(all.begin(), all.end());
            for (auto& r : refs)
                if (Fsm* m = r.Get()) f(*m);
            return;
        }
        case Kind::Object:
        case Kind::ObjectMachine: {
            SceneObject* o = object.Get().Get();
            if (!o) return;
            std::vector<Ref<Fsm>> refs;
            for (Fsm* m : o->GetComponents<Fsm>())
                if (kind == Kind::Object || m->MachineName() == machine) refs.emplace_back(m);
            for (auto& r : refs)
                if (Fsm* m = r.Get()) f(*m);
            return;
        }
        case Kind::Machine:
            if (Fsm* m = fsm.Get()) f(*m);
            return;
    }
}

// Registers Fsm, the FsmGlobals asset and the stock actions.
void RegisterFsmTypes();

}  // namespace rt

#include "runtime/core/SceneObject.h"
