// The stock actions: the few general actions the levels need besides the game's own. Each is
// documented in one line where it is registered (RegisterStockActions, at the end).

#include "runtime/anim/Animator.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/content/Resources.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Image.h"

#include <cmath>

namespace rt {

namespace {

// One error line when a target is missing; the action then finishes.
SceneObject* NeedTarget(FsmAction& a, const FsmOwnerDefault& target) {
    SceneObject* o = target.Resolve(a);
    if (!o || o->IsDestroying()) Log::Errorf("{}: the target object is missing or destroyed", a.Where());
    // An object already being destroyed counts as missing, so one null check in the caller covers
    // both cases.
    return o && !o->IsDestroying() ? o : nullptr;
}

// The two spellings that GetPosition and Move accept in Check, case included. At run time both
// compare with "local" alone, so other text behaves as "world".
bool IsSpace(const std::string& s) { return s == "world" || s == "local"; }

// ------------------------------------------------------------------ objects

class ActivateObject : public FsmAction {
public:
    FsmOwnerDefault target;
    FsmBool active{true};
    void OnEnter() override {
        if (SceneObject* o = NeedTarget(*this, target)) o->SetActive(active.Get());
        Finish();
    }
};

// ------------------------------------------------------------------ time and events

class Wait : public FsmAction {
public:
    // Seconds to wait, read once in OnEnter. A bound variable that changes during the wait does
    // not move the end.
    FsmFloat time{1.f};
    FsmEvent event;
    void OnEnter() override {
        m_left = time.Get();
        if (m_left <= 0) Done();
    }
    void OnUpdate() override {
        // The wait ends on the first update that reaches or passes zero: with time 1 and frames of
        // 0.4 s, m_left goes 0.6, 0.2, -0.2 and the third update ends it.
        m_left -= Time::DeltaTime();
        if (m_left <= 0) Done();
    }

private:
    void Done() {
        // Finish goes first, so it has already been called when the event reaches the machine and
        // may change its state. Without an event the wait simply ends.
        Finish();
        if (!event.IsNone()) Machine().SendEvent(event.name);
    }
    float m_left = 0;
};

// Sends an event to the machines that the target field selects, at once or after a countdown like
// the one in Wait. The delay is read once, on entry.
class SendEvent : public FsmAction {
public:
    FsmEventTarget to;
    FsmEvent event;
    FsmFloat delay{0.f};
    void OnEnter() override {
        m_left = delay.Get();
        if (m_left <= 0) Send();
    }
    void OnUpdate() override {
        m_left -= Time::DeltaTime();
        if (m_left <= 0) Send();
    }
    void Check(std::vector<std::string>& problems) const override {
        if (event.IsNone()) problems.push_back("event: required");
    }

private:
    void Send() {
        Finish();
        // Check reports a missing event; if the action runs regardless, it finishes without
        // sending.
        if (event.IsNone()) return;
        const std::string name = event.name;
        to.ForEach(Machine(), [&](Fsm& m) { m.SendEvent(name); });
    }
    float m_left = 0;
};

// ------------------------------------------------------------------ calls

class CallMethod : public FsmAction {
public:
    FsmOwnerDefault target;
    std::string component;
    std::string method;
    std::vector<FsmAny> args;

