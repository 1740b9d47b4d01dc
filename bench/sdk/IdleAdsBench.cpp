// An idle frame of the advert layer: the game's four units loaded, the interstitial counting
// toward its 180 seconds, nothing shown. Such a frame allocates nothing.

#include "bench/support/AllocCounter.h"
#include "framework/core/GVEventManager.h"
#include "framework/core/GVSchedule.h"
#include "framework/core/Loom.h"
#include "framework/sdk/GVAdsManager.h"
#include "framework/sdk/GVInterstitialUnit.h"
#include "framework/sdk/GVPluginSDKMgr.h"
#include "framework/sdk/GVRewardedvideoUnit.h"
#include "native/StandIn.h"
#include "runtime/core/RunState.h"
#include "runtime/input/Input.h"
#include "runtime/platform/Java.h"

#include <benchmark/benchmark.h>

namespace {

// Assembles the advert layer around a local event bus and schedule, then measures frames in which
// no advert is shown. A frame runs the native side first, then the bus, then the schedule, with
// the same 1/60 s step for native side and schedule. Ten frames pass before the readiness check
// and the counted loop. A last check confirms that the interstitial was still counting, since
// otherwise the frames measured would not be the intended ones.
void BM_IdleFrameWithFourLoadedUnits(benchmark::State& state) {
    rt::RunState::Get().Reset();
    GVEventManager bus;
    GVSchedule schedule;
    GVEventManager::SetSP(&bus);
    GVSchedule::SetSP(&schedule);
    rt::Input::Install();
    native::Register();
    native::Install();
    rt::platform::Java::Install();
    GVPluginSDKMgr::Init();
    std::vector<std::unique_ptr<GVAdsUnit>> units;
    units.push_back(std::make_unique<GVBannerUnit>("banner"));
    units.push_back(std::make_unique<GVBannerUnit>("rect"));
    auto interstitial = std::make_unique<GVInterstitialUnit>("interstitial");
    interstitial->Init(false, 180.f);
    // Taken before the move, which leaves the unique_ptr empty. The pointer only borrows the unit,
    // so it is read for the last time before the manager is reset.
    auto* counting = interstitial.get();
    units.push_back(std::move(interstitial));
    units.push_back(std::make_unique<GVRewardedvideoUnit>("rewardedvideo"));
    // The keys under "ads" match the names given to the units above.
    GVAdsManager::SP()->Init(std::move(units), R"({"ads": {
        "banner": {"kind": "banner", "loadDelay": 0}, "rect": {"kind": "box", "loadDelay": 0},
        "interstitial": {"kind": "interstitial", "loadDelay": 0}, "rewardedvideo": {"kind": "rewarded", "loadDelay": 0}}})",
                             1.f);
    auto frame = [&] {
        native::RunFrame(1.f / 60.f);
        bus.Update();
        schedule.Update(1.f / 60.f);
    };
    for (int i = 0; i < 10; ++i) frame();  // loads delivered, queues grown to their size
    if (!GVAdsManager::SP()->AdsIsReady("rewardedvideo")) state.SkipWithError("the units did not load");
    {
        bench::AllocCounter allocs(state);
        for (auto _ : state) frame();
    }
    // 5,010 frames at 1/60 s come to about 83.5 s, well short of 180.
    if (!counting->Timing()) state.SkipWithError("the interstitial stopped counting");
    GVAdsManager::Reset();
    GVPluginSDKMgr::Reset();
    native::Reset();
    Loom::Reset();
    // Both objects are locals of this function, so the shared pointers are cleared before they go
    // out of scope.
    GVSchedule::SetSP(nullptr);
    GVEventManager::SetSP(nullptr);
    rt::RunState::Get().Reset();
}
// Fewer iterations than the 180 s the interstitial counts, so it is counting throughout.
BENCHMARK(BM_IdleFrameWithFourLoadedUnits)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
