// Machines as content: the "states" field of an Fsm component and the checks that need the
// whole file (transitions, the start state, variable bindings, events nothing sends).

#include "runtime/core/SceneObject.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/fsm/FsmGlobals.h"

#include <set>

namespace rt {

namespace detail {
// FsmParams.h offers only CurrentParseScope(), which reads this pointer; FsmReader also has to set
// it, so the variable is declared here.
extern FsmParseScope* g_parseScope;
}

namespace {

// Allocated once and never freed, so a Declare or IsDeclared that runs during static
// initialisation or at exit still finds the set. std::less<> lets contains() take a string_view
// without building a string. kFinished is in it from the start, so a transition on it gets no
// warning that nothing sends it.
std::set<std::string, std::less<>>& CodeEvents() {
    static auto* s = new std::set<std::string, std::less<>>{Fsm::kFinished};
    return *s;
}

std::string Quote(std::string_view s) {
    std::string out = "\"";
    out += s;
    out += '"';
    return out;
}

std::string ParamNames(const TypeInfo* info) {
    std::string list;
    for (auto& f : info->fields) list += (list.empty() ? "" : ", ") + f.name;
    return list.empty() ? "none" : list;
}

// Checks one binding against the variables it names; on success attaches the variable.
void CheckBinding(Fsm& self, FsmParamBase& p, const std::string& key, std::vector<std::string>& errors) {
    const FsmVarRef& ref = p.Binding();
    FsmVar* var = nullptr;
    Fsm* owner = nullptr;
    std::string where;
    switch (ref.scope) {
        case FsmVarRef::Scope::None: return;
        case FsmVarRef::Scope::Own:
            // The message text is prepared whether or not the lookup succeeds and is used only if
            // var is still null after the switch. owner stays null here, which tells Attach that
            // the variable belongs to the parameter's own machine.
            var = self.Variables().Find(ref.name);
            where = "this machine has no variable " + Quote(ref.name);
            break;
        case FsmVarRef::Scope::Other: {
            // The object may be gone by now; the loop then runs over an empty list, var stays null
            // and the message names "?". If several machines on the object declare the name, the
            // first in GetComponents order wins.
            SceneObject* o = ref.object.Get();
            for (Fsm* m : o ? o->GetComponents<Fsm>() : std::vector<Fsm*>{})
                if (FsmVar* v = m->Variables().Find(ref.name)) {
                    var = v;
                    owner = m;
                    break;
                }
            where = "no machine on " + Quote(o ? o->Name() : "?") + " has a variable " + Quote(ref.name);
            break;
        }
        case FsmVarRef::Scope::Global: {
            // Checks against the declarations in the content, not FsmGlobals::Store(), so checking
            // a file does not load the run's values. Attach is not called: the cached pointer
            // stays null until FsmParamBase::Var() looks the name up.
            auto declared = FsmGlobals::Declared();
            FsmVar* v = declared ? declared->variables.Find(ref.name) : nullptr;
            if (!v) {
                errors.push_back(key + ": no global variable " + Quote(ref.name) +
                                 (declared ? "" : " (there is no Resources/Globals.json)"));
                return;
            }
            if (!p.Accepts(v->kind))
                errors.push_back(key + ": the global " + Quote(ref.name) + " is " + std::string(FsmVarKindName(v->kind)) +
                                 ", this parameter takes " + p.KindName());
            return;  // global bindings find their variable when first read
        }
    }
    if (!var) {
        errors.push_back(key + ": " + where);
        return;
    }
    if (!p.Accepts(var->kind)) {
        errors.push_back(key + ": the variable " + Quote(ref.written) + " is " + std::string(FsmVarKindName(var->kind)) +
                         ", this parameter takes " + p.KindName());
        return;
    }
    p.Attach(var, owner);
}

bool IsSubMachineKey(std::string_view k) {
    return k == "machine" || k == "fsm" || k == "subMachine" || k == "subFsm" || k == "runFsm";
}

}  // namespace

void FsmCodeEvents::Declare(std::string name) { CodeEvents().insert(std::move(name)); }
bool FsmCodeEvents::IsDeclared(std::string_view name) { return CodeEvents().contains(name); }

// Reads "states": {"<name>": {"actions": [...], "on": {"EVENT": "<state>"}, "next": "<state>"}}.
struct FsmReader {
    // Works in two passes. The first builds states and actions, collecting errors and recording
    // bindings in a scope; the second, queued with ctx.AfterFields, does the checks that need the
    // machine's other fields or the rest of the file. Errors inside the states do not make Read
    // return false, so one load can report problems from several states.
    static bool Read(Fsm& fsm, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
        if (!j.is_object()) {
            e = "expected an object of states by name, e.g. {\"S1\": {\"actions\": [...], \"on\": {\"TAP\": \"S2\"}}}";
            return false;
        }
        // Shared because the queued callback needs it after Read has returned. It holds raw
        // pointers to parameters and actions, so the actions must stay in their states' m_actions
        // until that callback has run.
        auto scope = std::make_shared<detail::FsmParseScope>();
        std::vector<std::string> errors;
        fsm.m_states.clear();
        fsm.m_start = nullptr;
        detail::FsmParseScope* previous = detail::g_parseScope;
        detail::g_parseScope = scope.get();
        for (auto it = j.begin(); it != j.end(); ++it) ReadState(fsm, it.key(), it.value(), ctx, *scope, errors);
        detail::g_parseScope = previous;

        // A Ref, not a pointer: if the machine is destroyed before the callback runs, only the
        // errors already collected are passed on. ctx is captured by reference and must still
        // exist at that time.
        Ref<Fsm> self(&fsm);
        ctx.AfterFields([self, scope, errors, &ctx](std::vector<std::string>& out, std::vector<std::string>& warnings) {
            out.insert(out.end(), errors.begin(), errors.end());
            Fsm* m = self.Get();
            if (!m) return;
            if (m->m_startName.empty() && m->m_states.size() > 1)
                out.push_back("start: required: the machine has more than one state");
            m->ResolveNames(out);
            // Entry i of params and of params_key belong to the same binding. This waits for the
            // whole file because the variable may belong to a machine on another object.
            for (std::size_t i = 0; i < scope->params.size(); ++i) CheckBinding(*m, *scope->params[i], scope->params_key[i], out);
            for (auto& [action, key] : scope->actions) {
                std::vector<std::string> problems;
                action->Check(problems);
                for (auto& p : problems) out.push_back(key + "." + p);
            }
            for (auto& s : m->m_states) {
                if (!s->Next(Fsm::kFinished)) continue;
                for (auto& a : s->m_actions)
                    if (a->WaitsWhileActive()) {
                        warnings.push_back(s->m_name + ": " + a->TypeName() +
                                           " waits only while its state is active, and this state leaves on FINISHED at once; "
                                           "leave it on an event instead");
                        break;
                    }
            }
            // A transition on an event that nothing in the file names can never be taken; it is
            // how a level gets stuck, but the event may come from code or another file.
            for (auto& s : m->m_states)
                for (auto& [event, next] : s->m_transitionNames)
                    if (!ctx.Mentioned(event) && !FsmCodeEvents::IsDeclared(event))
                        warnings.push_back(s->m_name + ".on." + event + ": nothing in this file sends " + Quote(event) +
                                           " (no action, binding, script field or animation event names it)");
        });
        return true;
    }

