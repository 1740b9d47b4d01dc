#pragma once
// Music and sounds by resource path ("BGM/vdmbgm", "Sounds/chime") or by clip.
//
// One music track, re-using one audio source for every track; any number of sounds, each on an
// audio source of its own on the audio root (the director's object that survives scene loads),
// released by Update() once they no longer play. Looping sounds are registered by name (the part
// of the path after its last "/", or the clip's name) so they can be stopped, and play at most
// once per name; one-shot sounds run to their end. Volumes are integers 0 to 100.
//
// A path that names no sound resource logs one warning (once per path) and plays nothing.
// Created by the director at start-up and published as SP(). Main thread only.

#include "framework/audio/GVBaseAudio.h"
#include "runtime/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace rt {
class AudioClip;
class SceneObject;
}  // namespace rt

class GVAudioManager {
public:
    explicit GVAudioManager(rt::SceneObject* audioRoot);
    ~GVAudioManager();
    GVAudioManager(const GVAudioManager&) = delete;
    GVAudioManager& operator=(const GVAudioManager&) = delete;

    static GVAudioManager* SP() { return s_SP; }
    static void SetSP(GVAudioManager* manager) { s_SP = manager; }

    // Null once the root has been torn down.
    rt::SceneObject* AudioRoot() const;

    // Plays the music at the path, looping. The path already loaded leaves the music as it is,
    // even when it was stopped.
    void PlayMusic(std::string_view file);
    // Stops the music unless it was loaded from `file`.
    void StopMusic(std::string_view file);

    void PlaySound(std::string_view file, bool loop);
    void PlaySound(const std::shared_ptr<rt::AudioClip>& clip, bool loop);
    // Stops a looping sound and unregisters its name.
    void StopSound(std::string_view file);
    void StopSound(const std::shared_ptr<rt::AudioClip>& clip);
    // Stops every looping sound; one-shot sounds play on.
    void StopAllSound();

    int MusicVolume() const { return m_musicVolume; }
    void SetMusicVolume(int value);
    int SoundVolume() const { return m_soundVolume; }
    // Applies to the looping sounds; one-shot sounds keep the volume they started with.
    void SetSoundVolume(int value);

    // Releases finished sounds; the director calls it once per frame after the scheduler.
    void Update();

    // Read-only views (diagnostics and tests).
    const GVBaseAudio* Music() const { return m_music.get(); }
    const GVBaseAudio* Sounds() const { return m_lists; }
    bool IsRegistered(std::string_view name) const { return m_soundDic.count(std::string(name)) != 0; }

    // The name a path plays under: the part after its last "/", or the whole path.
    static std::string_view SoundName(std::string_view file);

private:
    std::shared_ptr<rt::AudioClip> LoadClip(std::string_view file);
    void Start(std::string_view file, const std::shared_ptr<rt::AudioClip>& clip, std::string_view name, bool loop);
    void Stop(std::string_view name);
    void Unlink(GVBaseAudio* audio);

    static inline GVAudioManager* s_SP = nullptr;

    std::unique_ptr<GVBaseAudio> m_music;
    // Looping sounds by name; a looping sound that stopped by itself is released but keeps its
    // name here (as null) until StopSound or StopAllSound.
    std::unordered_map<std::string, GVBaseAudio*> m_soundDic;
    rt::Ref<rt::SceneObject> m_audioRoot;
    int m_musicVolume = 100;
    int m_soundVolume = 100;
    GVBaseAudio* m_lists = nullptr;  // every sound, newest first; owned
    std::unordered_set<std::string> m_warned;
};
