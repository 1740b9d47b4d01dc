#pragma once
// One playing music track or sound of GVAudioManager: an audio source on the manager's audio
// root, the clip it plays, and its links in the manager's list of sounds.

#include "runtime/core/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace rt

class GVBaseAudio {
public:
    GVBaseAudio* Next = nullptr;
    GVBaseAudio* Prev = nullptr;

    ~GVBaseAudio();

    const std::string& File() const { return m_file; }
    const std::string& Name() const { return m_name; }
    // The source's volume, 0 to 1 (0 without a source); writing does nothing without one.
    float Volume() const;
    void SetVolume(float volume);
    // True when a looping sound was stopped (marked), or when its source no longer plays.
    bool IsDelete() const;
    void SetIsDelete(bool value) { m_isDelete = value; }

    // (Re)creates the audio from a resource path or a clip on its source, adding the source to
    // `root` the first time. False (nothing changes) without a root or a clip; a missing
    // resource is the caller's to report.
    bool Create(rt::SceneObject* root, std::string_view file, const std::shared_ptr<rt::AudioClip>& clip, bool loop, bool stream);
    void Play();
    void Stop();
    // Stops the source and destroys it; the audio holds nothing afterwards.
    void Release();

private:
    rt::Ref<rt::AudioSource> m_AudioSource;
    std::shared_ptr<rt::AudioClip> m_asset;  // the clip it loaded itself (none when handed one)
    std::string m_file;                      // "" when a clip was handed in
    std::string m_name;
    bool m_isDelete = false;
};
