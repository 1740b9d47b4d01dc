#pragma once
// The one place where the sound backend is chosen and opened: ChooseAudioBackend decides,
// OpenAudioBackend makes it the runtime's backend once at start-up.

#include <string>

namespace app {

enum class AudioBackend {
    None,   // silent: muted, or no sound device (headless machines, CI); the simulated backend
    Mixer,  // SDL_mixer on the default output device
};

struct AudioChoice {
    AudioBackend backend = AudioBackend::None;
    std::string reason;  // why None was chosen
};

// --mute and SDL_AUDIODRIVER=dummy choose None without touching the sound system; otherwise
// the device is probed and None is chosen (with the reason) when it cannot be opened.
AudioChoice ChooseAudioBackend(bool mute);

// Makes the chosen backend the runtime's (rt::Audio). SDL_mixer that fails to open falls back
// to the simulated backend with one log line; so does None (with its reason). Returns the
// backend that plays.
AudioBackend OpenAudioBackend(const AudioChoice& choice);
// Closes the device (before SDL goes).
void CloseAudioBackend();

}  // namespace app
