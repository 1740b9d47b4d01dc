/*
 * Connects a component to the voice it has running in the current audio backend. The source keeps
 * just the voice's id, with 0 meaning none, and each start first stops the old voice, so it never
 * holds two. Creation can start playback, while disabling and destruction end it.
 */
#include "runtime/audio/AudioSource.h"

#include "runtime/audio/AudioClip.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Registry.h"

#include <algorithm>

namespace rt {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again lets it play on without a break.
    if (clip == m_clip) return;
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.f, 1.f);
    if (m_voice) Audio::Backend().SetVolume(m_voice, m_volume);
}

void AudioSource::Play() {
    // The old voice ends even when nothing can be started afterwards.
    Stop();
    if (!m_clip || !IsActiveAndEnabled()) return;
    m_volume = std::clamp(m_volume, 0.f, 1.f);  // content may have set any number
    m_voice = Audio::Backend().Play(m_clip, m_loop, m_volume, m_stream);
}

void AudioSource::Stop() {
    if (m_voice) Audio::Backend().Stop(m_voice);
    // Forgetting the id makes a second Stop harmless, as when disabling is followed by
    // destruction.
    m_voice = 0;
}

// The id stays set after a clip ends by itself, so the backend has to be asked.
bool AudioSource::IsPlaying() const { return m_voice && Audio::Backend().IsPlaying(m_voice); }

void AudioSource::OnCreate() {
    if (m_playOnCreate) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::m_clip)
        .Field("loop", &AudioSource::m_loop)
        .Field("volume", &AudioSource::m_volume)
        .Field("playOnCreate", &AudioSource::m_playOnCreate)
        .Field("stream", &AudioSource::m_stream)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void RegisterAudioTypes() {
    AudioSource::RegisterType(TypeRegistry::Get());
    AudioClip::RegisterLoader();
    // The content validator reads every sound file's header as the loader would.
    Content::AddResourceValidator([](std::string_view path, const std::filesystem::path& file, std::vector<std::string>& errors) {
        const auto ext = file.extension();
        if (ext != ".ogg" && ext != ".wav") return;
        auto bytes = Resources::ReadFile(file);
        // This text remains when the file cannot be read; otherwise FromBytes puts in its own
        // reason.
        std::string error = "cannot be read";
        if (!bytes || !AudioClip::FromBytes(*bytes, {}, file, error))
            errors.push_back("Resources/" + std::string(path) + ext.string() + ": (sound): -: " + error);
    });
}

}  // namespace rt
