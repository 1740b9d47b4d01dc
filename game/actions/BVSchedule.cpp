/*
 * Runs repeating timers that send an event to a state machine, and files them by ID on the scene
 * object so that actions of other states can pause and resume them. On entry BVSchedule hands its
 * Tick to the shared GVSchedule and registers itself with the object's BVScheduleCom, through
 * whose map the pause and resume actions find it. That map holds plain pointers it does not own,
 * so an action takes its entry out on teardown, and on exit if ExitRemove is set. GVSchedule is
 * given a handler and an owner key with each call, and both must be built alike for adding,
 * pausing and removing.
 */
#include "game/actions/BVSchedule.h"

#include "framework/core/GVSchedule.h"
#include "game/actions/BVActionTypes.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/fsm/Fsm.h"

void BVScheduleCom::Schedule(int ID, IBVSchedule* schedule) {
    auto it = m_Maps.find(ID);
    if (it != m_Maps.end() && it->second != schedule) {
        rt::Log::Warningf("{}: BVScheduleCom: timer ID {} is registered twice; the older timer is destroyed", Owner()->Name(), ID);
        IBVSchedule* older = it->second;
        // The entry goes before Destroy is called, so the map does not name a timer that is being
        // taken down.
        m_Maps.erase(it);
        older->Destroy();
    }
    m_Maps[ID] = schedule;
}

// An action passes itself as only, so it cannot take out an entry that another timer now holds
// under the same ID.
void BVScheduleCom::RemoveSchedule(int ID, const IBVSchedule* only) {
    auto it = m_Maps.find(ID);
    if (it != m_Maps.end() && (!only || it->second == only)) m_Maps.erase(it);
}

IBVSchedule* BVScheduleCom::Find(int ID) const {
    auto it = m_Maps.find(ID);
    return it == m_Maps.end() ? nullptr : it->second;
}

// An ID without a timer is ignored and the request is not remembered: a timer registered later
// starts as its own settings say.
void BVScheduleCom::Pause(int ID) {
    if (IBVSchedule* s = Find(ID)) s->Pause();
}
void BVScheduleCom::Resume(int ID) {
    if (IBVSchedule* s = Find(ID)) s->Resume();
}

void BVScheduleCom::OnDestroy() {
    // The map is emptied before the first Destroy, so the loop runs over a list that no call back
    // into this component can change.
    std::map<int, IBVSchedule*> all;
    all.swap(m_Maps);
    for (auto& [id, s] : all) s->Destroy();
}

void BVScheduleCom::RegisterType(rt::TypeRegistry& r) {
    r.Register<BVScheduleCom>("BVScheduleCom").Method("Pause", &BVScheduleCom::Pause).Method("Resume", &BVScheduleCom::Resume);
}

namespace {

class BVSchedule : public rt::FsmAction, public IBVSchedule {
public:
    rt::FsmInt ID{0};
    rt::FsmFloat Interval{0.f};
    rt::FsmFloat Delay{0.f};
    rt::FsmBool Pasued{false};
    rt::FsmBool ExitRemove{true};
    rt::FsmEvent Event;

    void OnEnter() override {
        rt::SceneObject* o = Owner();
        // Found or added on the first entry and reused on later ones. BVSchedule and the switch
        // actions on the same object thus work on one map.
        if (!m_BVScheduleCom) {
            m_BVScheduleCom = o->GetComponent<BVScheduleCom>();
            if (!m_BVScheduleCom) m_BVScheduleCom = o->AddComponent<BVScheduleCom>();
        }
        GVSchedule* s = GVSchedule::SP();
        if (!s) {
            rt::Log::Errorf("{}: there is no scheduler", Where());
            // Finishes even without a scheduler, so a state that waits for its actions to finish
            // is not held up.
            Finish();
            return;
        }
        // A timer this action registered before (ExitRemove false) restarts with the new values.
        m_id = ID.Get();
        s->AddScheduleTimer(Handler(), rt::OwnerKey(static_cast<IBVSchedule*>(this)), Interval.Get(), Delay.Get(), -1,
                            GVSchedule::DEFAULT_TIMER_PRIORITY, Pasued.Get());
        m_running = true;
        if (BVScheduleCom* com = m_BVScheduleCom.Get()) com->Schedule(m_id, this);
        // The action is done at once, as the ticking is left to GVSchedule. A state that leaves on
        // FINISHED therefore needs ExitRemove false if its timer is to go on.
        Finish();
    }
    void OnExit() override {
        if (ExitRemove.Get()) Drop();
    }
    // The machine is going: nothing may call this action any more.
    void OnTeardown() override { Drop(); }

