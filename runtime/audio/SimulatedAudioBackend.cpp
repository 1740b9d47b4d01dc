/*
 * Holds the sounding voices in one list, and being in that list is all that "playing" means. Play
 * appends, Stop removes, and Advance ages the one-shot voices and drops those that have run out.
 */
#include "runtime/audio/SimulatedAudioBackend.h"

#include "runtime/audio/AudioClip.h"

#include <algorithm>

namespace rt {

VoiceId SimulatedAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool stream) {
    if (!clip) return 0;
    const VoiceId id = m_next++;
    m_voices.push_back(Voice{id, clip, loop, stream, std::clamp(volume, 0.f, 1.f), clip->Length()});
    return id;
}

const SimulatedAudioBackend::Voice* SimulatedAudioBackend::Find(VoiceId voice) const {
    for (const Voice& v : m_voices)
        if (v.id == voice) return &v;
    return nullptr;
}

void SimulatedAudioBackend::Stop(VoiceId voice) {
    // Order is kept: Voices() lists the oldest first.
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void SimulatedAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : m_voices)
        if (v.id == voice) v.volume = std::clamp(volume, 0.f, 1.f);
}

void SimulatedAudioBackend::Advance(float dt) {
    for (Voice& v : m_voices)
        if (!v.loop) v.remaining -= dt;
    // The small tolerance ends a voice whose remainder is only rounding residue from the repeated
    // subtraction, instead of keeping it one more step.
    std::erase_if(m_voices, [](const Voice& v) { return !v.loop && v.remaining <= 1e-9; });
}

}  // namespace rt
