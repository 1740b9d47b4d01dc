/*
 * Wraps one audio source on the root object, which Create() adds on first use and reuses for later
 * clips. The source is held by a reference that can become null, so each access checks it first; a
 * sound whose source is gone reports IsDelete() and is collected by the manager.
 */
#include "framework/audio/GVBaseAudio.h"

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/SceneObject.h"

GVBaseAudio::~GVBaseAudio() { Release(); }

float GVBaseAudio::Volume() const {
    rt::AudioSource* source = m_AudioSource.Get();
    return source ? source->Volume() : 0.f;
}

void GVBaseAudio::SetVolume(float volume) {
    if (rt::AudioSource* source = m_AudioSource.Get()) source->SetVolume(volume);
}

bool GVBaseAudio::IsDelete() const {
    rt::AudioSource* source = m_AudioSource.Get();
    if (!source) return true;
    // The mark counts only for loops; a one-shot goes when its source falls silent.
    return (source->Loop() && m_isDelete) || !source->IsPlaying();
}

bool GVBaseAudio::Create(rt::SceneObject* root, std::string_view file, const std::shared_ptr<rt::AudioClip>& clip, bool loop,
                         bool stream) {
    if (!clip) return false;
    rt::AudioSource* source = m_AudioSource.Get();
    if (!source) {
        if (!root) return false;
        source = root->AddComponent<rt::AudioSource>();
        m_AudioSource = source;
    }
    m_file = std::string(file);
    source->SetLoop(loop);
    source->SetPlayOnCreate(false);
    source->SetStream(stream);
    // Keeps the clip only when it came from a path.
    m_asset = file.empty() ? nullptr : clip;
    source->SetClip(clip);
    m_name = clip->Name();
    // A mark left from earlier use would get the new clip collected.
    m_isDelete = false;
    return true;
}

void GVBaseAudio::Play() {
    if (rt::AudioSource* source = m_AudioSource.Get()) source->Play();
}

void GVBaseAudio::Stop() {
    if (rt::AudioSource* source = m_AudioSource.Get()) source->Stop();
}

void GVBaseAudio::Release() {
    if (rt::AudioSource* source = m_AudioSource.Get()) {
        source->Stop();
        rt::Destroy(source);
    }
    m_AudioSource.Reset();
    m_asset.reset();
    Next = Prev = nullptr;
}
