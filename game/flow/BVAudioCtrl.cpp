/*
 * Every start, immediate or delayed, ends in Play, which passes the clip to the audio manager and
 * notes it in m_loops when it loops. That list blocks a second start of the same loop and tells
 * OnDisable what to stop. One-shot clips are not tracked, so they may be repeated and are not
 * stopped on disable.
 */
#include "game/flow/BVAudioCtrl.h"

#include "framework/audio/GVAudioManager.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/core/Registry.h"

#include <algorithm>

namespace {
// The clip is taken by value so that the routine shares ownership of it during the wait.
rt::Routine PlayLater(BVAudioCtrl* self, std::shared_ptr<rt::AudioClip> clip, float delay, bool loop) {
    co_await rt::WaitSeconds{delay};
    if (loop)
        self->PlayLoopSound(clip);
    else
        self->PlaySound(clip);
}
}  // namespace

void BVAudioCtrl::Play(const std::shared_ptr<rt::AudioClip>& clip, bool loop) {
    if (loop && std::find(m_loops.begin(), m_loops.end(), clip) != m_loops.end()) return;
    if (GVAudioManager* audio = GVAudioManager::SP()) audio->PlaySound(clip, loop);
    if (loop) m_loops.push_back(clip);
}

void BVAudioCtrl::PlaySoundFSMAction(std::shared_ptr<rt::AudioClip> audioClip, float delayTime, bool loop) {
    // Zero and negative delays also take this branch and play within the call, without a routine.
    if (delayTime <= 0.00001f)
        Play(audioClip, loop);
    else
        StartRoutine(PlayLater(this, std::move(audioClip), delayTime, loop), "PlaySoundFSMAction");
}

void BVAudioCtrl::PlaySound(const std::shared_ptr<rt::AudioClip>& audioClip) { Play(audioClip, false); }

void BVAudioCtrl::PlayLoopSound(const std::shared_ptr<rt::AudioClip>& audioClip) { Play(audioClip, true); }

void BVAudioCtrl::StopLoopSound(const std::shared_ptr<rt::AudioClip>& audioClip) {
    if (GVAudioManager* audio = GVAudioManager::SP()) audio->StopSound(audioClip);
    // Forgetting the clip is what allows the same loop to be started again.
    std::erase(m_loops, audioClip);
}

void BVAudioCtrl::OnDisable() {
    GVAudioManager* audio = GVAudioManager::SP();
    for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it)
        if (audio) audio->StopSound(*it);
    // Emptied so that the loops can start afresh if the component is enabled again.
    m_loops.clear();
}

void BVAudioCtrl::RegisterType(rt::TypeRegistry& registry) { registry.Register<BVAudioCtrl>("BVAudioCtrl"); }
