/*
 * Forwards a scene component's Play and Stop to the current GVAudioManager, if there is one, and
 * registers its fields and methods by name.
 */
#include "framework/audio/GVAudioSource.h"

#include "framework/audio/GVAudioManager.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/core/Registry.h"

void GVAudioSource::Play() {
    if (GVAudioManager* audio = GVAudioManager::SP()) audio->PlaySound(m_AudioClip, m_Loop);
}

void GVAudioSource::Stop() {
    // The manager stops by clip name, so without this check a one-shot could end a loop of the
    // same name.
    if (!m_Loop) return;
    if (GVAudioManager* audio = GVAudioManager::SP()) audio->StopSound(m_AudioClip);
}

void GVAudioSource::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<GVAudioSource>("GVAudioSource")
        .Field("m_AudioClip", &GVAudioSource::m_AudioClip)
        .Field("m_Loop", &GVAudioSource::m_Loop)
        .Method("Play", &GVAudioSource::Play)
        .Method("Stop", &GVAudioSource::Stop);
}

void GVRegisterAudioTypes() { GVAudioSource::RegisterType(rt::TypeRegistry::Get()); }
