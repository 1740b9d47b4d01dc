#pragma once
// The advert layer against the desktop stand-in, with a bus and a scheduler of its own, stepped
// the way the desktop loop steps the game.

#include "framework/core/GVEventManager.h"
#include "framework/core/GVSchedule.h"
#include "framework/core/Loom.h"
#include "framework/sdk/GVAdsManager.h"
#include "framework/sdk/GVPluginSDKMgr.h"
#include "native/StandIn.h"
#include "runtime/input/Input.h"
#include "runtime/platform/Java.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>

// Every kind once, loading at once unless a test says otherwise.
inline const char* kTestAdsConfig = R"({"ads": {
    "banner": {"kind": "banner", "loadDelay": 0.0, "size": [640, 100]},
    "rect": {"kind": "box", "loadDelay": 0.0, "size": [600, 500]},
    "interstitial": {"kind": "interstitial", "loadDelay": 0.0, "countdown": 2},
    "rewardedvideo": {"kind": "rewarded", "loadDelay": 0.0, "countdown": 3},
    "flaky": {"kind": "interstitial", "loadDelay": 10.0, "failures": 2}}})";

class SdkFixture : public ::testing::Test {
protected:
    SdkFixture() {
        GVEventManager::SetSP(&bus);
        GVSchedule::SetSP(&schedule);
        rt::Input::ResetForTests();
        rt::Input::Install();
        native::Register();
        native::Install();
        native::Configure(native::Settings{native::AdOutcome::Rewarded, true});
        rt::platform::Java::Install();
        GVPluginSDKMgr::Init();
    }
    ~SdkFixture() override {
        GVAdsManager::Reset();
        GVPluginSDKMgr::Reset();
        native::Reset();
        native::Configure({});
        Loom::Reset();
        rt::platform::Java::Reset();
        GVSchedule::SetSP(nullptr);
        GVEventManager::SetSP(nullptr);
    }

    // One frame of the desktop loop; the bus flush and the scheduler pass stand for the
    // director's part of a game frame.
    void Frame(float dt = 1.f / 60.f) {
        const bool ticks = !native::GamePaused();
        native::RunFrame(dt);
        if (ticks) {
            bus.Update();
            schedule.Update(dt);
        }
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void Seconds(float s, float dt = 1.f / 60.f) { Frames(int(s / dt + 0.5f), dt); }

    rt::test::Harness h;
    GVEventManager bus;
    GVSchedule schedule;
};
