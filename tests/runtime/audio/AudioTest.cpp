/*
 * Tests audio at three levels: clips read from files or bytes, AudioSource components driven by
 * engine frames, and the SDL_mixer backend called directly. Each test starts from a freshly reset
 * and installed rt::Audio, with a harness pointed at this folder's own content. The source tests
 * step the harness to move time on, then look at the source or at the simulated backend's list of
 * voices; the mixer test holds its own backend and bypasses rt::Audio.
 */
#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/MixerAudioBackend.h"
#include "runtime/audio/SimulatedAudioBackend.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/SceneObject.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::RegisterAudioTypes();
        rt::Audio::Reset();
        rt::Audio::Install();
    }
    void TearDown() override { rt::Audio::Reset(); }
    // The cast is unchecked: it holds only while the backend in rt::Audio is the simulated one, so
    // a test must not swap in another and then call this.
    static rt::SimulatedAudioBackend& Sim() { return static_cast<rt::SimulatedAudioBackend&>(rt::Audio::Backend()); }

    rt::test::Harness m_harness{rt::test::Harness::SourcePath("tests/runtime/audio/content")};
};

TEST_F(AudioTest, ClipsLoadFromWavAndOggWithTheirNameAndLength) {
    const struct {
        const char* path;
        const char* name;
        double length;
        rt::AudioClip::Format format;
    } cases[] = {
        {"Sounds/beep", "beep", 0.25, rt::AudioClip::Format::Wav},
        {"Sounds/tone", "tone", 0.5, rt::AudioClip::Format::Ogg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = rt::Resources::Load<rt::AudioClip>(c.path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_NEAR(clip->Length(), c.length, 1e-3);
        EXPECT_EQ(clip->FileFormat(), c.format);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), 8000);
        EXPECT_EQ(rt::Resources::Load<rt::AudioClip>(c.path), clip);  // one clip, shared
    }
    EXPECT_TRUE(m_harness.Log().Errors().empty()) << m_harness.Log().Dump();
}

TEST_F(AudioTest, AbsentClipsAreQuietAndDamagedOnesAreReported) {
    EXPECT_FALSE(rt::Resources::Load<rt::AudioClip>("Sounds/none"));
    // The log must still be empty here, so that the single error counted below belongs to the
    // broken clip alone.
    EXPECT_TRUE(m_harness.Log().Errors().empty());
    EXPECT_FALSE(rt::Resources::Load<rt::AudioClip>("Sounds/broken"));
    EXPECT_EQ(m_harness.Log().Errors().size(), 1u);

    std::string error;
    // A bare Ogg tag, 40 bytes with neither tag, and a WAV header that stops after "fmt ". The
    // length 16 is given because the text holds zero bytes, and read as a C string it would end
    // after five characters.
    for (std::string bytes : {std::string("OggS"), std::string(40, 'x'), std::string("RIFF\x04\0\0\0WAVEfmt ", 16)})
        EXPECT_FALSE(rt::AudioClip::FromBytes(bytes, "x", {}, error)) << bytes;
}

TEST_F(AudioTest, TheContentValidatorReadsEverySoundFile) {
    std::vector<std::string> errors;
    EXPECT_FALSE(rt::Content::Validate(rt::test::Harness::SourcePath("tests/runtime/audio/content"), errors));
    // Exactly one error also shows that the good files pass. Stopping here on another count keeps
    // errors[0] from reading an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.wav"), std::string::npos) << errors[0];
}

TEST_F(AudioTest, AOneShotSourcePlaysForItsClipsLengthOfEngineTime) {
    auto* source = rt::SceneObject::Create("Speaker")->AddComponent<rt::AudioSource>();
    source->SetClip(rt::AudioClip::Silent("pop", 0.5));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // At 60 frames a second the 0.5 s clip lasts 30 frames: after 29 (about 0.483 s) it still
    // plays, and the thirtieth ends it.
    m_harness.Step(29);  // 29/60 s
    EXPECT_TRUE(source->IsPlaying());
    m_harness.Step(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ALoopingSourcePlaysUntilStoppedDisabledOrGiven) {
    auto* source = rt::SceneObject::Create("Speaker")->AddComponent<rt::AudioSource>();
    source->SetClip(rt::AudioClip::Silent("hum", 0.1));
    source->SetLoop(true);
    source->SetVolume(3.f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.f);
    source->Play();
    // One second is ten lengths of the 0.1 s clip, so only looping can keep it playing.
    m_harness.Step(60);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->Play();  // a restart, not a second voice
    EXPECT_EQ(Sim().Voices().size(), 1u);
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Sim().Voices()[0].volume, 0.25f);
    source->SetEnabled(false);
    EXPECT_TRUE(Sim().Voices().empty());
    source->Play();  // a disabled source plays nothing
    EXPECT_FALSE(source->IsPlaying());

    source->SetEnabled(true);
    source->Play();
    rt::Destroy(source->Owner());
    m_harness.Step();
    EXPECT_TRUE(Sim().Voices().empty());
}

TEST_F(AudioTest, ASceneSourceWithItsFieldsPlaysOnCreation) {
    ASSERT_TRUE(m_harness.LoadScene("Room")) << m_harness.Log().Dump();
    auto* source = m_harness.Find("Fan")->GetComponent<rt::AudioSource>();
    ASSERT_NE(source, nullptr);
    // Nothing here calls Play: loading the scene must start the sound by itself, with the volume
    // and loop checked below already in place.
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(Sim().Voices().size(), 1u);
    EXPECT_EQ(Sim().Voices()[0].clip->Name(), "tone");
    EXPECT_FLOAT_EQ(Sim().Voices()[0].volume, 0.5f);
    EXPECT_TRUE(Sim().Voices()[0].loop);
}

// The device backend under SDL's dummy driver: nothing is heard, but SDL_mixer decodes and plays.
TEST_F(AudioTest, TheMixerBackendPlaysSoundsAndOneMusicTrack) {
    // SDL reads this variable when its audio starts, so it must be set before the backend opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = rt::OpenMixerAudioBackend(error);
    if (!mixer) GTEST_SKIP() << "no SDL_mixer device: " << error;
    auto beep = rt::Resources::Load<rt::AudioClip>("Sounds/beep");
    auto tone = rt::Resources::Load<rt::AudioClip>("Sounds/tone");
    ASSERT_TRUE(beep && tone);
    // Two voices of one clip get ids of their own, so stopping a leaves b playing. Id 0 means
    // nothing was started.
    const rt::VoiceId a = mixer->Play(beep, true, 0.5f, false);
    const rt::VoiceId b = mixer->Play(beep, true, 1.f, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(mixer->IsPlaying(a) && mixer->IsPlaying(b));
    mixer->Stop(a);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));

    const rt::VoiceId m1 = mixer->Play(tone, true, 1.f, true);
    ASSERT_NE(m1, 0u);
    EXPECT_TRUE(mixer->IsPlaying(m1));
    const rt::VoiceId m2 = mixer->Play(tone, true, 1.f, true);
    EXPECT_FALSE(mixer->IsPlaying(m1));  // one music track at a time
    EXPECT_TRUE(mixer->IsPlaying(m2));
    mixer->SetVolume(m2, 0.f);
    mixer->Stop(m2);
    EXPECT_FALSE(mixer->IsPlaying(m2));
    // A clip made by Silent gets no voice on the mixer, which answers with id 0.
    EXPECT_EQ(mixer->Play(rt::AudioClip::Silent("no file", 1), false, 1, false), 0u);
}

}  // namespace
