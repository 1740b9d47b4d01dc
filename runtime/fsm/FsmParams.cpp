/*
 * Reads action parameters, event targets and machine references from JSON and gives their values
 * while the machine runs. Reading a binding only records its name and the parameter's address in
 * the current parse scope; the machine attaches the variable once the whole file is read, and Get
 * and Set then go through Var(). Machines given by name are looked up late in the same way. Since
 * addresses are kept, a parameter must not move between being read and the end of the load.
 */
#include "runtime/fsm/FsmParams.h"

#include "runtime/core/SceneObject.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/fsm/FsmGlobals.h"

namespace rt {

namespace detail {
// Null except while FsmReader reads a machine's states, which is how ReadCommon tells whether a
// binding is allowed. All threads share it, so machines have to be read one at a time.
FsmParseScope* g_parseScope = nullptr;
FsmParseScope* CurrentParseScope() { return g_parseScope; }
}  // namespace detail

void FsmParamBase::Attach(FsmVar* var, Fsm* owner) {
    m_var = var;
    m_varOwner = owner;
    // A Ref to a destroyed machine reads as null, just like one never set. The flag keeps the two
    // apart: without it Var() would return a pointer into a machine that is gone.
    m_hasOwner = owner != nullptr;
}

FsmVar* FsmParamBase::Var() const {
    switch (m_ref.scope) {
        case FsmVarRef::Scope::None: return nullptr;
        case FsmVarRef::Scope::Own: return m_var;
        case FsmVarRef::Scope::Other: return m_hasOwner && !m_varOwner ? nullptr : m_var;
        case FsmVarRef::Scope::Global:
            // The global store outlives every machine but can be reset between runs.
            if (!m_var || m_globalsGeneration != FsmGlobals::Generation()) {
                // A Reset clears the store, so the cached pointer is used only while the
                // generation matches. A name that is not found leaves m_var null and is looked up
                // again at the next call.
                m_var = FsmGlobals::Store().Find(m_ref.name);
                m_globalsGeneration = FsmGlobals::Generation();
            }
            return m_var;
    }
    return nullptr;
}

bool FsmParamBase::ReadCommon(const nlohmann::json& j, FieldContext& ctx, std::string& e, bool& ok) {
    // ok is the verdict on what was handled here: a malformed binding returns true with ok false,
    // so the caller stops and does not try j as a literal.
    ok = true;
    if (j.is_null()) {
        // Null drops a binding but leaves the derived class's m_value alone: FsmTyped::Get() still
        // returns the earlier value, so an action has to ask IsNone().
        m_none = true;
        m_ref = {};
        return true;
    }
    if (!j.is_object()) return false;
    auto var = j.find("var");
    auto global = j.find("global");
    // The comparison is true when both keys or neither are present. {"var": "a"} passes; {"var":
    // "a", "global": "b"} and {"var": "a", "x": 1} are errors; {"object": "Door"} goes back to the
    // caller.
    if ((var == j.end()) == (global == j.end()) || j.size() != 1) {
        // An object that is not a binding: the caller may know other forms ({"object": ..}).
        if (var == j.end() && global == j.end()) return false;
        e = "a binding is {\"var\": \"name\"} or {\"global\": \"name\"}";
        ok = false;
        return true;
    }
    const auto& name = var != j.end() ? *var : *global;
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
        e = "expected a variable name";
        ok = false;
        return true;
    }
    detail::FsmParseScope* scope = detail::CurrentParseScope();
    if (!scope) {
        e = "variables can only be bound inside a state machine";
        ok = false;
        return true;
    }
    FsmVarRef ref;
    ref.written = name.get<std::string>();
    if (global != j.end()) {
        ref.scope = FsmVarRef::Scope::Global;
        ref.name = ref.written;
    } else if (auto dot = ref.written.rfind('.'); dot != std::string::npos) {
        // Split at the last dot, so "Hall.Left.delay" means the variable "delay" on the object at
        // "Hall.Left". A variable of this machine therefore cannot be bound if its name contains a
        // dot; a global can, because its name is not split.
        ref.scope = FsmVarRef::Scope::Other;
        ref.name = ref.written.substr(dot + 1);
        std::string path = ref.written.substr(0, dot);
        SceneObject* o = ctx.ResolveObject(path, e);
        if (!o || ref.name.empty()) {
            if (ref.name.empty()) e = "expected \"Object.variable\"";
            ok = false;
            return true;
        }
        ref.object = o;
    } else {
        ref.scope = FsmVarRef::Scope::Own;
        ref.name = ref.written;
    }
    // The parameter is changed only after the checks above have passed, so a failed binding leaves
    // it as it was. m_var is cleared because the new variable is known only after Attach or, for a
    // global, the first Var().
    m_none = false;
    m_ref = std::move(ref);
    m_var = nullptr;
    scope->params.push_back(this);
    scope->params_key.push_back(scope->currentKey);
    return true;
}

