/*
 * Tests how a BVAudioCtrl starts, delays and stops sounds, judged by the voices left in a
 * simulated audio backend. Requests go to the control, which plays through the shared
 * GVAudioManager, and the tests then count the voices of a given clip. The audio layer, the
 * manager and its shared pointer must be set up in that order before a test uses the control.
 */
#include "framework/audio/GVAudioManager.h"
#include "game/flow/BVAudioCtrl.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/SimulatedAudioBackend.h"
#include "runtime/core/SceneObject.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

class BVAudioCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Audio::Reset();
        rt::Audio::Install();
        m_root = rt::SceneObject::Create("AudioRoot");
        m_audio = std::make_unique<GVAudioManager>(m_root);
        // The shared pointer is raw; m_audio keeps ownership, so the manager lives until TearDown.
        GVAudioManager::SetSP(m_audio.get());
        m_ctrl = rt::SceneObject::Create("Machine")->AddComponent<BVAudioCtrl>();
    }
    void TearDown() override {
        // The manager goes first, while the audio layer it was built on is still installed.
        m_audio.reset();
        rt::Audio::Reset();
    }
    static int Voices(const std::shared_ptr<rt::AudioClip>& clip) {
        int n = 0;
        // Matches by clip pointer, not by name. The cast holds only while the installed backend is
        // the simulated one.
        for (const auto& v : static_cast<rt::SimulatedAudioBackend&>(rt::Audio::Backend()).Voices()) n += v.clip == clip;
        return n;
    }

    rt::test::Harness m_harness{rt::test::Harness::SourcePath("tests/runtime/audio/content")};
    rt::SceneObject* m_root = nullptr;
    std::unique_ptr<GVAudioManager> m_audio;
    BVAudioCtrl* m_ctrl = nullptr;
    std::shared_ptr<rt::AudioClip> m_hum = rt::AudioClip::Silent("hum", 5);
    std::shared_ptr<rt::AudioClip> m_pop = rt::AudioClip::Silent("pop", 5);
};

TEST_F(BVAudioCtrlTest, ALoopStartsOnceAndAOneShotEveryTime) {
    m_ctrl->PlayLoopSound(m_hum);
    // Zero delay with the loop flag set: a repeat request for a running loop adds no second voice.
    m_ctrl->PlaySoundFSMAction(m_hum, 0, true);
    EXPECT_EQ(Voices(m_hum), 1);
    EXPECT_EQ(m_ctrl->Loops().size(), 1u);
    m_ctrl->PlaySound(m_pop);
    // No frame is stepped before the count, so so tiny a delay has to play at once.
    m_ctrl->PlaySoundFSMAction(m_pop, 0.00001f, false);
    EXPECT_EQ(Voices(m_pop), 2);
}

TEST_F(BVAudioCtrlTest, ADelayedPlayWaitsItsTime) {
    m_ctrl->PlaySoundFSMAction(m_pop, 0.5f, false);
    // 0.45 s is short of the 0.5 s delay; the next step brings the total to 0.55 s, just past it.
    m_harness.StepSeconds(0.45f);
    EXPECT_EQ(Voices(m_pop), 0);
    m_harness.StepSeconds(0.1f);
    EXPECT_EQ(Voices(m_pop), 1);
}

TEST_F(BVAudioCtrlTest, DisablingStopsItsLoopsOnly) {
    m_ctrl->PlayLoopSound(m_hum);
    m_ctrl->PlaySound(m_pop);
    m_ctrl->Owner()->SetActive(false);
    EXPECT_EQ(Voices(m_hum), 0);
    EXPECT_EQ(Voices(m_pop), 1);
    EXPECT_TRUE(m_ctrl->Loops().empty());
}

TEST_F(BVAudioCtrlTest, StoppingAClipItDidNotStartStillAsksTheManager) {
    // Started on the manager directly, so the control has no part in starting this loop.
    m_audio->PlaySound(m_hum, true);
    m_ctrl->StopLoopSound(m_hum);
    EXPECT_EQ(Voices(m_hum), 0);
    EXPECT_FALSE(m_audio->IsRegistered("hum"));
}

}  // namespace
