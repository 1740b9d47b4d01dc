#include "framework/audio/GVAudioManager.h"

#include "runtime/core/SceneObject.h"

GVAudioManager::GVAudioManager(rt::SceneObject* audioRoot) : m_audioRoot(audioRoot) {}

rt::SceneObject* GVAudioManager::AudioRoot() const { return m_audioRoot.Get(); }

void GVAudioManager::Update() {
    // No sounds are played yet, so there is nothing to release.
}
