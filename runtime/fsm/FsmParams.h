#pragma once
// Action parameters: a literal, a variable binding, or none.
//
// In content, a parameter is written as its literal value, or bound to a variable:
//   "time": 1.5                     a literal
//   "time": {"var": "delay"}        this machine's variable
//   "time": {"var": "Level.delay"}  a variable of a machine on the object "Level" (a path)
//   "time": {"global": "delay"}     a global variable (the content file "Globals")
//   "time": null                    none (what "none" means is the action's to say)
// A parameter left out keeps the action's default. Bindings are checked when the file loads:
// an unknown variable, or one of a kind the parameter cannot take, is an error of the file.

#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Value.h"
#include "runtime/fsm/FsmVariable.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rt {

class Fsm;
class FsmAction;
class SceneObject;

// Where a bound parameter's variable lives.
struct FsmVarRef {
    enum class Scope { None, Own, Other, Global };
    Scope scope = Scope::None;
    std::string name;         // the variable's name
    Ref<SceneObject> object;  // Other: the object whose machine holds it
    std::string written;      // as written in the file, for messages
};

class FsmParamBase {
public:
    virtual ~FsmParamBase() = default;
    bool IsNone() const { return m_none; }
    void SetNone() {
        SetLiteral();
        m_none = true;
    }
    bool IsBound() const { return m_ref.scope != FsmVarRef::Scope::None; }
    const FsmVarRef& Binding() const { return m_ref; }
    // The kinds of variable this parameter can be bound to.
    virtual bool Accepts(FsmVarKind kind) const = 0;
    virtual const char* KindName() const = 0;

    // Set by the machine once the variable is found. owner: the machine holding it (null for
    // this machine's own variables, whose lifetime is the parameter's).
    void Attach(FsmVar* var, Fsm* owner);

    // The bound variable, or null (unbound, or its machine gone).
    FsmVar* Var() const;

protected:
    // Reads the JSON forms shared by all kinds; returns true when j was a binding or null
    // (handled), false when the caller reads a literal. e is set on a malformed binding.
    bool ReadCommon(const nlohmann::json& j, FieldContext& ctx, std::string& e, bool& ok);
    void SetLiteral() {
        m_none = false;
        m_ref = {};
        m_var = nullptr;
    }

private:
    bool m_none = false;
    FsmVarRef m_ref;
    mutable FsmVar* m_var = nullptr;
    Ref<Object> m_varOwner;
    bool m_hasOwner = false;
    mutable unsigned m_globalsGeneration = 0;
};

template <class T, FsmVarKind K>
class FsmTyped : public FsmParamBase {
public:
    FsmTyped() = default;
    FsmTyped(T v) : m_value(std::move(v)) {}
    FsmTyped& operator=(T v) {
        SetLiteral();
        m_value = std::move(v);
        return *this;
    }
    bool Accepts(FsmVarKind kind) const override { return kind == K; }
    const char* KindName() const override;

    T Get() const;
    // Writes through to the bound variable, or replaces the literal.
    void Set(const T& v);

    bool ReadJson(const nlohmann::json& j, FieldContext& ctx, std::string& e);

private:
    T m_value{};
};

using FsmInt = FsmTyped<int, FsmVarKind::Int>;
using FsmFloat = FsmTyped<float, FsmVarKind::Float>;
using FsmBool = FsmTyped<bool, FsmVarKind::Bool>;
using FsmString = FsmTyped<std::string, FsmVarKind::String>;
using FsmVector = FsmTyped<Vec3, FsmVarKind::Vector>;
using FsmObject = FsmTyped<Ref<SceneObject>, FsmVarKind::Object>;

// A parameter of any kind: a literal number, boolean or string, an object by {"object": path},
// a machine by {"fsm": path} (optionally with "machine": name), or a variable of any kind.
class FsmAny : public FsmParamBase {
public:
    bool Accepts(FsmVarKind) const override { return true; }
    const char* KindName() const override { return "value"; }
    Value Get() const;
    // The kind of the literal or of the bound variable (Int for none).
    FsmVarKind Kind() const;
    bool IsObjectLike() const;
    bool ReadJson(const nlohmann::json& j, FieldContext& ctx, std::string& e);

private:
    Value m_value;
    FsmVarKind m_kind = FsmVarKind::Int;
    bool m_isComponent = false;
};