    void OnEnter() override {
        Call();
        Finish();
    }
    void Check(std::vector<std::string>& problems) const override {
        const TypeInfo* type = TypeRegistry::Get().Find(component);
        if (!type || !type->cast) {
            problems.push_back("component: unknown component type \"" + component + "\"");
            return;
        }
        const MethodInfo* m = type->FindMethod(method);
        if (!m) {
            std::string list;
            for (auto& mi : type->methods) list += (list.empty() ? "" : ", ") + mi.name;
            problems.push_back("method: \"" + component + "\" has no method \"" + method + "\" (its methods: " +
                               (list.empty() ? "none" : list) + ")");
            return;
        }
        // Each failed test returns because the later ones rely on it: argument kinds can be
        // compared only once the method is known and the count agrees.
        if (int(args.size()) != m->Arity()) {
            problems.push_back("args: \"" + method + "\" takes " + std::to_string(m->Arity()) + " argument(s), " +
                               std::to_string(args.size()) + " given");
            return;
        }
        const ArgKind kinds[2] = {m->arg, m->arg2};
        // Arguments pair with kinds by position. The count test above has already tied args to the
        // method's arity, which the two entries of kinds describe.
        for (std::size_t i = 0; i < args.size(); ++i)
            if (!Fits(kinds[i], args[i])) problems.push_back("args[" + std::to_string(i) + "]: " + Expected(kinds[i]));
        // This test needs an object that is already fixed, so it is skipped for the owner and for
        // a target bound to a variable. Call repeats the component lookup at run time.
        if (!target.IsOwner() && !target.Param().IsBound())
            if (SceneObject* o = target.Param().Get().Get(); o && !FindComponent(*o, *type))
                problems.push_back("target: the object \"" + o->Name() + "\" has no component \"" + component + "\"");
    }

private:
    // Allows the same widening as FsmVar::Assign: an int may go where a float is expected, but not
    // the reverse. For a float argument 3 and 1.5 both fit; for an int argument only 3 does.
    static bool Fits(ArgKind k, const FsmAny& a) {
        const FsmVarKind v = a.Kind();
        switch (k) {
            case ArgKind::None: return false;
            case ArgKind::Int: return v == FsmVarKind::Int;
            case ArgKind::Float: return v == FsmVarKind::Float || v == FsmVarKind::Int;
            case ArgKind::Bool: return v == FsmVarKind::Bool;
            case ArgKind::String: return v == FsmVarKind::String;
            // Vectors are refused because FsmVar::ToValue turns them into an empty Value, which
            // would lose the numbers.
            case ArgKind::Value: return v != FsmVarKind::Vector;
        }
        return false;
    }
    static std::string Expected(ArgKind k) {
        switch (k) {
            case ArgKind::Int: return "expected an integer";
            case ArgKind::Float: return "expected a number";
            case ArgKind::Bool: return "expected true or false";
            case ArgKind::String: return "expected a string";
            default: return "expected a value (an object, a machine, a number, a string)";
        }
    }
    static Component* FindComponent(SceneObject& o, const TypeInfo& type) {
        // Returns the first component that type.cast accepts; a null from cast means no match.
        // Components being destroyed are passed over, so a live one further along can still be
        // found.
        for (auto& c : o.Components())
            if (!c->IsDestroying() && type.cast(c.get())) return c.get();
        return nullptr;
    }
    void Call() {
        SceneObject* o = NeedTarget(*this, target);
        if (!o) return;
        const TypeInfo* type = TypeRegistry::Get().Find(component);
        Component* c = type && type->cast ? FindComponent(*o, *type) : nullptr;
        if (!c) {
            Log::Errorf("{}: \"{}\" has no component \"{}\" to call {}", Where(), o->Name(), component, method);
            return;
        }
        const MethodInfo* m = type->FindMethod(method);
        if (!m) {
            Log::Errorf("{}: \"{}\" has no method \"{}\"", Where(), component, method);
            return;
        }
        // The call gets the pointer that cast returns, not c itself, because the two addresses can
        // differ in a type with several bases.
        void* self = type->cast(c);
        // A method with call2 takes two values, others go through call with one. Arguments not
        // given are passed as an empty Value, so a method without arguments still receives one.
        if (m->call2)
            m->call2(self, args.size() > 0 ? args[0].Get() : Value(), args.size() > 1 ? args[1].Get() : Value());
        else
            m->call(self, args.empty() ? Value() : args[0].Get());
    }
};

// ------------------------------------------------------------------ variables

bool IsNumber(FsmVarKind k) { return k == FsmVarKind::Int || k == FsmVarKind::Float; }

class Set : public FsmAction {
public:
    FsmAny var;
    FsmAny value;
    bool everyFrame = false;
    void OnEnter() override {
        Apply();
        if (!everyFrame) Finish();
    }
    void OnUpdate() override { Apply(); }
    void Check(std::vector<std::string>& problems) const override {
        if (!var.IsBound()) {
            problems.push_back("var: expected a variable {\"var\": name}");
            return;
        }
        // A none value fits object variables alone. Otherwise the kinds must match, with int into
        // float as the one widening: 2 may go into a float variable, 1.5 may not go into an int.
        const FsmVarKind to = var.Kind(), from = value.Kind();
        if (to == FsmVarKind::Vector)
            problems.push_back("var: vectors are set by GetPosition, not Set");
        else if (value.IsNone() ? to != FsmVarKind::Object : !(to == from || (to == FsmVarKind::Float && from == FsmVarKind::Int)))
            problems.push_back("value: the variable is " + std::string(FsmVarKindName(to)) + ", the value " +
                               (value.IsNone() ? "none" : std::string(FsmVarKindName(from))));
    }

private:
    void Apply() {
        // Assign's result is dropped: a value of the wrong kind leaves the variable as it was.
        // Check is where such a mismatch gets reported.
        if (FsmVar* v = var.Var()) v->Assign(value.Get());
    }
};

// Adds to a number variable in place. With everyFrame the amount is added per update and is not
// scaled by frame time.
class Add : public FsmAction {
public:
    FsmAny var;
    FsmAny add;
    FsmInt wrap{0};
    bool everyFrame = false;
    void OnEnter() override {
        Apply();
        if (!everyFrame) Finish();
    }
    void OnUpdate() override { Apply(); }
    void Check(std::vector<std::string>& problems) const override {
        if (!var.IsBound() || !IsNumber(var.Kind())) {
            problems.push_back("var: expected an int or float variable {\"var\": name}");
            return;
        }
        if (!IsNumber(add.Kind()) || add.IsNone() || (var.Kind() == FsmVarKind::Int && add.Kind() != FsmVarKind::Int))
            problems.push_back("add: expected " + std::string(var.Kind() == FsmVarKind::Int ? "an integer" : "a number"));
        // wrap is tested only as a literal, since a bound variable can still change before the
        // action runs. Apply treats zero and negative moduli alike as no wrapping.
        if (!wrap.IsBound() && wrap.Get() < 0) problems.push_back("wrap: expected 0 (no wrapping) or a positive modulus");
        if (!wrap.IsBound() && wrap.Get() != 0 && var.Kind() != FsmVarKind::Int) problems.push_back("wrap: only int variables wrap");
    }

private:
    void Apply() {
        FsmVar* v = var.Var();
        if (!v) return;
        const Value a = add.Get();
        if (v->kind == FsmVarKind::Int) {
            v->i += a.AsInt();
            // The C++ remainder keeps the sign of the dividend, so n is added and the remainder
            // taken again to land in 0 to n - 1. With wrap 10, 9 + 1 gives 10 and then 0, while 0
            // - 1 gives -1, then -1 + 10 = 9, and 9 stays.
            if (const int n = wrap.Get(); n > 0) v->i = ((v->i % n) + n) % n;
        } else if (v->kind == FsmVarKind::Float) {
            v->f += a.AsFloat();
        }
    }
};

// Conditions of Test, all of which must hold:
//   {"a": <value>, "op": "<" | "<=" | "=" | ">=" | ">" | "!=", "b": <value>}
//   {"is": {"var": "flag"}}            a bool variable is true
//   {"not": {"var": "flag"}}           a bool variable is false
//   {"active": "Heart"}                the object is active in the hierarchy
//   {"inactive": "Heart"}              it is not
struct FsmCondition {
    enum class Op { Less, LessEqual, Equal, GreaterEqual, Greater, NotEqual, IsTrue, IsFalse, Active, Inactive };
    Op op = Op::Equal;
    FsmAny a, b;
    FsmObject object;

