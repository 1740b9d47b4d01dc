#pragma once
// Sound through SDL_mixer on the default output device. Sounds are decoded once per file and
// shared by every voice that plays them; music (streamed clips) is read from its file as it
// plays, one track at a time: a second streamed voice takes over from the first.

#include "runtime/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace rt {

// Opens the device; null with `error` set when it cannot be opened.
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string& error);

}  // namespace rt
