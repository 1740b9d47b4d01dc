#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/SimulatedAudioBackend.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Time.h"

namespace rt {

namespace {
// Part of the run state (never destroyed, so sources torn down at the program's end still stop
// their voices here); its reset brings a fresh simulated backend.
struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    void Reset() { backend = std::make_unique<SimulatedAudioBackend>(); }
};
std::unique_ptr<AudioBackend>& Current() { return RunState::Get().State<AudioState>().backend; }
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