// ------------------------------------------------------------------ typed parameters

namespace {
// Maps a C++ type to the FsmVar member that holds it. Callers check the variable's kind first, or
// they would use a member that kind does not fill. There is no general body, so a new type needs
// its own specialisation.
template <class T>
T& Slot(FsmVar& v);
template <>
int& Slot<int>(FsmVar& v) {
    return v.i;
}
template <>
float& Slot<float>(FsmVar& v) {
    return v.f;
}
template <>
bool& Slot<bool>(FsmVar& v) {
    return v.b;
}
template <>
std::string& Slot<std::string>(FsmVar& v) {
    return v.s;
}
template <>
Vec3& Slot<Vec3>(FsmVar& v) {
    return v.v;
}
template <>
Ref<SceneObject>& Slot<Ref<SceneObject>>(FsmVar& v) {
    return v.o;
}
}  // namespace

template <class T, FsmVarKind K>
const char* FsmTyped<T, K>::KindName() const {
    // The name is handed out as a C string, so FsmVarKindName has to return zero-terminated text
    // that outlives this call.
    return FsmVarKindName(K).data();
}

template <class T, FsmVarKind K>
T FsmTyped<T, K>::Get() const {
    if (IsBound()) {
        FsmVar* v = Var();
        // A bound parameter never falls back to m_value: if the variable is gone or of another
        // kind, the result is T{}, such as 0 or an empty string.
        return v && v->kind == K ? Slot<T>(*v) : T{};
    }
    return m_value;
}

template <class T, FsmVarKind K>
void FsmTyped<T, K>::Set(const T& value) {
    if (IsBound()) {
        // A write is dropped when the bound variable cannot be found, rather than kept in m_value,
        // where Get() would not see it.
        if (FsmVar* v = Var(); v && v->kind == K) Slot<T>(*v) = value;
        return;
    }
    m_value = value;
}

template <class T, FsmVarKind K>
bool FsmTyped<T, K>::ReadJson(const nlohmann::json& j, FieldContext& ctx, std::string& e) {
    bool ok = true;
    if (ReadCommon(j, ctx, e, ok)) return ok;
    // Read into a local so that a failed read leaves the old value and binding in place.
    T value{};
    if constexpr (std::is_same_v<T, Ref<SceneObject>>) {
        if (!j.is_string()) {
            e = "expected an object path, a binding or null";
            return false;
        }
    }
    if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) {
            e = "expected a number, a binding {\"var\": name} or null";
            return false;
        }
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            e = "expected a string, a binding {\"var\": name} or null";
            return false;
        }
    }
    if (!FieldTraits<T>::Read(j, value, ctx, e)) {
        if constexpr (std::is_same_v<T, int>) e = "expected an integer, a binding {\"var\": name} or null";
        if constexpr (std::is_same_v<T, bool>) e = "expected true or false, a binding {\"var\": name} or null";
        return false;
    }
    SetLiteral();
    m_value = std::move(value);
    return true;
}

// The members are defined in this .cpp, so other files can link only against the kinds
// instantiated here.
template class FsmTyped<int, FsmVarKind::Int>;
template class FsmTyped<float, FsmVarKind::Float>;
template class FsmTyped<bool, FsmVarKind::Bool>;
template class FsmTyped<std::string, FsmVarKind::String>;
template class FsmTyped<Vec3, FsmVarKind::Vector>;
template class FsmTyped<Ref<SceneObject>, FsmVarKind::Object>;

namespace {
// Machine names are fields, known only once the whole file is read: the machine named on the
// object is looked up then, and handed to set (when given).
void FindMachineLater(FieldContext& ctx, SceneObject* o, std::string machine, std::string path, std::string key,
                      std::function<void(Fsm*)> set) {
    // A Ref, since the object may be destroyed before the callback runs; that ends in the same
    // error as a missing machine. The first machine with a matching name is taken, and an empty
    // set makes this a check only.
    Ref<SceneObject> ro(o);
    ctx.AfterFields([ro, machine, path, key, set](std::vector<std::string>& errors, std::vector<std::string>&) {
        SceneObject* obj = ro.Get();
        for (Fsm* m : obj ? obj->GetComponents<Fsm>() : std::vector<Fsm*>{})
            if (m->MachineName() == machine) {
                if (set) set(m);
                return;
            }
        errors.push_back(key + "the object \"" + path + "\" has no machine named \"" + machine + "\"");
    });
}
}  // namespace

// ------------------------------------------------------------------ any

Value FsmAny::Get() const {
    if (IsBound()) {
        FsmVar* v = Var();
        return v ? v->ToValue() : Value();
    }
    return m_value;
}