    static void ReadState(Fsm& fsm, const std::string& name, const nlohmann::json& j, FieldContext& ctx,
                          detail::FsmParseScope& scope, std::vector<std::string>& errors) {
        FsmState& state = fsm.AddState(name);
        // No state becomes the start just by being added. nlohmann::json walks an object's keys in
        // sorted order, not file order, so being first means nothing: "B" written before "A" is
        // still read second.
        fsm.m_start = nullptr;
        if (!j.is_object()) {
            errors.push_back(name + ": expected {\"actions\": [...], \"on\": {...}, \"next\": ...}");
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k == "actions" || k == "on" || k == "next" || k == "note") continue;
            if (IsSubMachineKey(k))
                errors.push_back(name + "." + k + ": a state cannot run another machine (there are no sub-machines)");
            else
                errors.push_back(name + "." + k + ": unknown key (a state has \"actions\", \"on\", \"next\" and \"note\")");
        }
        if (auto a = j.find("actions"); a != j.end()) {
            if (!a->is_array()) {
                errors.push_back(name + ".actions: expected an array of actions");
            } else {
                for (std::size_t i = 0; i < a->size(); ++i)
                    ReadAction(fsm, state, (*a)[i], name + ".actions[" + std::to_string(i) + "]", ctx, scope, errors);
            }
        }
        if (auto on = j.find("on"); on != j.end()) {
            if (!on->is_object()) {
                errors.push_back(name + ".on: expected {\"EVENT\": \"next state\"}");
            } else {
                for (auto t = on->begin(); t != on->end(); ++t) {
                    // The target is kept as a name because its state may not exist yet: with
                    // sorted keys, "A" is read before the "B" it leads to.
                    if (!t.value().is_string())
                        errors.push_back(name + ".on." + t.key() + ": expected the name of the next state");
                    else
                        state.m_transitionNames.emplace_back(t.key(), t.value().get<std::string>());
                }
            }
        }
        // "next" is shorthand: {"next": "S2"} stores the same pair as {"on": {"FINISHED": "S2"}}.
        // Both together would give one event two targets, so that is refused. contains("on") has
        // to come before j["on"], because operator[] on a const json requires the key to exist.
        if (auto n = j.find("next"); n != j.end()) {
            if (!n->is_string())
                errors.push_back(name + ".next: expected the name of the state that follows when the actions finish");
            else if (j.contains("on") && j["on"].is_object() && j["on"].contains(Fsm::kFinished))
                errors.push_back(name + ".next: the state also has \"on\": {\"FINISHED\"}; give one of them");
            else
                state.m_transitionNames.emplace_back(Fsm::kFinished, n->get<std::string>());
        }
        if (auto note = j.find("note"); note != j.end() && !note->is_string()) errors.push_back(name + ".note: expected a string");
    }

