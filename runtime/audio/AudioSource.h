#pragma once
// Plays one clip on its object: looping or once, at a volume from 0 to 1. A streamed source
// (music) is read from its file as it plays instead of being decoded whole.
//
// The voice stops when the source is disabled or destroyed. Main thread only.

#include "runtime/audio/AudioBackend.h"
#include "runtime/core/Component.h"

#include <memory>

namespace rt {

class AudioClip;
class TypeRegistry;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return m_loop; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { m_loop = loop; }
    float Volume() const { return m_volume; }
    // Clamped to 0..1; a playing voice follows at once.
    void SetVolume(float volume);
    bool PlayOnCreate() const { return m_playOnCreate; }
    void SetPlayOnCreate(bool play) { m_playOnCreate = play; }
    bool Stream() const { return m_stream; }
    void SetStream(bool stream) { m_stream = stream; }

    // Starts the clip from its beginning (a playing voice is restarted); nothing without a clip
    // or while the source is not active and enabled.
    void Play();
    void Stop();
    bool IsPlaying() const;

    static void RegisterType(TypeRegistry& registry);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.f;
    bool m_playOnCreate = false;
    bool m_stream = false;
    VoiceId m_voice = 0;
};

// Registers the audio component types and the clip loader.
void RegisterAudioTypes();

}  // namespace rt
