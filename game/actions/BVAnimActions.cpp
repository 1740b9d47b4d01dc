// Animation, destruction and distance actions.

#include "game/actions/BVActionTypes.h"
#include "runtime/anim/Animator.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"

#include <cmath>

namespace {

// Load-time check: a target the file names must carry an animator, and its controller the
// state named (on the layer given; on any layer for none or -1).
void NeedAnimator(const rt::FsmAction& a, const rt::FsmOwnerDefault& target, const rt::FsmString& state,
                  const rt::FsmInt& layer, std::vector<std::string>& problems) {
    rt::SceneObject* o = target.Known(a);
    // A target that is not known at load time cannot be checked; TargetAnimator reports it when
    // the action runs.
    if (!o) return;
    auto* animator = o->GetComponent<rt::Animator>();
    if (!animator) {
        problems.push_back("targetObject: \"" + o->Name() + "\" has no Animator");
        return;
    }
    const auto& controller = animator->Controller();
    // A bound state or layer gets its value from a variable, so it is known only at run time; an
    // empty name is passed over too.
    if (!controller || state.IsBound() || state.Get().empty() || layer.IsBound()) return;
    // -1 searches every layer. With two layers, layer 1 looks only at the second, and layer 5
    // matches none, so the message ends in "on layer 5".
    const int index = layer.IsNone() ? -1 : layer.Get();
    bool found = false;
    for (int i = 0; i < static_cast<int>(controller->layers.size()); ++i)
        if ((index < 0 || index == i) && controller->layers[static_cast<std::size_t>(i)].Find(state.Get())) found = true;
    if (!found)
        problems.push_back("stateName: the Animator of \"" + o->Name() + "\" has no state \"" + state.Get() + "\"" +
                           (index < 0 ? "" : " on layer " + std::to_string(index)));
}

// The target's animator, or null with one error line.
rt::Animator* TargetAnimator(rt::FsmAction& a, const rt::FsmOwnerDefault& target) {
    rt::SceneObject* o = target.Resolve(a);
    // An object already marked for destruction counts as missing, although the pointer is still
    // there.
    if (!o || o->IsDestroying()) {
        rt::Log::Errorf("{}: the target object is missing or destroyed", a.Where());
        return nullptr;
    }
    auto* animator = o->GetComponent<rt::Animator>();
    if (!animator) rt::Log::Errorf("{}: \"{}\" has no Animator", a.Where(), o->Name());
    return animator;
}

// Starts a state on the target's animator, once or on every update while the machine state is
// active. The animator is looked up on entry only, so a change of the target takes effect at the
// next entry.
class BVAnimatorPlay : public rt::FsmAction {
public:
    rt::FsmOwnerDefault targetObject;
    rt::FsmString stateName;
    rt::FsmInt layer;
    rt::FsmFloat normalizedTime;
    bool everyFrame = false;
    // None is not the same as 0 here: layer none becomes -1, which leaves the choice of layer to
    // the animator, and time none becomes kNoTime, which lets a state already playing go on. A
    // time of 0 would start it over.
    void Reset() override {
        targetObject = rt::FsmOwnerDefault();
        stateName = std::string();
        layer.SetNone();
        normalizedTime.SetNone();
        everyFrame = false;
    }
    void OnEnter() override {
        m_animator = TargetAnimator(*this, targetObject);
        // Runs before the test for a missing animator, so Play has to accept null.
        Play();
        // Without an animator there is nothing to repeat, so the action finishes even with
        // everyFrame set.
        if (!everyFrame || !m_animator) Finish();
    }
    void OnUpdate() override { Play(); }
    void Check(std::vector<std::string>& problems) const override { NeedAnimator(*this, targetObject, stateName, layer, problems); }

private:
    void Play() {
        rt::Animator* a = m_animator.Get();
        if (!a) return;
        // BVAnimatorStop and BVAnimatorStopStart leave the animator disabled; it must be enabled
        // again to run on.
        if (!a->Enabled()) a->SetEnabled(true);
        a->Play(stateName.Get(), layer.IsNone() ? -1 : layer.Get(),
                normalizedTime.IsNone() ? rt::Animator::kNoTime : normalizedTime.Get());
    }
    rt::Ref<rt::Animator> m_animator;
};

// Plays the state at a time, applies the pose at once and holds it.
void Freeze(rt::Animator& a, const std::string& state, const rt::FsmInt& layer, float time) {
    // Callers pass a real time, never kNoTime, so the pose does not depend on what was playing
    // before.
    a.Play(state, layer.IsNone() ? -1 : layer.Get(), time);
    // Advancing by 0 applies the pose without moving time. It has to come before the disabling
    // below, since a disabled animator would not apply it on a later frame.
    a.Advance(0);
    a.SetEnabled(false);
}

// Holds one pose of a state. A normalizedTime of 0.5 shows the middle of the state, and none is
// taken as 0, its start. The animator stays disabled after the action has finished, until
// something such as BVAnimatorPlay enables it.
class BVAnimatorStop : public rt::FsmAction {
public:
    rt::FsmOwnerDefault targetObject;
    rt::FsmString stateName;
    // Starts at layer 0, unlike BVAnimatorPlay, whose Reset sets none: a state that exists only on
    // another layer is reported by Check unless the layer is given or set to none.
    rt::FsmInt layer{0};
    rt::FsmFloat normalizedTime{0.f};
    void OnEnter() override {
        m_animator = TargetAnimator(*this, targetObject);
        if (rt::Animator* a = m_animator.Get()) Freeze(*a, stateName.Get(), layer, normalizedTime.IsNone() ? 0.f : normalizedTime.Get());
        Finish();
    }
    void Check(std::vector<std::string>& problems) const override { NeedAnimator(*this, targetObject, stateName, layer, problems); }

private:
    rt::Ref<rt::Animator> m_animator;
};

// The same hold as BVAnimatorStop with the time fixed at 0, so it has no time field for content to
// set.
class BVAnimatorStopStart : public rt::FsmAction {
public:
    rt::FsmOwnerDefault targetObject;
    rt::FsmString stateName;
    rt::FsmInt layer{0};
    void OnEnter() override {
        m_animator = TargetAnimator(*this, targetObject);
        if (rt::Animator* a = m_animator.Get()) Freeze(*a, stateName.Get(), layer, 0.f);
        Finish();
    }
    void Check(std::vector<std::string>& problems) const override { NeedAnimator(*this, targetObject, stateName, layer, problems); }

private:
    rt::Ref<rt::Animator> m_animator;
};

// Waits for one event and passes it on as a state change of another machine. It does its work in
// OnEvent and never calls Finish, so it goes on listening for as long as its state is active.
class BVAnimatorEventToState : public rt::FsmAction {
public:
    rt::FsmMachineRef FsmComponent;
    rt::FsmString StateName;
    rt::FsmString listenerEvent;
    bool eatEvents = false;
    bool OnEvent(std::string_view event) override {
        // An unset or empty listenerEvent matches nothing, not even an event with an empty name;
        // false leaves the event to the state's transitions.
        if (listenerEvent.IsNone() || listenerEvent.Get().empty() || listenerEvent.Get() != event) return false;
        if (rt::Fsm* m = FsmComponent.Get()) m->SetState(StateName.Get());
        // The answer depends on eatEvents alone: a matching event is eaten even when there was no
        // machine to switch.
        return eatEvents;
    }
    // Only literal values are judged here, since bound ones can still change. The state name is
    // looked up only when the machine is already known at load time.
    void Check(std::vector<std::string>& problems) const override {
        if (!StateName.IsBound() && StateName.Get().empty()) problems.push_back("StateName: required");
        if (!listenerEvent.IsBound() && listenerEvent.Get().empty()) problems.push_back("listenerEvent: required");
        rt::Fsm* m = FsmComponent.Get();
        if (m && !StateName.IsBound() && !m->FindState(StateName.Get()))
            problems.push_back("StateName: the machine \"" + m->MachineName() + "\" has no state \"" + StateName.Get() + "\"");
    }
};

// Hands the destruction to the runtime and finishes at once; the delay is counted there, so
// leaving the state does not cancel it.
class BVDestroySelf : public rt::FsmAction {
public:
    rt::FsmOwnerDefault targetObject;
    rt::FsmFloat delay{0.f};
    void Reset() override { delay = 0.f; }
    void OnEnter() override {
        // A missing target is passed over without an error line, and one already being destroyed
        // is left to its earlier request, so no second delay is applied.
        if (rt::SceneObject* o = targetObject.Resolve(*this); o && !o->IsDestroying()) rt::Destroy(o, delay.Get());
        Finish();
    }
};

// Measures in the x-y plane only, so objects at different depths can have distance 0.
class BVVector2Distance : public rt::FsmAction {
public:
    rt::FsmVector oneVariable;
    rt::FsmVector towVariable;
    rt::FsmFloat storeDistance;
    bool everyFrame = false;
    void Reset() override {
        oneVariable.SetNone();
        towVariable.SetNone();
        everyFrame = false;
    }
    void OnEnter() override {
        // Computed on entry as well, so the variable is filled before the first update and also
        // when everyFrame is off.
        Compute();
        if (!everyFrame) Finish();
    }
    void OnUpdate() override { Compute(); }
    void Check(std::vector<std::string>& problems) const override {
        if (oneVariable.IsNone()) problems.push_back("oneVariable: required");
        if (towVariable.IsNone()) problems.push_back("towVariable: required");
        // The result must go to a variable; a literal here would leave it where no other action
        // could read it.
        if (!storeDistance.IsBound()) problems.push_back("storeDistance: expected a float variable {\"var\": name}");
    }

private:
    void Compute() {
        const rt::Vec3 a = oneVariable.Get(), b = towVariable.Get();
        // z is left out: (0, 0, 5) and (3, 4, 9) give hypot(-3, -4) = 5.
        storeDistance.Set(std::hypot(a.x - b.x, a.y - b.y));
    }
};

}  // namespace

