#pragma once
// Plays clips for a state machine's object through the audio manager, at once or after a delay,
// and remembers the looping clips it started: a looping clip is never started twice from the
// same object, and all of them stop when the object goes away (the component is disabled).

#include "runtime/core/Component.h"

#include <memory>
#include <vector>

namespace rt {
class AudioClip;
class TypeRegistry;
}  // namespace rt

class BVAudioCtrl : public rt::Component {
public:
    BVAudioCtrl() { m_loops.reserve(2); }

    // At once when delayTime is at most 0.00001 s, otherwise after a wait of delayTime seconds
    // (scaled time) on this component.
    void PlaySoundFSMAction(std::shared_ptr<rt::AudioClip> audioClip, float delayTime, bool loop);
    void PlaySound(const std::shared_ptr<rt::AudioClip>& audioClip);
    void PlayLoopSound(const std::shared_ptr<rt::AudioClip>& audioClip);
    // Asks the audio manager to stop the clip even when this component did not start it.
    void StopLoopSound(const std::shared_ptr<rt::AudioClip>& audioClip);

    // The looping clips started here and not stopped yet, in start order.
    const std::vector<std::shared_ptr<rt::AudioClip>>& Loops() const { return m_loops; }

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnDisable() override;

private:
    void Play(const std::shared_ptr<rt::AudioClip>& clip, bool loop);

    std::vector<std::shared_ptr<rt::AudioClip>> m_loops;
};
