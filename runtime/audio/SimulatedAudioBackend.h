#pragma once
// The silent backend: each voice counts down its clip's length in engine time (unscaled), so a
// one-shot clip "plays" for exactly as long as it would be heard; looping voices play until
// stopped. What it plays can be inspected, which is what tests use.

#include "runtime/audio/AudioBackend.h"

#include <memory>
#include <vector>

namespace rt {

class SimulatedAudioBackend : public AudioBackend {
public:
    struct Voice {
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        bool loop;
        bool stream;
        float volume;
        double remaining;  // seconds left (one-shot voices)
    };

    SimulatedAudioBackend() { m_voices.reserve(64); }

    const char* Name() const override { return "simulated"; }
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool stream) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override { return Find(voice) != nullptr; }
    void Advance(float dt) override;

    // The voices playing now, oldest first.
    const std::vector<Voice>& Voices() const { return m_voices; }
    const Voice* Find(VoiceId voice) const;
    // Voices started so far (tests count plays with it).
    std::uint64_t StartedCount() const { return m_next - 1; }

private:
    std::vector<Voice> m_voices;
    VoiceId m_next = 1;
};

}  // namespace rt