// An object parameter that names the machine's own object when left out:
//   absent or null    the machine's object
//   "Door/Handle"     an object of the file
//   {"var": "who"}    an object variable
class FsmOwnerDefault {
public:
    SceneObject* Resolve(const FsmAction& action) const;
    // The object when the file fixes it (this object or a path), for load-time checks; null
    // when it comes from a variable.
    SceneObject* Known(const FsmAction& action) const { return m_object.IsBound() ? nullptr : Resolve(action); }
    bool IsOwner() const { return m_owner; }
    bool ReadJson(const nlohmann::json& j, FieldContext& ctx, std::string& e);
    const FsmObject& Param() const { return m_object; }

private:
    bool m_owner = true;
    FsmObject m_object;
};

// An event parameter: an event name, or null for none. Names are free: a machine that has no
// transition for an event ignores it.
struct FsmEvent {
    std::string name;
    bool IsNone() const { return name.empty(); }
};

// Where an event goes:
//   absent or "self"                    this machine
//   "all"                               every machine in the loaded scenes
//   "host"                              the machine that runs this one: machines here always
//                                       run on their own, so it is this machine
//   {"object": "Door"}                  every machine on that object
//   {"object": "Door", "machine": "M"}  the machine named M on that object
//   {"fsm": "Door"} / {"fsm": "Door", "machine": "M"}  a given machine component
// "object" may also be an object variable: {"object": {"var": "who"}}.
struct FsmEventTarget {
    enum class Kind { Self, All, Host, Object, ObjectMachine, Machine };
    Kind kind = Kind::Self;
    FsmObject object;
    std::string machine;
    Ref<Fsm> fsm;

    // Calls f(Fsm&) for every machine the target names now.
    template <class F>
    void ForEach(Fsm& self, F&& f) const;
    // Whether an event sent by `sender` through this target can reach `receiver`, as the file
    // fixes it (objects of the loaded file): an object taken from a variable may be any.
    bool MayReach(const Fsm& sender, const Fsm& receiver) const;
};

// A machine parameter (a machine component; it cannot be bound):
//   "Door"                                the first machine on the object Door
//   {"object": "Door", "machine": "Main"} the machine named Main on it
//   null                                  none
struct FsmMachineRef {
    Ref<Fsm> fsm;
    bool IsNone() const { return fsm.Id().index == 0; }
    Fsm* Get() const { return fsm.Get(); }
};

namespace detail {
// The parameters, events and machine references read while one machine's states are read;
// the machine resolves and checks them once the file is complete.
struct FsmParseScope {
    std::vector<FsmParamBase*> params;
    std::vector<std::string> params_key;
    std::vector<std::string> sentEvents;
    const FsmEventTarget* lastTarget = nullptr;  // the event target read last
    std::vector<std::pair<FsmAction*, std::string>> actions;  // with their keys
    std::string currentKey;  // "states.S2.actions[0].time", for messages
};
FsmParseScope* CurrentParseScope();
}  // namespace detail

template <class T, FsmVarKind K>
struct FieldTraits<FsmTyped<T, K>> {
    static bool Read(const nlohmann::json& j, FsmTyped<T, K>& out, FieldContext& ctx, std::string& e) {
        return out.ReadJson(j, ctx, e);
    }
};
template <>
struct FieldTraits<FsmAny> {
    static bool Read(const nlohmann::json& j, FsmAny& out, FieldContext& ctx, std::string& e) { return out.ReadJson(j, ctx, e); }
};
template <>
struct FieldTraits<FsmOwnerDefault> {
    static bool Read(const nlohmann::json& j, FsmOwnerDefault& out, FieldContext& ctx, std::string& e) {
        return out.ReadJson(j, ctx, e);
    }
};
template <>
struct FieldTraits<FsmEvent> {
    static bool Read(const nlohmann::json& j, FsmEvent& out, FieldContext& ctx, std::string& e);
};
template <>
struct FieldTraits<FsmEventTarget> {
    static bool Read(const nlohmann::json& j, FsmEventTarget& out, FieldContext& ctx, std::string& e);
};
template <>
struct FieldTraits<FsmMachineRef> {
    static bool Read(const nlohmann::json& j, FsmMachineRef& out, FieldContext& ctx, std::string& e);
};
template <>
struct FieldTraits<std::vector<FsmAny>> {
    static bool Read(const nlohmann::json& j, std::vector<FsmAny>& out, FieldContext& ctx, std::string& e);
};

}  // namespace rt
