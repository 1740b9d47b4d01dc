// The game's machine actions in small scenes: timers, animation, delayed destruction and the
// machine registry.

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVSchedule.h"
#include "framework/input/GVEventTriggerListener.h"
#include "framework/input/GVInputTypes.h"
#include "game/flow/BVAudioCtrl.h"
#include "game/flow/BVFlowTypes.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/SimulatedAudioBackend.h"
#include "runtime/events/PointerEvent.h"
#include "framework/ui/GVAnimatorCtrl.h"
#include "framework/ui/GVUITypes.h"
#include "game/actions/BVActionTypes.h"
#include "game/actions/BVFsmController.h"
#include "runtime/anim/Animator.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/UITypes.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

class ActionsTest : public ::testing::Test {
protected:
    ActionsTest() : h(rt::test::Harness::SourcePath("tests/game/actions/content")) {
        rt::RegisterRenderTypes();
        rt::RegisterUITypes();
        GVRegisterUITypes();
        GVRegisterInputTypes();
        rt::RegisterAudioTypes();
        BVRegisterFlowTypes();
        BVRegisterActionTypes();
        GVSchedule::SetSP(&schedule);
    }
    ~ActionsTest() override { GVSchedule::SetSP(nullptr); }

    // A tap as the listener receives it from the event system.
    static void Tap(rt::SceneObject* o) {
        rt::PointerEvent e;
        GVEventTriggerListener::Get(o)->HandlePointerClick(e);
    }
    static std::size_t Handlers(rt::SceneObject* o) { return GVEventTriggerListener::Get(o)->OnClick.Size(); }

    // Frames with the scheduler's pass after the update phase, as the director runs it.
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) {
            h.Step(1, dt);
            schedule.Update(dt);
        }
    }
    void Seconds(float s, float dt = 1.f / 60.f) { Frames(int(s / dt + 0.5f), dt); }
    rt::Fsm* Machine(std::string_view object) {
        rt::SceneObject* o = h.Find(object, true);
        return o ? o->GetComponent<rt::Fsm>() : nullptr;
    }
    int Var(std::string_view object, const char* name) { return Machine(object)->Variables().Find(name)->i; }

    rt::test::Harness h;
    GVSchedule schedule;
};

TEST_F(ActionsTest, TimersTickWithAndWithoutDelayEveryFrameAndOnlyOnceResumed) {
    ASSERT_TRUE(h.LoadScene("Timers")) << h.Log().Dump();
    Frames(1);
    Seconds(2.1f);
    // Every 0.5 s from the start, and the timer outlived its state (ExitRemove false).
    EXPECT_EQ(Var("Every", "n"), 4);
    // Delay 1, interval 1: leaving the state removes the timer, re-entering restarts it.
    EXPECT_EQ(Var("Delayed", "n"), 2);
    // Interval 0: once every frame.
    EXPECT_GE(Var("EveryFrame", "n"), 120);
    // Started paused: nothing until resumed.
    EXPECT_EQ(Var("Sleeper", "n"), 0);
    Machine("Sleeper")->SendEvent("WAKE");
    Seconds(1.f);
    EXPECT_EQ(Var("Sleeper", "n"), 4);
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();
}

TEST_F(ActionsTest, DestroyingAMachineTakesItsTimersWithIt) {
    ASSERT_TRUE(h.LoadScene("Timers")) << h.Log().Dump();
    Frames(2);
    const std::size_t before = schedule.Count();
    rt::Destroy(h.Find("Every"));
    rt::Destroy(h.Find("Sleeper"));
    Frames(3);
    EXPECT_EQ(schedule.Count(), before - 2);
}

TEST_F(ActionsTest, StopAtTheEndShowsTheLastPoseAndPlayEnablesAgain) {
    ASSERT_TRUE(h.LoadScene("Anim")) << h.Log().Dump();
    Frames(1);
    rt::Animator* a = h.Find("Door")->GetComponent<rt::Animator>();
    EXPECT_FALSE(a->Enabled());  // no auto-play: the pose only
    Machine("Door")->SendEvent("FREEZE");
    EXPECT_FLOAT_EQ(h.Find("Door")->GetTransform()->LocalPosition().y, 2.f);
    EXPECT_FALSE(a->Enabled());
    Machine("Door")->SendEvent("PLAY");
    EXPECT_TRUE(a->Enabled());
    EXPECT_EQ(a->CurrentStateName(), "Spin");
}

TEST_F(ActionsTest, CompletionIsReportedOnceForAClipAndOnEveryPassOfALoop) {
    ASSERT_TRUE(h.LoadScene("Anim")) << h.Log().Dump();
    Frames(1);
    auto* ctrl = h.Find("Door")->GetComponent<GVAnimatorCtrl>();
    int done = 0, loops = 0;
    ctrl->onComplete = [&](const std::string& clip) {
        EXPECT_EQ(clip, "Open");
        ++done;
    };
    ctrl->onLoopComplete = [&](const std::string&) { ++loops; };
    ctrl->Play("Open");
    Seconds(2.f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ctrl->GetAnimator()->Enabled());
    ctrl->Play("Spin");
    Seconds(2.05f);
    EXPECT_EQ(loops, 4);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(ctrl->GetAnimator()->Enabled());
}

