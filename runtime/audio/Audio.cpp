#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/SimulatedAudioBackend.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Time.h"

namespace rt {

namespace {
// Never destroyed: sources torn down at the program's end still stop their voices here.
std::unique_ptr<AudioBackend>& Current() {
    static auto* backend = new std::unique_ptr<AudioBackend>();
    return *backend;
}
}  // namespace

AudioBackend& Audio::Backend() {
    auto& b = Current();
    if (!b) b = std::make_unique<SimulatedAudioBackend>();
    return *b;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<SimulatedAudioBackend>();
}

void Audio::Install() {
    static int s_hook = 0;
    Engine::Get().RemovePhaseHook(s_hook);
    s_hook = Engine::Get().AddPhaseHook(Phase::Input, [] { Backend().Advance(Time::UnscaledDeltaTime()); });
}

void Audio::Reset() { Current() = std::make_unique<SimulatedAudioBackend>(); }

}  // namespace rt
