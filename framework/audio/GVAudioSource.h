#pragma once
// A clip that a scene plays through the audio manager: its Play and Stop are bound to UI or
// animation events in content.

#include "runtime/core/Component.h"

#include <memory>

namespace rt {
class AudioClip;
class TypeRegistry;
}  // namespace rt

class GVAudioSource : public rt::Component {
public:
    std::shared_ptr<rt::AudioClip> m_AudioClip;
    bool m_Loop = false;

    void Play();
    // Stops the clip when it loops; a one-shot clip plays to its end.
    void Stop();

    static void RegisterType(rt::TypeRegistry& registry);
};

// Registers the framework's audio component types.
void GVRegisterAudioTypes();
