/*
 * Picks between SDL_mixer sound and silence, then installs the result through
 * rt::Audio::SetBackend. The choice is made first and carries the reason for silence, which
 * OpenAudioBackend logs. A mixer that fails to open ends with the same null backend as a
 * deliberate None.
 */
#include "app/frontend/Audio.h"

#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/MixerAudioBackend.h"
#include "runtime/core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace app {

AudioChoice ChooseAudioBackend(bool mute) {
    if (mute) return {AudioBackend::None, "muted (--mute)"};
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0))
        return {AudioBackend::None, std::string("the audio driver \"") + driver + "\" plays nothing"};
    // The subsystem is started just to count playback devices and stopped again below, so the
    // probe leaves nothing of its own running when the mixer opens the device later.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {AudioBackend::None, std::string("no sound device: ") + SDL_GetError()};
    const bool any = SDL_GetNumAudioDevices(0) != 0;  // -1 means "cannot tell", which is worth a try
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (!any) return {AudioBackend::None, "no sound output device"};
    return {AudioBackend::Mixer, {}};
}

AudioBackend OpenAudioBackend(const AudioChoice& choice) {
    if (choice.backend == AudioBackend::Mixer) {
        std::string error;
        if (auto mixer = rt::OpenMixerAudioBackend(error)) {
            rt::Audio::SetBackend(std::move(mixer));
            return AudioBackend::Mixer;
        }
        rt::Log::Infof("Sound off: the sound device cannot be opened ({})", error);
    } else {
        rt::Log::Infof("Sound off: {}", choice.reason);
    }
    rt::Audio::SetBackend(nullptr);
    return AudioBackend::None;
}

void CloseAudioBackend() { rt::Audio::SetBackend(nullptr); }

}  // namespace app
