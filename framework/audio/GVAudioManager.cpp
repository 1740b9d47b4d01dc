#include "framework/audio/GVAudioManager.h"

void GVAudioManager::Update() {
    // No sounds are played yet, so there is nothing to release.
}
