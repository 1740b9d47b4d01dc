// The audio manager over the simulated backend, with the sound fixtures of the runtime's audio
// tests ("Sounds/beep" 0.25 s, "Sounds/tone" 0.5 s).

#include "framework/audio/GVAudioManager.h"
#include "framework/audio/GVAudioSource.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/SimulatedAudioBackend.h"
#include "runtime/content/Resources.h"
#include "runtime/core/SceneObject.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

// Drives the audio manager against a simulated backend and checks what is left after each call.
// VoicesOf reads what the backend is playing, SoundCount walks the manager's own list, and Sources
// counts the source components on the root object, so a test can tell a silenced sound from a
// released one. The manager is built on the root only after the types are registered and the
// backend is installed. Tests that expect a sound to be released must run Frame first, because
// stopping a voice alone does not show that its entry is gone.
class GVAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::RegisterAudioTypes();
        GVRegisterAudioTypes();
        rt::Audio::Reset();
        rt::Audio::Install();
        m_root = rt::SceneObject::Create("GVDirectorGo");
        rt::KeepAcrossScenes(m_root);
        m_audio = std::make_unique<GVAudioManager>(m_root);
        // The static pointer gets only the raw address; the fixture's unique_ptr stays the owner.
        GVAudioManager::SetSP(m_audio.get());
    }
    void TearDown() override {
        // The manager goes first, while the backend that its sounds play on is still installed.
        m_audio.reset();
        rt::Audio::Reset();
    }
    static rt::SimulatedAudioBackend& Sim() { return static_cast<rt::SimulatedAudioBackend&>(rt::Audio::Backend()); }
    // One frame as the director runs it: the frame, then the manager's release of finished sounds.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            m_harness.Step();
            m_audio->Update();
        }
    }
    int SoundCount() const {
        int n = 0;
        for (const GVBaseAudio* a = m_audio->Sounds(); a; a = a->Next) ++n;
        return n;
    }
    std::size_t Sources() const { return m_root->GetComponents<rt::AudioSource>().size(); }
    // Counts by clip name, which is the last part of the path: "Sounds/beep" is found as "beep".
    static int VoicesOf(std::string_view name) {
        int n = 0;
        for (const auto& v : Sim().Voices()) n += v.clip->Name() == name;
        return n;
    }

    rt::test::Harness m_harness{rt::test::Harness::SourcePath("tests/runtime/audio/content")};
    rt::SceneObject* m_root = nullptr;
    std::unique_ptr<GVAudioManager> m_audio;
};

TEST_F(GVAudioManagerTest, MusicIsNotRestartedByItsOwnPath) {
    m_audio->PlayMusic("Sounds/tone");
    ASSERT_NE(m_audio->Music(), nullptr);
    EXPECT_EQ(VoicesOf("tone"), 1);
    EXPECT_TRUE(Sim().Voices()[0].loop && Sim().Voices()[0].stream);
    // A stopped and restarted track would still show one voice, so only the number of starts can
    // prove that the second PlayMusic did nothing.
    const auto started = Sim().StartedCount();
    m_audio->PlayMusic("Sounds/tone");
    EXPECT_EQ(Sim().StartedCount(), started);

    // StopMusic with the music's own path leaves it playing; another path stops it.
    m_audio->StopMusic("Sounds/tone");
    EXPECT_EQ(VoicesOf("tone"), 1);
    m_audio->StopMusic("BGM/BGM1");
    EXPECT_EQ(VoicesOf("tone"), 0);
    // The path of the stopped music does not start it again; another track does, on the same source.
    m_audio->PlayMusic("Sounds/tone");
    EXPECT_EQ(VoicesOf("tone"), 0);
    m_audio->PlayMusic("Sounds/beep");
    EXPECT_EQ(VoicesOf("beep"), 1);
    EXPECT_EQ(m_audio->Music()->File(), "Sounds/beep");
    EXPECT_EQ(Sources(), 1u);
    // Sixty frames are one second, four times the length of the 0.25 s clip.
    Frame(60);
    EXPECT_EQ(VoicesOf("beep"), 1);  // music loops and is never released
    // A request with an empty path leaves the current track in place.
    m_audio->PlayMusic("");
    EXPECT_EQ(m_audio->Music()->File(), "Sounds/beep");
}

TEST_F(GVAudioManagerTest, OneShotSoundsRunToTheirEndAndAreReleased) {
    m_audio->PlaySound("Sounds/beep", false);
    m_audio->PlaySound("Sounds/beep", false);
    EXPECT_EQ(VoicesOf("beep"), 2);
    EXPECT_EQ(SoundCount(), 2);
    EXPECT_EQ(Sources(), 2u);
    Frame(14);  // 0.233 s
    EXPECT_EQ(SoundCount(), 2);
    // Sixteen frames are 0.267 s, past the 0.25 s of the clip, so both sounds have ended and been
    // released.
    Frame(2);
    EXPECT_EQ(SoundCount(), 0);
    EXPECT_EQ(Sources(), 0u);  // each source goes with its sound
    EXPECT_FALSE(m_audio->IsRegistered("beep"));
}

TEST_F(GVAudioManagerTest, ALoopingSoundPlaysOncePerNameUntilStopped) {
    m_audio->PlaySound("Sounds/beep", true);
    m_audio->PlaySound("Sounds/beep", true);
    // Loops are keyed by the name after the last slash, so the folder makes no difference and no
    // second voice starts.
    m_audio->PlaySound("Elsewhere/beep", true);  // the same name
    EXPECT_EQ(VoicesOf("beep"), 1);
    EXPECT_TRUE(m_audio->IsRegistered("beep"));
    Frame(60);
    EXPECT_EQ(VoicesOf("beep"), 1);

    m_audio->StopSound("beep");  // the bare name stops it too
    EXPECT_EQ(VoicesOf("beep"), 0);
    // The voice ends inside StopSound; the list is checked after a frame, when Update has released
    // the stopped entry.
    Frame();
    EXPECT_EQ(SoundCount(), 0);
    m_audio->PlaySound("Sounds/beep", true);
    EXPECT_EQ(VoicesOf("beep"), 1);
}