FsmVarKind FsmAny::Kind() const {
    if (IsBound()) {
        if (FsmVar* v = Var()) return v->kind;
    }
    return m_kind;
}

bool FsmAny::IsObjectLike() const { return Kind() == FsmVarKind::Object || m_isComponent; }

bool FsmAny::ReadJson(const nlohmann::json& j, FieldContext& ctx, std::string& e) {
    bool ok = true;
    if (ReadCommon(j, ctx, e, ok)) {
        if (ok && IsNone()) m_value = Value();
        return ok;
    }
    SetLiteral();
    m_isComponent = false;
    // Integers are tested first because is_number() accepts them too: 3 becomes an Int, 3.0 a
    // Float.
    if (j.is_number_integer()) {
        m_value = Value(j.get<int>());
        m_kind = FsmVarKind::Int;
    } else if (j.is_number()) {
        m_value = Value(j.get<float>());
        m_kind = FsmVarKind::Float;
    } else if (j.is_boolean()) {
        m_value = Value(j.get<bool>());
        m_kind = FsmVarKind::Bool;
    } else if (j.is_string()) {
        m_value = Value(j.get<std::string>());
        m_kind = FsmVarKind::String;
        // The string may be an event name passed as an argument, so a transition on it gets no
        // warning that nothing sends it.
        ctx.Mention(m_value.AsString());
    } else if (j.is_object() && j.contains("object") && j.size() == 1 && j["object"].is_string()) {
        SceneObject* o = ctx.ResolveObject(j["object"].get<std::string>(), e);
        if (!o) return false;
        m_value = Value(o);
        m_kind = FsmVarKind::Object;
    } else if (j.is_object() && j.contains("fsm") && j["fsm"].is_string() &&
               (j.size() == 1 || (j.size() == 2 && j.contains("machine") && j["machine"].is_string()))) {
        const std::string path = j["fsm"].get<std::string>();
        SceneObject* o = ctx.ResolveObject(path, e);
        if (!o) return false;
        // The machine components of the object exist already; their names are fields, read by
        // now or later, so a named machine is looked up once the file is complete.
        Fsm* first = o->GetComponent<Fsm>();
        if (!first) {
            e = "the object \"" + path + "\" has no state machine";
            return false;
        }
        // The first machine stands in until the named one is found; if the name matches nothing,
        // it stays and the load reports an error. The callback captures this, so the parameter
        // must keep its address.
        m_value = Value(first);
        m_kind = FsmVarKind::Object;
        m_isComponent = true;
        if (j.contains("machine"))
            FindMachineLater(ctx, o, j["machine"].get<std::string>(), path, "fsm: ", [this](Fsm* m) { m_value = Value(m); });
    } else {
        e = "expected a number, true/false, a string, {\"object\": path}, {\"fsm\": path}, a binding or null";
        return false;
    }
    return true;
}

bool FieldTraits<std::vector<FsmAny>>::Read(const nlohmann::json& j, std::vector<FsmAny>& out, FieldContext& ctx, std::string& e) {
    if (!j.is_array()) {
        e = "expected an array of arguments";
        return false;
    }
    // In place: bindings remember the parameter's address.
    out.clear();
    // Reserving up front keeps emplace_back from reallocating, which would move earlier elements
    // while the parse scope or a queued callback holds their addresses. For the same reason each
    // element is created in the vector first and read there.
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        out.emplace_back();
        if (!out.back().ReadJson(j[i], ctx, e)) {
            e = "[" + std::to_string(i) + "]: " + e;
            return false;
        }
    }
    return true;
}

// ------------------------------------------------------------------ owner default

SceneObject* FsmOwnerDefault::Resolve(const FsmAction& action) const {
    if (m_owner) return action.Owner();
    return m_object.Get().Get();
}

bool FsmOwnerDefault::ReadJson(const nlohmann::json& j, FieldContext& ctx, std::string& e) {
    if (j.is_null()) {
        m_owner = true;
        return true;
    }
    m_owner = false;
    return m_object.ReadJson(j, ctx, e);
}

// ------------------------------------------------------------------ events

bool FieldTraits<FsmEvent>::Read(const nlohmann::json& j, FsmEvent& out, FieldContext& ctx, std::string& e) {
    if (j.is_null()) {
        out.name.clear();
        return true;
    }
    // An empty string is refused because an empty name already stands for no event.
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
        e = "expected an event name or null";
        return false;
    }
    out.name = j.get<std::string>();
    // Recorded twice: Mention serves the file-wide check for events nothing sends, sentEvents the
    // list of what this one action sends. Outside a machine there is no scope and only the mention
    // is made.
    ctx.Mention(out.name);
    if (auto* scope = detail::CurrentParseScope()) scope->sentEvents.push_back(out.name);
    return true;
}

