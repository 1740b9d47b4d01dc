#include "app/frontend/Audio.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace app {

AudioChoice ChooseAudioBackend(bool mute) {
    if (mute) return {AudioBackend::None, "muted (--mute)"};
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0))
        return {AudioBackend::None, std::string("the audio driver \"") + driver + "\" plays nothing"};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {AudioBackend::None, std::string("no sound device: ") + SDL_GetError()};
    const bool any = SDL_GetNumAudioDevices(0) != 0;  // -1 means "cannot tell", which is worth a try
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (!any) return {AudioBackend::None, "no sound output device"};
    return {AudioBackend::Mixer, {}};
}

}  // namespace app
