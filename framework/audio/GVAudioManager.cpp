/*
 * Plays music on one reused GVBaseAudio and each sound on a new one. A play call finds the clip,
 * then Start() puts the sound at the head of m_lists and, when it loops, enters it in m_soundDic
 * under its name. Stopping a loop silences and marks it and drops its name; Update() later unlinks
 * and deletes it. m_lists owns the sounds while m_soundDic only points at them, so a sound must
 * leave the map, or have its entry set to null, before it is deleted.
 */
#include "framework/audio/GVAudioManager.h"

#include "runtime/audio/AudioClip.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"

#include <algorithm>

GVAudioManager::GVAudioManager(rt::SceneObject* audioRoot) : m_audioRoot(audioRoot) { m_soundDic.reserve(16); }

GVAudioManager::~GVAudioManager() {
    // Another manager may have been published since; its pointer is left alone.
    if (s_SP == this) s_SP = nullptr;
    while (GVBaseAudio* a = m_lists) {
        // Read before the delete, because the sound's destructor clears its links.
        m_lists = a->Next;
        delete a;
    }
}

rt::SceneObject* GVAudioManager::AudioRoot() const { return m_audioRoot.Get(); }

std::string_view GVAudioManager::SoundName(std::string_view file) {
    const auto slash = file.rfind('/');
    // "Sounds/chime" has its slash at 6, so the name starts at 7: "chime".
    return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

std::shared_ptr<rt::AudioClip> GVAudioManager::LoadClip(std::string_view file) {
    auto clip = rt::Resources::Load<rt::AudioClip>(file);
    // emplace reports true only for a path not yet in the set, which limits the warning to the
    // first failure.
    if (!clip && m_warned.emplace(file).second)
        rt::Log::Warningf("GVAudioManager: \"{}\" names no sound resource; nothing plays", file);
    return clip;
}

// ---------------------------------------------------------------- music

void GVAudioManager::PlayMusic(std::string_view file) {
    if (file.empty()) return;
    if (m_music && m_music->File() == file) return;
    auto clip = LoadClip(file);
    if (!clip) return;
    if (!m_music) m_music = std::make_unique<GVBaseAudio>();
    if (!m_music->Create(AudioRoot(), file, clip, true, true)) return;  // no audio root (yet)
    m_music->SetVolume(float(m_musicVolume) * 0.01f);
    m_music->Play();
}

void GVAudioManager::StopMusic(std::string_view file) {
    if (file.empty() || !m_music || m_music->File() == file) return;
    m_music->Stop();
}

// ---------------------------------------------------------------- sounds

void GVAudioManager::PlaySound(std::string_view file, bool loop) {
    if (file.empty()) return;
    const std::string_view name = SoundName(file);
    // A loop starts even at volume 0, since SetSoundVolume() can raise it later. A one-shot would
    // keep its starting volume and stay silent to its end, so it is skipped.
    if (loop ? IsRegistered(name) : m_soundVolume == 0) return;
    if (auto clip = LoadClip(file)) Start(file, clip, name, loop);
}

void GVAudioManager::PlaySound(const std::shared_ptr<rt::AudioClip>& clip, bool loop) {
    if (!clip) return;
    if (loop ? IsRegistered(clip->Name()) : m_soundVolume == 0) return;
    Start({}, clip, clip->Name(), loop);
}

void GVAudioManager::Start(std::string_view file, const std::shared_ptr<rt::AudioClip>& clip, std::string_view name, bool loop) {
    auto audio = std::make_unique<GVBaseAudio>();
    // On failure the unique_ptr frees the sound, and neither the map nor the list has seen it.
    if (!audio->Create(AudioRoot(), file, clip, loop, false)) return;
    // The volume first: a voice started at full volume could be heard for a moment.
    audio->SetVolume(float(m_soundVolume) * 0.01f);
    audio->Play();
    GVBaseAudio* a = audio.release();
    if (loop) m_soundDic.emplace(std::string(name), a);
    a->Next = m_lists;
    if (m_lists) m_lists->Prev = a;
    m_lists = a;
}

void GVAudioManager::Stop(std::string_view name) {
    auto it = m_soundDic.find(std::string(name));
    if (it == m_soundDic.end()) return;
    // Null when the loop ended by itself and was released; the name is still removed below, so it
    // can play again.
    if (GVBaseAudio* a = it->second) {
        a->Stop();
        a->SetIsDelete(true);
    }
    m_soundDic.erase(it);
}

void GVAudioManager::StopSound(std::string_view file) {
    if (!file.empty()) Stop(SoundName(file));
}

void GVAudioManager::StopSound(const std::shared_ptr<rt::AudioClip>& clip) {
    if (clip) Stop(clip->Name());
}

void GVAudioManager::StopAllSound() {
    for (auto& [name, a] : m_soundDic) {
        if (!a) continue;
        a->Stop();
        a->SetIsDelete(true);
    }
    m_soundDic.clear();
}

// ---------------------------------------------------------------- volumes

void GVAudioManager::SetMusicVolume(int value) {
    value = std::clamp(value, 0, 100);
    if (value == m_musicVolume) return;
    m_musicVolume = value;
    if (m_music) m_music->SetVolume(float(value) * 0.01f);
}

void GVAudioManager::SetSoundVolume(int value) {
    value = std::clamp(value, 0, 100);
    if (value == m_soundVolume) return;
    m_soundVolume = value;
    for (auto& [name, a] : m_soundDic)
        if (a) a->SetVolume(float(value) * 0.01f);
}

// ---------------------------------------------------------------- per frame

void GVAudioManager::Unlink(GVBaseAudio* a) {
    // Without a predecessor the sound is the head, so m_lists itself must move on.
    if (a->Prev)
        a->Prev->Next = a->Next;
    else
        m_lists = a->Next;
    if (a->Next) a->Next->Prev = a->Prev;
}

// The map entry is set to null only if it points at the deleted sound. When a loop is stopped and
// started again before this pass, the name already belongs to the new sound and must keep it.
void GVAudioManager::Update() {
    for (GVBaseAudio* a = m_lists; a;) {
        GVBaseAudio* next = a->Next;
        if (a->IsDelete()) {
            // Must come before the delete: the destructor clears the sound's own links but does
            // not mend those of its neighbours.
            Unlink(a);
            // A looping sound that ended by itself keeps its name registered (as released).
            if (auto it = m_soundDic.find(a->Name()); it != m_soundDic.end() && it->second == a) it->second = nullptr;
            delete a;
        }
        a = next;
    }
}