    static void ReadAction(Fsm& fsm, FsmState& state, const nlohmann::json& j, const std::string& key, FieldContext& ctx,
                           detail::FsmParseScope& scope, std::vector<std::string>& errors) {
        if (!j.is_object() || !j.contains("action") || !j["action"].is_string()) {
            errors.push_back(key + ": expected {\"action\": \"<name>\", <parameters>...}");
            return;
        }
        const std::string& typeName = j["action"].get_ref<const std::string&>();
        // Both registries must know the name: FsmActions creates the object, TypeRegistry
        // describes the fields that can be read into it.
        const FsmActionType* type = FsmActions::Find(typeName);
        const TypeInfo* info = TypeRegistry::Get().Find(typeName);
        if (!type || !info) {
            errors.push_back(key + ".action: unknown action " + Quote(typeName));
            return;
        }
        std::unique_ptr<FsmAction> action = type->create();
        // Machine and state are set before Reset, so a Reset that looks at them finds them. Reset
        // runs before the parameters are read; later it could overwrite what the file gave.
        action->m_fsm = &fsm;
        action->m_state = &state;
        action->m_typeName = &type->name;
        action->Reset();
        // The field readers take an untyped pointer to the concrete action, whose address can
        // differ from that of its FsmAction base, so the conversion goes through the type's own
        // cast.
        void* self = type->cast(action.get());
        const std::string shown = key + " (" + typeName + ")";
        // The events of the whole machine share one list, so this marks where the action's own
        // begin. With 3 already listed and 2 read below, m_sentEvents gets entries 3 and 4.
        const std::size_t eventsBefore = scope.sentEvents.size();
        // Cleared so that an action without an event target does not take over the one read for
        // the action before it.
        scope.lastTarget = nullptr;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "action") continue;
            const FieldInfo* field = info->FindField(it.key());
            if (!field) {
                errors.push_back(shown + "." + it.key() + ": unknown parameter of " + Quote(typeName) +
                                 " (its parameters: " + ParamNames(info) + ")");
                continue;
            }
            // ReadCommon copies this key beside each binding it records, so it has to be set
            // before read is called.
            scope.currentKey = shown + "." + it.key();
            std::string e;
            if (!field->read(self, it.value(), ctx, e)) errors.push_back(scope.currentKey + ": " + (e.empty() ? "does not fit" : e));
        }
        action->m_sentEvents.assign(scope.sentEvents.begin() + static_cast<std::ptrdiff_t>(eventsBefore), scope.sentEvents.end());
        action->m_sentTo = scope.lastTarget;
        // The raw pointer is taken before the move; moving the unique_ptr leaves the action at the
        // same address.
        scope.actions.emplace_back(action.get(), shown);
        state.m_actions.push_back(std::move(action));
    }
};

bool FieldTraits<Fsm::StatesField>::Read(const nlohmann::json& j, Fsm::StatesField& out, FieldContext& ctx, std::string& e) {
    return FsmReader::Read(*out.fsm, j, ctx, e);
}

}  // namespace rt