    void Pause() override {
        // m_running stays true while paused, so leaving the state or tearing it down still removes
        // the timer.
        if (GVSchedule* s = GVSchedule::SP()) s->PauseShcedule(Handler(), Key());
    }
    void Resume() override {
        if (GVSchedule* s = GVSchedule::SP()) s->ResumeShcedule(Handler(), Key());
    }
    // Stops the timer but leaves the component's map alone. Schedule and OnDestroy have taken the
    // entry out beforehand, and Drop does so right afterwards.
    void Destroy() override {
        if (GVSchedule* s = GVSchedule::SP()) s->RemoveSchedule(Handler(), Key());
        m_running = false;
    }

private:
    GVLoopHandler Handler() { return GVLoopHandler(this, &BVSchedule::Tick); }
    // The cast matters: with two base classes, the IBVSchedule part has an address of its own,
    // different from that of the FsmAction part. OnEnter makes its key from the same cast, so the
    // keys match.
    rt::OwnerKey Key() const { return rt::OwnerKey(static_cast<const IBVSchedule*>(this)); }
    void Tick(float) {
        // Without an event the timer still ticks, but nothing is sent.
        if (!Event.IsNone()) Machine().SendEvent(Event.name);
    }
    void Drop() {
        // Makes a second call do nothing, for instance teardown after an exit, or an exit after
        // another timer took the ID and destroyed this one.
        if (!m_running) return;
        Destroy();
        if (BVScheduleCom* com = m_BVScheduleCom.Get()) com->RemoveSchedule(m_id, this);
    }

    rt::Ref<BVScheduleCom> m_BVScheduleCom;
    // The ID used at registration. The parameter may read differently by the time the state is
    // left, and Drop has to remove the entry under the old number.
    int m_id = 0;
    bool m_running = false;
};

// Pause or resume a timer of an object by ID.
template <bool Pausing>
class BVScheduleSwitch : public rt::FsmAction {
public:
    rt::FsmOwnerDefault targetObject;
    rt::FsmInt ID{0};
    void OnEnter() override {
        rt::SceneObject* o = targetObject.Resolve(*this);
        // A target that does not resolve, or one without timers, is passed over and the action
        // still finishes.
        if (BVScheduleCom* com = o ? o->GetComponent<BVScheduleCom>() : nullptr) {
            if (Pausing)
                com->Pause(ID.Get());
            else
                com->Resume(ID.Get());
        }
        Finish();
    }
};
using BVSchedulePause = BVScheduleSwitch<true>;
using BVScheduleResume = BVScheduleSwitch<false>;

}  // namespace

void BVRegisterScheduleActions() {
    BVScheduleCom::RegisterType(rt::TypeRegistry::Get());
    using rt::FsmActions;
    FsmActions::Register<BVSchedule>("BVSchedule", "BrevaneSchedule",
                                     "a timer that sends Event to this machine every Interval seconds after Delay, registered on the "
                                     "object under ID (Pasued: starts paused; ExitRemove false: it outlives the state); finishes")
        .Field("ID", &BVSchedule::ID)
        .Field("Interval", &BVSchedule::Interval)
        .Field("Delay", &BVSchedule::Delay)
        .Field("Pasued", &BVSchedule::Pasued)
        .Field("ExitRemove", &BVSchedule::ExitRemove)
        .Field("Event", &BVSchedule::Event);
    FsmActions::Register<BVSchedulePause>("BVSchedulePause", "BrevaneSchedule", "pauses the timer ID of targetObject; finishes")
        .Field("targetObject", &BVSchedulePause::targetObject)
        .Field("ID", &BVSchedulePause::ID);
    FsmActions::Register<BVScheduleResume>("BVScheduleResume", "BrevaneSchedule", "resumes the timer ID of targetObject; finishes")
        .Field("targetObject", &BVScheduleResume::targetObject)
        .Field("ID", &BVScheduleResume::ID);
}
