#pragma once
// Where sound goes. One backend is current for the run (rt::Audio): the simulated one unless the
// front end opened a device. Main thread only.

#include <cstdint>
#include <memory>

namespace rt {

class AudioClip;

// A playing clip; 0 is no voice. Ids are never reused within a run.
using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // Starts the clip at the volume (0 to 1); streamed clips (music) are read from their file as
    // they play. 0 when it cannot play.
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool stream) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // False once the voice ended, was stopped or was taken over.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once per frame with the frame's real (unscaled) duration.
    virtual void Advance(float dt) { (void)dt; }
    // Holds every voice where it is (a full-screen advert over the game) and lets them go on.
    virtual void SetPaused(bool paused) { m_paused = paused; }
    bool Paused() const { return m_paused; }

private:
    bool m_paused = false;
};

// Nothing is heard: a clip plays for its length of engine time, looping ones until stopped. The
// default of tests and headless runs; deterministic.
class SimulatedAudioBackend;

// The current backend.
class Audio {
public:
    // Never null: the simulated backend until another is set.
    static AudioBackend& Backend();
    // Replaces the current backend (null: a new simulated one). Voices of the old one end.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Advances the backend at the start of every frame. Called at start-up; again replaces it.
    static void Install();
    // Back to a fresh simulated backend (the run state's reset; tests).
    static void Reset();
};

}  // namespace rt