TEST_F(GVAudioManagerTest, StopAllSoundStopsTheLoopsAndLetsOneShotsPlayOn) {
    m_audio->PlaySound("Sounds/beep", true);
    m_audio->PlaySound("Sounds/tone", false);
    m_audio->StopAllSound();
    EXPECT_EQ(VoicesOf("beep"), 0);
    EXPECT_EQ(VoicesOf("tone"), 1);
    EXPECT_FALSE(m_audio->IsRegistered("beep"));
    // After this frame the stopped loop has been released, while the 0.5 s tone is still running
    // and remains the one entry.
    Frame();
    EXPECT_EQ(SoundCount(), 1);
}

TEST_F(GVAudioManagerTest, VolumeZeroSkipsOneShotsButStartsLoopsSilently) {
    // At volume zero a one-shot gets neither an entry nor a source. A loop must still start, since
    // it may be made audible later.
    m_audio->SetSoundVolume(0);
    m_audio->PlaySound("Sounds/tone", false);
    EXPECT_EQ(SoundCount(), 0);
    EXPECT_EQ(Sources(), 0u);
    m_audio->PlaySound("Sounds/beep", true);
    ASSERT_EQ(VoicesOf("beep"), 1);
    EXPECT_FLOAT_EQ(Sim().Voices()[0].volume, 0.f);

    // Raising the volume reaches the loops; a one-shot keeps the volume it started with.
    m_audio->SetSoundVolume(40);
    m_audio->PlaySound("Sounds/tone", false);
    m_audio->SetSoundVolume(80);
    // Volumes are set in percent and reach the voices as fractions: the loop follows to 80, or
    // 0.8, and the tone stays at 40, or 0.4.
    for (const auto& v : Sim().Voices()) EXPECT_FLOAT_EQ(v.volume, v.loop ? 0.8f : 0.4f) << v.clip->Name();

    m_audio->PlayMusic("Sounds/tone");
    m_audio->SetMusicVolume(30);
    EXPECT_FLOAT_EQ(m_audio->Music()->Volume(), 0.3f);
    // Values above the range are clamped, so 250 reads back as 100.
    m_audio->SetMusicVolume(250);
    EXPECT_EQ(m_audio->MusicVolume(), 100);
}

TEST_F(GVAudioManagerTest, ALoopThatStopsByItselfIsReleasedButKeepsItsName) {
    m_audio->PlaySound("Sounds/beep", true);
    // Stopping the voice at the backend goes round the manager, which therefore never takes the
    // name off its register.
    Sim().Stop(Sim().Voices().back().id);  // the device dropped it
    Frame();
    EXPECT_EQ(SoundCount(), 0);
    EXPECT_TRUE(m_audio->IsRegistered("beep"));
    m_audio->PlaySound("Sounds/beep", true);
    // The name still counts as playing, so the request is ignored until StopSound clears it below.
    EXPECT_EQ(VoicesOf("beep"), 0);
    m_audio->SetSoundVolume(50);  // the released entry is skipped
    m_audio->StopSound("Sounds/beep");
    m_audio->PlaySound("Sounds/beep", true);
    EXPECT_EQ(VoicesOf("beep"), 1);
}

TEST_F(GVAudioManagerTest, ANameWithoutAResourceWarnsOnceAndPlaysNothing) {
    for (int i = 0; i < 3; ++i) {
        m_audio->PlaySound("Sounds/missing", false);
        m_audio->PlaySound("Sounds/missing", true);
        m_audio->PlayMusic("BGM/missing");
    }
    // Nine requests name just two different paths. The one-shot and the loop share a path and so
    // share one warning.
    EXPECT_EQ(m_harness.Log().Warnings().size(), 2u) << m_harness.Log().Dump();
    EXPECT_TRUE(Sim().Voices().empty());
    EXPECT_EQ(SoundCount(), 0);
    EXPECT_FALSE(m_audio->IsRegistered("missing"));
    EXPECT_EQ(m_audio->Music(), nullptr);
    // Stopping a name that never started, and the frame after it, must simply pass; nothing is
    // checked afterwards.
    m_audio->StopSound("Sounds/missing");
    Frame();
}

TEST_F(GVAudioManagerTest, ClipsPlayUnderTheirOwnNameAndSceneSourcesUseTheManager) {
    auto clip = rt::AudioClip::Silent("whirr", 1.0);
    m_audio->PlaySound(clip, true);
    m_audio->PlaySound(clip, true);
    EXPECT_EQ(VoicesOf("whirr"), 1);
    m_audio->StopSound(clip);
    EXPECT_EQ(VoicesOf("whirr"), 0);
    // A null clip must be accepted and ignored.
    m_audio->PlaySound(std::shared_ptr<rt::AudioClip>(), false);

    auto* scene = rt::SceneObject::Create("Lever")->AddComponent<GVAudioSource>();
    scene->m_AudioClip = clip;
    scene->Play();
    scene->Stop();  // not looping: plays on
    EXPECT_EQ(VoicesOf("whirr"), 1);
    scene->m_Loop = true;
    scene->Play();
    // No frame has passed, so the first one-shot is still playing beside the new loop.
    EXPECT_EQ(VoicesOf("whirr"), 2);
    scene->Stop();
    // With m_Loop set, Stop ends the loop and leaves the one-shot, although both play the same
    // clip.
    EXPECT_EQ(VoicesOf("whirr"), 1);
}

}  // namespace
