/*
 * Drives machines through their states. An event goes from SendEvent to Route, which asks the
 * actions and looks up the transition, then past the two caps to RunTransitions, which exits the
 * old state and enters the new one; SetState skips Route. Action callbacks may call back into the
 * machine, so the loops that enter, update or route compare m_entrySerial and stop once it has
 * changed. A std::exception thrown by an action is logged and the machine carries on.
 */
#include "runtime/fsm/Fsm.h"

#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"

#include <algorithm>

namespace rt {

namespace {
// Allocated once and not freed, so the list is still there for machines destroyed during static
// destruction.
std::vector<Fsm*>& AllMachines() {
    static auto* v = new std::vector<Fsm*>();
    return *v;
}
}  // namespace

FsmState* FsmState::Next(std::string_view event) const {
    for (auto& [name, state] : m_transitions)
        if (name == event) return state;
    return nullptr;
}

Fsm::Fsm() { AllMachines().push_back(this); }

Fsm::~Fsm() {
    auto& all = AllMachines();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Fsm*>& Fsm::Machines() { return AllMachines(); }

const std::string& Fsm::ActiveStateName() const {
    static const std::string none;
    return m_active ? m_active->m_name : none;
}

FsmState* Fsm::FindState(std::string_view name) const {
    for (auto& s : m_states)
        if (s->m_name == name) return s.get();
    return nullptr;
}

// The returned reference stays valid as more states are added, since m_states holds pointers.
FsmState& Fsm::AddState(std::string name) {
    auto s = std::make_unique<FsmState>();
    s->m_name = std::move(name);
    m_states.push_back(std::move(s));
    if (!m_start) m_start = m_states.back().get();
    return *m_states.back();
}

void Fsm::AddAction(FsmState& state, std::unique_ptr<FsmAction> action, std::string typeName) {
    action->m_fsm = this;
    action->m_state = &state;
    // Each name has its own allocation, so the action's pointer survives growth of m_typeNames.
    m_typeNames.push_back(std::make_unique<std::string>(typeName.empty() ? "action" : std::move(typeName)));
    action->m_typeName = m_typeNames.back().get();
    state.m_actions.push_back(std::move(action));
}

// Stores names only, so a transition may name a state that is added later.
void Fsm::AddTransition(FsmState& state, std::string event, std::string next) {
    state.m_transitionNames.emplace_back(std::move(event), std::move(next));
}

// Can run again, as it rebuilds m_transitions from the stored names. A transition to an unknown
// state is left out, so its event is later ignored. The result covers only errors added here. With
// states Idle and Run, a transition from Idle on GO to Rum reports: Idle.on.GO: no state "Rum"
// (states: Idle, Run).
bool Fsm::ResolveNames(std::vector<std::string>& errors) {
    m_resolved = true;
    const std::size_t before = errors.size();
    auto known = [&] {
        std::string list;
        for (auto& s : m_states) list += (list.empty() ? "" : ", ") + s->m_name;
        return list.empty() ? std::string("none") : list;
    };
    for (auto& s : m_states) {
        s->m_transitions.clear();
        for (auto& [event, next] : s->m_transitionNames) {
            FsmState* target = FindState(next);
            if (!target) {
                errors.push_back(s->m_name + ".on." + event + ": no state \"" + next + "\" (states: " + known() + ")");
                continue;
            }
            s->m_transitions.emplace_back(event, target);
        }
    }
    if (m_startName.empty()) {
        m_start = m_states.empty() ? nullptr : m_states.front().get();
    } else {
        m_start = FindState(m_startName);
        if (!m_start) errors.push_back("start: no state \"" + m_startName + "\" (states: " + known() + ")");
    }
    return errors.size() == before;
}

void Fsm::Initialize() {
    m_initialized = true;
    if (!m_resolved) {
        // Built in code: the names are resolved on the first start.
        std::vector<std::string> errors;
        ResolveNames(errors);
        for (auto& e : errors) Log::Errorf("{}: {}: {}", Owner() ? Owner()->Name() : "?", m_name, e);
    }
    for (auto& s : m_states)
        for (auto& a : s->m_actions) {
            try {
                a->Init();
            } catch (const std::exception& ex) {
                Log::Errorf("{}: Init failed: {}", a->Where(), ex.what());
            }
        }
}

void Fsm::OnEnable() {
    if (!m_initialized) Initialize();
    // Set before entering, because SendEvent drops events while this is false and an OnEnter may
    // send one.
    m_running = true;
    // A state chosen by SetState while stopped comes first, then the resume state if the restart
    // flag is off, then the start state.
    FsmState* first = m_pendingStart ? m_pendingStart : (!m_restartOnEnable && m_resumeState ? m_resumeState : m_start);
    m_pendingStart = nullptr;
    m_resumeState = nullptr;
    if (first) EnterState(first);
}

void Fsm::OnDisable() {
    // Saved first, since ExitActive clears m_active.
    m_resumeState = m_active;
    ExitActive();
    m_running = false;
    m_deferred.clear();
}

void Fsm::OnDestroy() {
    // Actions drop what still names them (timers, registrations) while they all still exist.
    for (auto& s : m_states)
        for (auto& a : s->m_actions) {
            try {
                a->OnTeardown();
            } catch (const std::exception& ex) {
                Log::Errorf("{}: teardown failed: {}", a->Where(), ex.what());
            }
        }
    m_active = nullptr;
    m_states.clear();
}

void Fsm::ExitActive() {
    FsmState* s = m_active;
    if (!s) return;
    // Cleared before the callbacks, so SendEvent called from an OnExit is ignored.
    m_active = nullptr;
    ++m_entrySerial;
    for (auto& a : s->m_actions) {
        if (!a->m_entered) continue;
        a->m_entered = false;
        try {
            a->OnExit();
        } catch (const std::exception& ex) {
            Log::Errorf("{}: OnExit failed: {}", a->Where(), ex.what());
        }
    }
}

void Fsm::EnterState(FsmState* s) {
    m_active = s;
    // The serial also catches a state that re-enters itself, which comparing pointers would miss.
    // If this entry takes serial 5 and an OnEnter moves the machine on, the exit makes it 6 and
    // the nested entry 7, so this loop stops.
    const unsigned long long serial = ++m_entrySerial;
    m_finishPending = false;
    m_finishedSent = false;
    // Reset for the whole state before any OnEnter runs: if the second of three actions moves the
    // machine on, ExitActive then skips the third.
    for (auto& a : s->m_actions) {
        a->m_finished = false;
        a->m_entered = false;
    }
    for (auto& a : s->m_actions) {
        // Set before the call, so OnExit also runs for an action whose OnEnter throws or leaves
        // the state.
        a->m_entered = true;
        try {
            a->OnEnter();
        } catch (const std::exception& ex) {
            Log::Errorf("{}: OnEnter failed: {}", a->Where(), ex.what());
            a->m_finished = true;
        }
        // The action moved the machine on (or stopped it): the rest of this state never runs.
        if (m_entrySerial != serial) return;
    }
    // A state without actions passes this check at once and so finishes on entry.
    CheckFinished();
}

void Fsm::CheckFinished() {
    m_finishPending = false;
    if (!m_active || m_finishedSent) return;
    for (auto& a : m_active->m_actions)
        if (!a->m_finished) return;
    m_finishedSent = true;
    if (m_transitionDepth > 0)
        m_finishQueued = true;  // the transition loop takes it
    else
        SendEvent(kFinished);
}

// With 99 transitions made this frame, one more is allowed; after that requests are refused until
// the frame number changes. CanNest shares m_capLogged, so both caps together log one line per
// machine and frame.
bool Fsm::CanTransition() {
    const long frame = Time::FrameCount();
    if (frame != m_frame) {
        m_frame = frame;
        m_transitionsThisFrame = 0;
        m_capLogged = false;
    }
    if (m_transitionsThisFrame < kMaxTransitionsPerFrame) return true;
    if (!m_capLogged) {
        m_capLogged = true;
        Log::Errorf("{}: {}: {} transitions in one frame (a loop of FINISHED transitions or of events between machines?); "
                    "the machine goes on next frame from state \"{}\"",
                    Owner() ? Owner()->Name() : "?", m_name, kMaxTransitionsPerFrame, ActiveStateName());
    }
    return false;
}

namespace {
// Transitions in progress on the call stack, over all machines: events bouncing around a ring of
// machines nest one transition inside another.
int g_nesting = 0;
}  // namespace

bool Fsm::CanNest() {
    if (g_nesting < kMaxNesting) return true;
    if (!m_capLogged) {
        m_capLogged = true;
        Log::Errorf("{}: {}: events nested {} transitions deep (machines sending each other events as they enter?); "
                    "this one waits for the next frame",
                    Owner() ? Owner()->Name() : "?", m_name, kMaxNesting);
    }
    return false;
}

void Fsm::RunTransitions(FsmState* next) {
    struct Nest {
        Fsm& fsm;
        explicit Nest(Fsm& f) : fsm(f) {
            ++g_nesting;
            ++fsm.m_transitionDepth;
        }
        ~Nest() {
            --g_nesting;
            --fsm.m_transitionDepth;
        }
    } nest(*this);
    // A state that finishes as it is entered hands FINISHED back to this loop instead of
    // nesting another transition, so a chain of FINISHED transitions runs flat.
    while (next) {
        ++m_transitionsThisFrame;
        ExitActive();
        EnterState(next);
        next = nullptr;
        if (!m_finishQueued) break;
        m_finishQueued = false;
        if (!m_running || !m_active) break;
        // The actions can consume FINISHED here too. If B has no actions and leads to C on
        // FINISHED, entering B queues it and the next pass enters C at the same nesting depth, so
        // CanNest need not be asked.
        FsmState* after = Route(kFinished);
        if (!after) break;
        if (!CanTransition()) {
            m_deferred.push_back(Deferred{false, kFinished});
            break;
        }
        next = after;
    }
}

// Needs an active state, which both callers check. Null means there is no transition to run: an
// action consumed the event, moved or stopped the machine, or the state has none for it. An
// OnEvent that throws counts as not consumed.
FsmState* Fsm::Route(std::string_view event) {
    FsmState* s = m_active;
    const unsigned long long serial = m_entrySerial;
    for (auto& a : s->m_actions) {
        if (!a->m_entered) continue;
        bool consumed = false;
        try {
            consumed = a->OnEvent(event);
        } catch (const std::exception& ex) {
            Log::Errorf("{}: OnEvent failed: {}", a->Where(), ex.what());
        }
        if (consumed || m_entrySerial != serial || !m_running) return nullptr;
    }
    return s->Next(event);
}

void Fsm::SendEvent(std::string_view event) {
    if (!m_running || !m_active) return;
    FsmState* next = Route(event);
    if (!next) return;
    // Checked after Route, so events that lead nowhere are not deferred. The name is copied
    // because the view may not live until the next frame.
    if (!CanTransition() || !CanNest()) {
        m_deferred.push_back(Deferred{false, std::string(event)});
        return;
    }
    RunTransitions(next);
}

bool Fsm::SetState(std::string_view stateName) {
    FsmState* s = FindState(stateName);
    if (!s) {
        Log::Errorf("{}: {}: no state \"{}\" to switch to", Owner() ? Owner()->Name() : "?", m_name, stateName);
        return false;
    }
    if (!m_running) {
        // Taken up when the machine next starts.
        m_pendingStart = s;
        return true;
    }
    if (!CanTransition() || !CanNest()) {
        m_deferred.push_back(Deferred{true, std::string(stateName)});
        return true;
    }
    RunTransitions(s);
    return true;
}

void Fsm::DeliverDeferred() {
    if (m_deferred.empty()) return;
    std::vector<Deferred> now;
    // Swapped out so that events deferred again during delivery wait in the emptied list for a
    // further update instead of extending this loop.
    now.swap(m_deferred);
    for (auto& d : now) {
        if (d.isState)
            SetState(d.name);
        else
            SendEvent(d.name);
    }
}

void Fsm::OnUpdate() {
    DeliverDeferred();
    FsmState* s = m_active;
    if (!s) return;
    const unsigned long long serial = m_entrySerial;
    for (auto& a : s->m_actions) {
        if (a->m_finished || !a->m_entered) continue;
        try {
            a->OnUpdate();
        } catch (const std::exception& ex) {
            Log::Errorf("{}: OnUpdate failed: {}", a->Where(), ex.what());
            a->Finish();
        }
        if (m_entrySerial != serial) return;
    }
    // Finish only raises this flag, so the state is left after its actions have had their turn,
    // not in the middle of the loop.
    if (m_finishPending) CheckFinished();
}

}  // namespace rt
