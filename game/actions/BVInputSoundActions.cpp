// Taps and sounds: the click action and the sound actions.

#include "framework/audio/GVAudioManager.h"
#include "game/actions/BVTapHook.h"
#include "game/actions/BVActionTypes.h"
#include "game/flow/BVAudioCtrl.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/fsm/Fsm.h"

namespace {

// Listens for taps from OnEnter until the state is left or torn down. Finish ends the action's own
// run at once, but the subscription outlives it, which is why WaitsWhileActive answers true.
class BVClickEvent : public rt::FsmAction {
public:
    rt::FsmEventTarget EventTarget;
    rt::FsmEvent Event;

    void OnEnter() override {
        m_EventListener.Attach(Owner(), Handler());
        Finish();
    }
    void OnExit() override { m_EventListener.Detach(Handler()); }
    // The delegate points at this action, so it must also be detached when the action goes away
    // without an OnExit.
    void OnTeardown() override { m_EventListener.Detach(Handler()); }
    bool WaitsWhileActive() const override { return true; }

private:
    // Builds a new delegate on each call from the same object and method, so that Detach is given
    // the equal of what Attach received.
    GVEventTriggerListener::VoidDelegate1 Handler() { return {this, &BVClickEvent::OnClicked}; }
    void OnClicked(rt::SceneObject*, rt::PointerEvent&) {
        if (Event.IsNone()) return;
        // The local copy keeps the name independent of this action's fields while the receiving
        // machines react to the event.
        const std::string name = Event.name;
        EventTarget.ForEach(Machine(), [&](rt::Fsm& m) { m.SendEvent(name); });
    }

    BVTapHook m_EventListener;
};

class BVAudioPlay : public rt::FsmAction {
public:
    std::shared_ptr<rt::AudioClip> audioClip;
    rt::FsmBool isLoop{false};
    rt::FsmFloat delayTime{0.f};
    rt::FsmBool stopOnExit{false};

    void OnEnter() override {
        rt::SceneObject* o = Owner();
        // The control is looked up first and added only when absent, so several play actions on
        // one object share a single BVAudioCtrl.
        BVAudioCtrl* ctrl = o->GetComponent<BVAudioCtrl>();
        if (!ctrl) ctrl = o->AddComponent<BVAudioCtrl>();
        m_ctrl = ctrl;
        if (audioClip) ctrl->PlaySoundFSMAction(audioClip, delayTime.Get(), isLoop.Get());
        Finish();
    }
    void OnExit() override {
        // Only a loop with stopOnExit set is stopped here. A one-shot sound plays on after the
        // state is left, and so does a loop with stopOnExit false.
        if (!isLoop.Get() || !stopOnExit.Get() || !audioClip) return;
        // The reference is weak, so a control destroyed while the state was active is skipped.
        if (BVAudioCtrl* ctrl = m_ctrl.Get()) ctrl->StopLoopSound(audioClip);
    }

private:
    rt::Ref<BVAudioCtrl> m_ctrl;
};

// Goes through the global audio manager rather than the owner's BVAudioCtrl, so it needs no play
// action on the same object. Without a manager or a clip it just finishes.
class BVAudioStop : public rt::FsmAction {
public:
    std::shared_ptr<rt::AudioClip> audioClip;
    void OnEnter() override {
        if (GVAudioManager* audio = GVAudioManager::SP(); audio && audioClip) audio->StopSound(audioClip);
        Finish();
    }
};

}  // namespace

void BVRegisterInputSoundActions() {
    using rt::FsmActions;
    FsmActions::Register<BVClickEvent>("BVClickEvent", "Brevane",
                                       "while the state is active the object takes taps; a tap sends Event to EventTarget "
                                       "(default this machine). Finishes at once: leave its state on an event only")
        .Field("EventTarget", &BVClickEvent::EventTarget)
        .Field("Event", &BVClickEvent::Event);
    FsmActions::Register<BVAudioPlay>("BVAudioPlay", "Brevane",
                                      "plays audioClip (a sound path) from this object after delayTime seconds, looped with isLoop "
                                      "(once per object); stopOnExit stops the loop when the state is left; finishes")
        .Field("audioClip", &BVAudioPlay::audioClip)
        .Field("isLoop", &BVAudioPlay::isLoop)
        .Field("delayTime", &BVAudioPlay::delayTime)
        .Field("stopOnExit", &BVAudioPlay::stopOnExit);
    FsmActions::Register<BVAudioStop>("BVAudioStop", "Brevane", "stops audioClip through the audio manager; finishes")
        .Field("audioClip", &BVAudioStop::audioClip);
}