    bool Holds() const {
        switch (op) {
            case Op::IsTrue: return a.Get().AsBool();
            case Op::IsFalse: return !a.Get().AsBool();
            case Op::Active:
            case Op::Inactive: {
                SceneObject* o = object.Get().Get();
                // A missing object or one being destroyed counts as inactive, so "inactive" holds
                // for it and "active" does not.
                const bool active = o && !o->IsDestroying() && o->ActiveInHierarchy();
                return op == Op::Active ? active : !active;
            }
            default: break;
        }
        const Value x = a.Get(), y = b.Get();
        // Two ints compare as ints and keep full precision; a mix of int and float compares as
        // floats, so 3 equals 3.0.
        if (x.IsInt() && y.IsInt()) return Compare(x.AsInt(), y.AsInt());
        if ((x.IsInt() || x.IsFloat()) && (y.IsInt() || y.IsFloat())) return Compare(x.AsFloat(), y.AsFloat());
        // Stays false for kinds that do not match, so for such a pair "=" fails and "!=" holds.
        // Objects compare by reference, not by name. Ordering operators end up false for all
        // non-numbers.
        bool same = false;
        if (x.IsBool() && y.IsBool()) same = x.AsBool() == y.AsBool();
        else if (x.IsString() && y.IsString()) same = x.AsString() == y.AsString();
        else if (a.Kind() == FsmVarKind::Object || b.Kind() == FsmVarKind::Object) same = x.As<Object>() == y.As<Object>();
        return op == Op::Equal ? same : op == Op::NotEqual ? !same : false;
    }
    template <class T>
    bool Compare(T x, T y) const {
        switch (op) {
            case Op::Less: return x < y;
            case Op::LessEqual: return x <= y;
            case Op::Equal: return x == y;
            case Op::GreaterEqual: return x >= y;
            case Op::Greater: return x > y;
            case Op::NotEqual: return x != y;
            default: return false;
        }
    }
    void Check(const std::string& key, std::vector<std::string>& problems) const {
        switch (op) {
            case Op::IsTrue:
            case Op::IsFalse:
                if (a.Kind() != FsmVarKind::Bool) problems.push_back(key + ": expected a bool");
                return;
            case Op::Active:
            case Op::Inactive: return;
            default: break;
        }
        const bool numbers = IsNumber(a.Kind()) && IsNumber(b.Kind());
        if (!numbers && a.Kind() != b.Kind())
            problems.push_back(key + ": compares " + std::string(FsmVarKindName(a.Kind())) + " with " +
                               std::string(FsmVarKindName(b.Kind())));
        else if (!numbers && op != Op::Equal && op != Op::NotEqual)
            problems.push_back(key + ": " + std::string(FsmVarKindName(a.Kind())) + " values compare only with = and !=");
        // Looking at a is enough: a vector in b alone is already reported above as a mismatch of
        // kinds.
        if (a.Kind() == FsmVarKind::Vector) problems.push_back(key + ": vectors are compared by their distance (GetDistance)");
    }
};

}  // namespace

// Reads the condition list of Test from JSON. It sits outside the unnamed namespaces because a
// specialization must be declared in a namespace that encloses the template. On failure Read
// returns false with the place and reason in e, and out may hold the conditions read so far.
template <>
struct FieldTraits<std::vector<FsmCondition>> {
    static bool Read(const nlohmann::json& j, std::vector<FsmCondition>& out, FieldContext& ctx, std::string& e) {
        // A lone object is treated as a list of one. The conditional yields a temporary in both
        // cases, copying j when it is not an object, and the const reference keeps it alive until
        // the function returns.
        const nlohmann::json& list = j.is_object() ? nlohmann::json::array({j}) : j;
        if (!list.is_array()) {
            e = "expected a condition or an array of them";
            return false;
        }
        out.clear();
        // The loop adds one condition per entry and so stays within this capacity; the vector does
        // not reallocate, and each cond keeps the address it had when ReadJson filled its fields.
        out.reserve(list.size());  // bindings remember addresses
        for (std::size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& c = list[i];
            out.emplace_back();
            FsmCondition& cond = out.back();
            const std::string at = "[" + std::to_string(i) + "]";
            if (!c.is_object()) {
                e = at + ": expected {\"a\", \"op\", \"b\"}, {\"is\"}, {\"not\"}, {\"active\"} or {\"inactive\"}";
                return false;
            }
            // Tries one single-key form: 0 when the key is absent, 1 when it was read, -1 on an
            // error, with e set. Other keys beside it are an error, so {"is": .., "op": ..} is
            // refused rather than half read.
            auto one = [&](const char* key, FsmCondition::Op op) -> int {
                if (!c.contains(key)) return 0;
                if (c.size() != 1) {
                    e = at + ": \"" + key + "\" stands alone";
                    return -1;
                }
                cond.op = op;
                const bool isObject = op == FsmCondition::Op::Active || op == FsmCondition::Op::Inactive;
                const bool ok = isObject ? cond.object.ReadJson(c[key], ctx, e) : cond.a.ReadJson(c[key], ctx, e);
                if (!ok) e = at + "." + key + ": " + e;
                return ok ? 1 : -1;
            };
            // The first form present decides, since later ones are tried only while r is 0. If r
            // stays 0, the entry has to be an a/op/b comparison.
            int r = 0;
            for (auto [k, op] : {std::pair{"is", FsmCondition::Op::IsTrue}, std::pair{"not", FsmCondition::Op::IsFalse},
                                 std::pair{"active", FsmCondition::Op::Active}, std::pair{"inactive", FsmCondition::Op::Inactive}})
                if (r == 0) r = one(k, op);
            if (r < 0) return false;
            if (r > 0) continue;
            static const std::pair<std::string_view, FsmCondition::Op> ops[] = {
                {"<", FsmCondition::Op::Less},          {"<=", FsmCondition::Op::LessEqual}, {"=", FsmCondition::Op::Equal},
                {"==", FsmCondition::Op::Equal},        {">=", FsmCondition::Op::GreaterEqual},
                {">", FsmCondition::Op::Greater},       {"!=", FsmCondition::Op::NotEqual}};
            // The contains tests come first because a const json object must not be indexed with a
            // missing key. The size test then rules out extra keys, which would otherwise go
            // unnoticed.
            if (!c.contains("a") || !c.contains("op") || !c.contains("b") || c.size() != 3 || !c["op"].is_string()) {
                e = at + ": expected {\"a\": .., \"op\": \"<\", \"b\": ..}";
                return false;
            }
            bool found = false;
            for (auto& [name, op] : ops)
                if (name == c["op"].get_ref<const std::string&>()) {
                    cond.op = op;
                    found = true;
                }
            if (!found) {
                e = at + ".op: expected one of <, <=, =, >=, >, !=";
                return false;
            }
            if (!cond.a.ReadJson(c["a"], ctx, e)) {
                e = at + ".a: " + e;
                return false;
            }
            if (!cond.b.ReadJson(c["b"], ctx, e)) {
                e = at + ".b: " + e;
                return false;
            }
        }
        return true;
    }
};

namespace {

// Joins the conditions with "and", then sends one of two events to this machine. With everyFrame
// it sends on each evaluation, not just when the result changes. Giving only one event makes the
// other outcome silent, which lets a state wait for a condition.
class Test : public FsmAction {
public:
    std::vector<FsmCondition> all;
    FsmEvent isTrue;
    FsmEvent isFalse;
    bool everyFrame = false;
    void OnEnter() override {
        Evaluate();
        if (!everyFrame) Finish();
    }
    void OnUpdate() override { Evaluate(); }
    void Check(std::vector<std::string>& problems) const override {
        if (all.empty()) problems.push_back("all: expected at least one condition");
        for (std::size_t i = 0; i < all.size(); ++i) all[i].Check("all[" + std::to_string(i) + "]", problems);
        if (isTrue.IsNone() && isFalse.IsNone()) problems.push_back("true: give \"true\" or \"false\" an event");
    }

private:
    void Evaluate() {
        bool holds = true;
        // Once holds is false, && skips the remaining conditions, so they are not read. An empty
        // list would hold; Check reports it.
        for (auto& c : all) holds = holds && c.Holds();
        const FsmEvent& e = holds ? isTrue : isFalse;
        if (!e.IsNone()) Machine().SendEvent(e.name);
    }
};

// ------------------------------------------------------------------ positions

class GetPosition : public FsmAction {
public:
    FsmOwnerDefault target;
    FsmVector store;
    std::string space = "world";
    bool everyFrame = false;
    void OnEnter() override {
        Read();
        if (!everyFrame) Finish();
    }
    void OnUpdate() override { Read(); }
    void Check(std::vector<std::string>& problems) const override {
        if (!store.IsBound()) problems.push_back("store: expected a vector variable {\"var\": name}");
        if (!IsSpace(space)) problems.push_back("space: expected \"world\" or \"local\"");
    }

private:
    void Read() {
        SceneObject* o = target.Resolve(*this);
        // Resolved here rather than through NeedTarget so that the error is logged only while the
        // action is unfinished; a further Read after Finish stays silent. With everyFrame, losing
        // the target thus finishes the action.
        if (!o || o->IsDestroying()) {
            if (!Finished()) Log::Errorf("{}: the target object is missing or destroyed", Where());
            Finish();
            return;
        }
        Transform* t = o->GetTransform();
        store.Set(space == "local" ? t->LocalPosition() : t->Position());
    }
};

class GetDistance : public FsmAction {
public:
    FsmOwnerDefault a;
    FsmObject b;
    FsmFloat store;
    bool everyFrame = false;
    void OnEnter() override {
        Read();
        if (!everyFrame) Finish();
    }
    void OnUpdate() override { Read(); }
    void Check(std::vector<std::string>& problems) const override {
        if (!store.IsBound()) problems.push_back("store: expected a float variable {\"var\": name}");
        if (b.IsNone()) problems.push_back("b: required");
    }

private:
    void Read() {
        SceneObject* x = a.Resolve(*this);
        SceneObject* y = b.Get().Get();
        if (!x || !y) {
            if (!Finished()) Log::Errorf("{}: an object of the distance is missing or destroyed", Where());
            Finish();
            return;
        }
        // Only x and y count, so objects at different depths are measured as if on one plane: (0,
        // 0, 5) and (3, 4, 0) are 5 apart.
        store.Set(Vec2::Distance(x->GetTransform()->Position().xy(), y->GetTransform()->Position().xy()));
    }
};

// ------------------------------------------------------------------ sprites

// "dial_<d>": <name> is replaced by the text of this machine's variable name.
std::string Expand(const std::string& pattern, Fsm& fsm, std::string* unknown = nullptr) {
    // Copies the pattern character by character and swaps each <name> for its variable's text:
    // with d = 3, "dial_<d>" becomes "dial_3". An unknown name adds nothing to the result, and the
    // first one is reported through unknown if the caller passed it. Inserted text is not scanned
    // again.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '<') {
            const std::size_t end = pattern.find('>', i);
            // A '<' without a closing '>' is ordinary text and is copied as it stands.
            if (end != std::string::npos) {
                const std::string name = pattern.substr(i + 1, end - i - 1);
                if (FsmVar* v = fsm.Variables().Find(name))
                    out += v->ToText();
                else if (unknown && unknown->empty())
                    *unknown = name;
                i = end;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// Works out a sprite name, finds the sprite and gives it to the target's SpriteRenderer or,
// failing that, its Image. It acts once on entry, so a later change of a variable in the name does
// not show by itself.
class SetSprite : public FsmAction {
public:
    FsmOwnerDefault target;
    FsmString sprite;
    std::string atlas;
    void OnEnter() override {
        Apply();
        Finish();
    }
    void Check(std::vector<std::string>& problems) const override {
        if (sprite.IsNone() || (!sprite.IsBound() && sprite.Get().empty())) {
            problems.push_back("sprite: required");
            return;
        }
        std::string unknown;
        const std::string name = Expand(sprite.Get(), Machine(), &unknown);
        if (!unknown.empty()) {
            problems.push_back("sprite: this machine has no variable \"" + unknown + "\"");
            return;
        }
        if (SceneObject* o = target.Known(*this); o && !o->GetComponent<SpriteRenderer>() && !o->GetComponent<Image>())
            problems.push_back("target: \"" + o->Name() + "\" has no SpriteRenderer or Image");
        // With a bound sprite or a placeholder the final name depends on values at run time, so
        // the lookup is left to Apply. A plain literal can be checked now.
        if (sprite.IsBound() || sprite.Get().find('<') != std::string::npos) return;
        if (!Find(name)) problems.push_back("sprite: no sprite \"" + name + "\"" + (atlas.empty() ? "" : " in \"" + atlas + "\""));
    }

private:
    std::shared_ptr<Sprite> Find(const std::string& name) const {
        // An atlas that fails to load gives null, the same as a missing sprite, so callers handle
        // both with one test.
        if (!atlas.empty()) {
            auto a = Resources::Load<SpriteAtlas>(atlas);
            return a ? a->GetSprite(name) : nullptr;
        }
        return Resources::Load<Sprite>(name);
    }
    void Apply() {
        SceneObject* o = NeedTarget(*this, target);
        if (!o) return;
        const std::string name = Expand(sprite.Get(), Machine());
        auto s = Find(name);
        if (!s) {
            Log::Errorf("{}: no sprite \"{}\"", Where(), name);
            return;
        }
        if (auto* r = o->GetComponent<SpriteRenderer>())
            r->SetSprite(s);
        else if (auto* img = o->GetComponent<Image>())
            img->SetSprite(s);
        else
            Log::Errorf("{}: \"{}\" has no SpriteRenderer or Image", Where(), o->Name());
    }
};

// ------------------------------------------------------------------ movement

class Move : public FsmAction {
public:
    FsmOwnerDefault target;
    FsmVector to;
    FsmVector by;
    std::string space = "world";
    FsmFloat time{0.f};
    std::string ease = "Linear";
    void Reset() override {
        // Both are left unset here, so that none means "not given"; OnEnter and Check tell the two
        // forms of the action apart by it.
        to.SetNone();
        by.SetNone();
    }
    void OnEnter() override {
        SceneObject* o = NeedTarget(*this, target);
        if (!o) {
            Finish();
            return;
        }
        Transform* t = o->GetTransform();
        // Whatever the form and space, the goal ends up in the parent's frame, because the tween
        // drives LocalPosition. World goals go through ToLocal, local ones are used directly: at
        // local (1, 2, 3), a local offset of (4, 0, 0) gives (5, 2, 3).
        Vec3 local;
        if (to.IsNone()) {
            // By an offset: in the parent's frame for "local", in world units otherwise.
            const Vec3 d = by.Get();
            local = space == "local" ? t->LocalPosition() + d : ToLocal(*t, t->Position() + d);
        } else {
            Vec3 p = to.Get();
            // The z of the given point is replaced with the object's own depth before the
            // conversion, because under a rotated parent z feeds into the local x and y.
            p.z = space == "local" ? t->LocalPosition().z : t->Position().z;
            local = space == "local" ? p : ToLocal(*t, p);
        }
        // Puts back the current local depth after the conversion, so the tween changes local x and
        // y only.
        local.z = t->LocalPosition().z;
        TweenSpec tween;
        tween.property = TweenProperty::LocalPosition;
        tween.to = local;
        tween.duration = time.Get();
        // Check reports an unknown ease name; here it falls back to Linear so the object still
        // moves.
        tween.ease = EaseFromName(ease).value_or(Ease::Linear);
        m_tween = Tweener::Start(*o, tween);
        // If the tween is not running after Start there is nothing to wait for, so the action
        // finishes on entry. Otherwise OnUpdate polls the handle and finishes once it has stopped.
        if (!m_tween.IsRunning()) Finish();
    }
    void OnUpdate() override {
        if (!m_tween.IsRunning()) Finish();
    }
    void Check(std::vector<std::string>& problems) const override {
        if (!IsSpace(space)) problems.push_back("space: expected \"world\" or \"local\"");
        if (!EaseFromName(ease)) problems.push_back("ease: expected one of " + std::string(EaseNames()));
        // The comparison is true when both are given and when neither is; exactly one passes.
        if (to.IsNone() == by.IsNone()) problems.push_back("to: give either \"to\" (a point) or \"by\" (an offset)");
    }

private:
    static Vec3 ToLocal(Transform& t, Vec3 world) {
        Transform* parent = t.Parent();
        return parent ? parent->InverseTransformPoint(world) : world;
    }
    TweenHandle m_tween;
};

// ------------------------------------------------------------------ animation

class AnimatorSpeed : public FsmAction {
public:
    FsmOwnerDefault target;
    FsmFloat speed{1.f};
    bool everyFrame = false;
    void Check(std::vector<std::string>& problems) const override {
        if (SceneObject* o = target.Known(*this); o && !o->GetComponent<Animator>())
            problems.push_back("target: \"" + o->Name() + "\" has no Animator");
    }
    void OnEnter() override {
        Apply();
        if (!everyFrame) Finish();
    }
    void OnUpdate() override { Apply(); }

private:
    void Apply() {
        // A missing target and a target without an Animator share one error, logged only while the
        // action is unfinished, as in GetPosition::Read. With everyFrame the speed is read anew on
        // each update and can follow a variable.
        SceneObject* o = target.Resolve(*this);
        Animator* a = o && !o->IsDestroying() ? o->GetComponent<Animator>() : nullptr;
        if (!a) {
            if (!Finished()) Log::Errorf("{}: the target has no Animator", Where());
            Finish();
            return;
        }
        a->SetSpeed(speed.Get());
    }
};

}  // namespace

// Ties the names used in content to the classes above: first the action's name, then a name for
// each field. Changing one of these strings breaks content that uses it, even though the C++ still
// builds.
void RegisterStockActions() {
    FsmActions::Register<AnimatorSpeed>("AnimatorSpeed", "stock", "sets the speed of the target's Animator (0 holds it), once or everyFrame")
        .Field("target", &AnimatorSpeed::target)
        .Field("speed", &AnimatorSpeed::speed)
        .Field("everyFrame", &AnimatorSpeed::everyFrame);
    FsmActions::Register<ActivateObject>("ActivateObject", "stock", "activates (active true) or deactivates the target; finishes")
        .Field("target", &ActivateObject::target)
        .Field("active", &ActivateObject::active);
    FsmActions::Register<Wait>("Wait", "stock", "finishes after time seconds, then sends event (if given) to this machine")
        .Field("time", &Wait::time)
        .Field("event", &Wait::event);
    FsmActions::Register<SendEvent>("SendEvent", "stock",
                                    "sends event to the target (default this machine) after delay seconds (0: at once); "
                                    "a delayed send is dropped if the state is left first; finishes once sent")
        .Field("to", &SendEvent::to)
        .Field("event", &SendEvent::event)
        .Field("delay", &SendEvent::delay);
    FsmActions::Register<CallMethod>("CallMethod", "stock",
                                     "calls component.method(args...) on the target with 0, 1 or 2 arguments; finishes")
        .Field("target", &CallMethod::target)
        .Field("component", &CallMethod::component)
        .Field("method", &CallMethod::method)
        .Field("args", &CallMethod::args);
    FsmActions::Register<Set>("Set", "stock", "sets the variable var to value, once or everyFrame")
        .Field("var", &Set::var)
        .Field("value", &Set::value)
        .Field("everyFrame", &Set::everyFrame);
    FsmActions::Register<Add>("Add", "stock",
                              "adds add to the int or float variable var; with wrap N > 0 an int wraps modulo N; once or everyFrame")
        .Field("var", &Add::var)
        .Field("add", &Add::add)
        .Field("wrap", &Add::wrap)
        .Field("everyFrame", &Add::everyFrame);
    // The content keys "true" and "false" are keywords in C++, so the members behind them are
    // called isTrue and isFalse.
    FsmActions::Register<Test>("Test", "stock",
                               "sends the event \"true\" when all conditions hold, else \"false\"; once (then finishes) or everyFrame")
        .Field("all", &Test::all)
        .Field("true", &Test::isTrue)
        .Field("false", &Test::isFalse)
        .Field("everyFrame", &Test::everyFrame);
    FsmActions::Register<GetPosition>("GetPosition", "stock",
                                      "stores the target's position (space world or local) in a vector variable, once or everyFrame")
        .Field("target", &GetPosition::target)
        .Field("store", &GetPosition::store)
        .Field("space", &GetPosition::space)
        .Field("everyFrame", &GetPosition::everyFrame);
    // Of the two objects b alone must be given, since a is an owner default and falls back to this
    // object.
    FsmActions::Register<GetDistance>("GetDistance", "stock",
                                      "stores the 2D world distance between a (default this object) and b, once or everyFrame")
        .Field("a", &GetDistance::a)
        .Field("b", &GetDistance::b)
        .Field("store", &GetDistance::store)
        .Field("everyFrame", &GetDistance::everyFrame);
    FsmActions::Register<SetSprite>("SetSprite", "stock",
                                    "shows sprite (a resource path, or a name in atlas; \"dial_<d>\" puts in variable d) on the "
                                    "target's SpriteRenderer or Image; finishes")
        .Field("target", &SetSprite::target)
        .Field("sprite", &SetSprite::sprite)
        .Field("atlas", &SetSprite::atlas);
    FsmActions::Register<Move>("Move", "stock",
                               "moves the target to a point or by an offset (space world or local) over time seconds with ease; "
                               "finishes on arrival")
        .Field("target", &Move::target)
        .Field("to", &Move::to)
        .Field("by", &Move::by)
        .Field("space", &Move::space)
        .Field("time", &Move::time)
        .Field("ease", &Move::ease);
}

}  // namespace rt
