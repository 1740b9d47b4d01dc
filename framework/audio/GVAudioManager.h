#pragma once
// Music and sounds by resource name. Created by the director at start-up with its persistent
// root object as the audio root and published as SP(). Playback arrives with the sound work;
// for now the manager holds the root and the two volumes and releases nothing.

#include "runtime/core/Object.h"

namespace rt {
class SceneObject;
}

class GVAudioManager {
public:
    explicit GVAudioManager(rt::SceneObject* audioRoot);

    static GVAudioManager* SP() { return s_SP; }
    static void SetSP(GVAudioManager* manager) { s_SP = manager; }

    // Null once the root has been torn down.
    rt::SceneObject* AudioRoot() const;
    int MusicVolume() const { return m_musicVolume; }
    void SetMusicVolume(int v) { m_musicVolume = v < 0 ? 0 : v > 100 ? 100 : v; }
    int SoundVolume() const { return m_soundVolume; }
    void SetSoundVolume(int v) { m_soundVolume = v < 0 ? 0 : v > 100 ? 100 : v; }

    // Releases finished sounds; the director calls it once per frame after the scheduler.
    void Update();

private:
    static inline GVAudioManager* s_SP = nullptr;
    rt::Ref<rt::SceneObject> m_audioRoot;
    int m_musicVolume = 100;
    int m_soundVolume = 100;
};
