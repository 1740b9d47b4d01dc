// One frame of the audio manager with 32 sounds playing: the backend's advance and the
// manager's release walk. Goal: no allocation in the steady state.

#include "bench/support/AllocCounter.h"
#include "framework/audio/GVAudioManager.h"
#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_AudioManagerFrame32Sounds(benchmark::State& state) {
    rt::RunState::Get().Reset();
    rt::SceneObject* root = rt::SceneObject::Create("AudioRoot");
    GVAudioManager audio(root);
    std::vector<std::shared_ptr<rt::AudioClip>> clips;
    // Half loops, half one-shots long enough to outlast the run.
    for (int i = 0; i < 32; ++i) {
        clips.push_back(rt::AudioClip::Silent("sound" + std::to_string(i), 1e9));
        audio.PlaySound(clips.back(), i % 2 == 0);
    }
    rt::AudioBackend& backend = rt::Audio::Backend();
    audio.Update();
    {
        bench::AllocCounter allocs(state);
        for (auto _ : state) {
            backend.Advance(1.f / 60);
            audio.Update();
        }
    }
    int playing = 0;
    for (const GVBaseAudio* a = audio.Sounds(); a; a = a->Next) ++playing;
    state.counters["sounds"] = playing;
}
BENCHMARK(BM_AudioManagerFrame32Sounds);

}  // namespace