// The action and field names given here are the ones content files use, odd spellings such as
// "towVariable" included, so renaming one means changing the content with it. The member pointer
// beside a name may change freely.
void BVRegisterAnimActions() {
    using rt::FsmActions;
    FsmActions::Register<BVAnimatorPlay>("BVAnimatorPlay", "BrevaneAnimator",
                                         "enables the target's animator and plays stateName (layer none: the first layer with it; "
                                         "normalizedTime none: goes on if already playing); everyFrame plays again every frame")
        .Field("targetObject", &BVAnimatorPlay::targetObject)
        .Field("stateName", &BVAnimatorPlay::stateName)
        .Field("layer", &BVAnimatorPlay::layer)
        .Field("normalizedTime", &BVAnimatorPlay::normalizedTime)
        .Field("everyFrame", &BVAnimatorPlay::everyFrame);
    FsmActions::Register<BVAnimatorStop>("BVAnimatorStop", "BrevaneAnimator",
                                         "shows stateName at normalizedTime (0 start, 1 end) and disables the animator; finishes")
        .Field("targetObject", &BVAnimatorStop::targetObject)
        .Field("stateName", &BVAnimatorStop::stateName)
        .Field("layer", &BVAnimatorStop::layer)
        .Field("normalizedTime", &BVAnimatorStop::normalizedTime);
    FsmActions::Register<BVAnimatorStopStart>("BVAnimatorStopStart", "BrevaneAnimator",
                                              "shows the first frame of stateName and disables the animator; finishes")
        .Field("targetObject", &BVAnimatorStopStart::targetObject)
        .Field("stateName", &BVAnimatorStopStart::stateName)
        .Field("layer", &BVAnimatorStopStart::layer);
    FsmActions::Register<BVAnimatorEventToState>("BVAnimatorEventToState", "BrevaneAnimator",
                                                 "when this machine gets listenerEvent, switches FsmComponent to StateName "
                                                 "(eatEvents: this state's transitions do not see it); never finishes")
        .Field("FsmComponent", &BVAnimatorEventToState::FsmComponent)
        .Field("StateName", &BVAnimatorEventToState::StateName)
        .Field("listenerEvent", &BVAnimatorEventToState::listenerEvent)
        .Field("eatEvents", &BVAnimatorEventToState::eatEvents);
    FsmActions::Register<BVDestroySelf>("BVDestroySelf", "Brevane",
                                        "destroys targetObject now (delay 0) or delay seconds later, even if the state is left; finishes")
        .Field("targetObject", &BVDestroySelf::targetObject)
        .Field("delay", &BVDestroySelf::delay);
    FsmActions::Register<BVVector2Distance>("BVVector2Distance", "Vector2",
                                            "stores the x-y distance of two vectors in storeDistance, once or everyFrame")
        .Field("oneVariable", &BVVector2Distance::oneVariable)
        .Field("towVariable", &BVVector2Distance::towVariable)
        .Field("storeDistance", &BVVector2Distance::storeDistance)
        .Field("everyFrame", &BVVector2Distance::everyFrame);
}