bool FieldTraits<FsmMachineRef>::Read(const nlohmann::json& j, FsmMachineRef& out, FieldContext& ctx, std::string& e) {
    out = FsmMachineRef{};
    if (j.is_null()) return true;
    const bool named = j.is_object() && j.size() == 2 && j.contains("object") && j.contains("machine") &&
                       j["object"].is_string() && j["machine"].is_string();
    if (!j.is_string() && !named) {
        e = "expected an object path (its first machine), {\"object\": path, \"machine\": name} or null";
        return false;
    }
    const std::string path = named ? j["object"].get<std::string>() : j.get<std::string>();
    SceneObject* o = ctx.ResolveObject(path, e);
    if (!o) return false;
    out.fsm = o->GetComponent<Fsm>();
    if (!out.fsm) {
        e = "the object \"" + path + "\" has no state machine";
        return false;
    }
    if (named) {
        FsmMachineRef* target = &out;
        FindMachineLater(ctx, o, j["machine"].get<std::string>(), path, "", [target](Fsm* m) { target->fsm = m; });
    }
    return true;
}

bool FsmEventTarget::MayReach(const Fsm& sender, const Fsm& receiver) const {
    switch (kind) {
        case Kind::Self:
        case Kind::Host: return &sender == &receiver;
        case Kind::All: return true;
        case Kind::Object:
        case Kind::ObjectMachine:
            // The variable's object can change while the machine runs, so the answer errs towards
            // yes.
            if (object.IsBound()) return true;
            return object.Get().Get() == receiver.Owner() && (kind == Kind::Object || receiver.MachineName() == machine);
        case Kind::Machine: return fsm.Get() == &receiver;
    }
    return false;
}

bool FieldTraits<FsmEventTarget>::Read(const nlohmann::json& j, FsmEventTarget& out, FieldContext& ctx, std::string& e) {
    out = FsmEventTarget{};
    // Recorded as an address, which ReadAction then stores as m_sentTo. A target left out of the
    // file never gets here, so m_sentTo stays null for that action.
    if (auto* scope = detail::CurrentParseScope()) scope->lastTarget = &out;
    if (j.is_null() || j == "self") return true;
    if (j == "all") {
        out.kind = FsmEventTarget::Kind::All;
        return true;
    }
    if (j == "host") {
        out.kind = FsmEventTarget::Kind::Host;
        return true;
    }
    const char* shape =
        "expected \"self\", \"all\", \"host\", {\"object\": path}, {\"object\": path, \"machine\": name} or {\"fsm\": path}";
    if (!j.is_object()) {
        e = shape;
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "object" && it.key() != "machine" && it.key() != "fsm") {
            e = std::string("unknown key \"") + it.key() + "\": " + shape;
            return false;
        }
    // An empty name is refused because an empty machine below means that none was given.
    if (j.contains("machine") && (!j["machine"].is_string() || j["machine"].get_ref<const std::string&>().empty())) {
        e = "\"machine\": expected a machine name";
        return false;
    }
    const std::string machine = j.value("machine", "");
    // True when both or neither are given, so {"machine": "M"} alone is refused.
    if (j.contains("object") == j.contains("fsm")) {
        e = shape;
        return false;
    }
    if (j.contains("object")) {
        if (!out.object.ReadJson(j["object"], ctx, e)) {
            e = "object: " + e;
            return false;
        }
        if (out.object.IsNone()) {
            e = "object: expected an object";
            return false;
        }
        out.kind = machine.empty() ? FsmEventTarget::Kind::Object : FsmEventTarget::Kind::ObjectMachine;
        out.machine = machine;
        // Only an object fixed by the file can be checked at load time; one from a variable is not
        // known yet. Being neither bound nor none, "object" was a string, as the get below
        // requires. The target keeps the name itself, so nothing has to be set.
        if (!machine.empty() && !out.object.IsBound())
            FindMachineLater(ctx, out.object.Get().Get(), machine, j["object"].get<std::string>(), "machine: ", nullptr);
        return true;
    }
    if (!j["fsm"].is_string()) {
        e = "fsm: expected an object path";
        return false;
    }
    const std::string path = j["fsm"].get<std::string>();
    SceneObject* o = ctx.ResolveObject(path, e);
    if (!o) {
        e = "fsm: " + e;
        return false;
    }
    out.kind = FsmEventTarget::Kind::Machine;
    out.fsm = o->GetComponent<Fsm>();
    if (!out.fsm) {
        e = "fsm: the object \"" + path + "\" has no state machine";
        return false;
    }
    if (!machine.empty()) {
        // Kind::Machine keeps no name: the callback puts the named machine in fsm, replacing the
        // first one set above.
        FsmEventTarget* target = &out;
        FindMachineLater(ctx, o, machine, path, "fsm: ", [target](Fsm* m) { target->fsm = m; });
    }
    return true;
}

}  // namespace rt