TEST_F(ActionsTest, AnAnimationEventSwitchesAnotherMachineAndIsEaten) {
    ASSERT_TRUE(h.LoadScene("Anim")) << h.Log().Dump();
    Frames(1);
    Machine("Door")->SendEvent("RELAY");
    Seconds(1.1f);
    EXPECT_EQ(Machine("Lamp")->ActiveStateName(), "Dark");  // Lit, then on at once
    EXPECT_EQ(Machine("Door")->ActiveStateName(), "Relay");  // the event was eaten
}

TEST_F(ActionsTest, DestroySelfWithADelayOutlivesItsStateAndTheRegistryIsWeak) {
    ASSERT_TRUE(h.LoadScene("Anim")) << h.Log().Dump();
    Frames(1);
    auto* controller = h.Find("Level")->GetComponent<BVFsmController>();
    EXPECT_EQ(BVFsmController::SP(), controller);
    EXPECT_EQ(controller->Count(), 1u);
    EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Warning, "already registered"));
    // The registry switches the lamp by name; the lamp's state schedules the victim and leaves.
    Machine("Level")->SendEvent("GO");
    EXPECT_EQ(Machine("Lamp")->ActiveStateName(), "Dark");
    EXPECT_EQ(Machine("Door")->ActiveStateName(), "Freeze");
    Seconds(1.4f);
    EXPECT_NE(h.Find("Victim"), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(h.Find("Victim"), nullptr);
    // A destroyed machine is never switched, and a destroyed controller reads as none.
    rt::Destroy(h.Find("Lamp"));
    Frames(1);
    controller->ChangeFSMState(nullptr, "Lit");
    EXPECT_EQ(controller->Count(), 0u);
    rt::Destroy(h.Find("Level"));
    Frames(1);
    EXPECT_EQ(BVFsmController::SP(), nullptr);
}

TEST_F(ActionsTest, AClickStateWithAFinishedTransitionIsNeverClickable) {
    ASSERT_TRUE(h.LoadScene("Input")) << h.Log().Dump();
    Frames(1);
    rt::SceneObject* button = h.Find("Button");
    EXPECT_EQ(Machine("Button")->ActiveStateName(), "S2");
    EXPECT_EQ(Handlers(button), 0u);
    EXPECT_FALSE(GVEventTriggerListener::Get(button)->RaycasetValid);
    // Loading said so.
    EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Warning, "Button: Fsm.states.S1: BVClickEvent waits only while its state is active"))
        << h.Log().Dump();
}

TEST_F(ActionsTest, EachEntryOfAClickStateAttachesOneHandlerAndLeavingRemovesIt) {
    ASSERT_TRUE(h.LoadScene("Input")) << h.Log().Dump();
    Frames(1);
    rt::SceneObject* knob = h.Find("Knob");
    for (int round = 1; round <= 2; ++round) {
        Machine("Knob")->SendEvent("ARM");
        EXPECT_EQ(Handlers(knob), 1u);
        EXPECT_TRUE(GVEventTriggerListener::Get(knob)->RaycasetValid);
        Tap(knob);
        EXPECT_EQ(Var("Knob", "n"), round);  // one tap, one event
        EXPECT_EQ(Handlers(knob), 0u);
        EXPECT_FALSE(GVEventTriggerListener::Get(knob)->RaycasetValid);
        Tap(knob);  // the state was left: nothing is sent
        EXPECT_EQ(Var("Knob", "n"), round);
    }
    // Hidden while armed, shown again: the handler went with the state and the machine starts over.
    Machine("Knob")->SendEvent("ARM");
    knob->SetActive(false);
    EXPECT_EQ(Handlers(knob), 0u);
    knob->SetActive(true);
    Machine("Knob")->SendEvent("ARM");
    EXPECT_EQ(Handlers(knob), 1u);
    Tap(knob);
    EXPECT_EQ(Var("Knob", "n"), 3);
}

TEST_F(ActionsTest, ALoopedSoundPlaysOncePerObjectAndStopOnExitStopsIt) {
    rt::Audio::Reset();
    rt::Audio::Install();
    rt::SceneObject* root = rt::SceneObject::Create("AudioRoot");
    rt::KeepAcrossScenes(root);
    GVAudioManager audio(root);
    GVAudioManager::SetSP(&audio);
    ASSERT_TRUE(h.LoadScene("Input")) << h.Log().Dump();
    Frames(1);
    auto clip = rt::Resources::Load<rt::AudioClip>("Sounds/beep");
    auto voices = [&] {
        int n = 0;
        for (const auto& v : static_cast<rt::SimulatedAudioBackend&>(rt::Audio::Backend()).Voices()) n += v.clip == clip;
        return n;
    };
    // Two looped plays of one clip on one object: it plays once.
    EXPECT_EQ(Machine("Radio")->ActiveStateName(), "S2");
    EXPECT_EQ(voices(), 1);
    // Leaving the stopOnExit state stops it; the next state starts it again.
    Machine("Radio")->SendEvent("STOP");
    EXPECT_EQ(voices(), 1);
    EXPECT_EQ(Machine("Radio")->ActiveStateName(), "S3");
    // A stop through the manager leaves the object's loop list as it was, so the looped play
    // that follows on the same object is refused as already playing.
    Machine("Radio")->SendEvent("MUTE");
    EXPECT_EQ(voices(), 0);
    EXPECT_EQ(root->GetComponent<BVAudioCtrl>(), nullptr);
    EXPECT_EQ(h.Find("Radio")->GetComponent<BVAudioCtrl>()->Loops().size(), 1u);
    GVAudioManager::SetSP(nullptr);
}

}  // namespace
