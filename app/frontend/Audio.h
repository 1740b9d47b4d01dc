#pragma once
// The one place where the sound backend is chosen. Sound output itself comes with the audio
// system; it asks ChooseAudioBackend once at start-up and opens what it names.

#include <string>

namespace app {

enum class AudioBackend {
    None,   // silent: muted, or no sound device (headless machines, CI)
    Mixer,  // SDL_mixer on the default output device
};

struct AudioChoice {
    AudioBackend backend = AudioBackend::None;
    std::string reason;  // why None was chosen
};

// --mute and SDL_AUDIODRIVER=dummy choose None without touching the sound system; otherwise
// the device is probed and None is chosen (with the reason) when it cannot be opened.
AudioChoice ChooseAudioBackend(bool mute);

}  // namespace app
