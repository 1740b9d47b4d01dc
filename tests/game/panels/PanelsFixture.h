#pragma once
// The real game on its real content, in the shipped levels, with a finger for the panels.

#include "native/StandIn.h"
#include "runtime/input/Input.h"
#include "tests/game/flow/FlowFixture.h"

#include <optional>

namespace bvtest {

class PanelsFixture : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Boot("StageScene");
        SetProgress({{"s1", 1}, {"s2", 1}, {"s3", 1}});
        // After the reset of the run state, which forgets the device's touch support.
        finger.emplace(harness);
    }
    void Enter(const std::string& id) {
        LevelManager::SP()->CreateLevel(id);
        Step(2);
    }
    static void Raise(std::string_view tag, rt::Args args = {}) { GVEventManager::SP()->ExecuteEvent(tag, args); }
    // Taps the middle of a component's object; false when it cannot be seen.
    bool Tap(const rt::Component* c) {
        auto p = c ? rt::test::Pointer::ScreenPointOf(*c->Owner()) : std::nullopt;
        if (!p) return false;
        finger->Tap(*p);
        return true;
    }

    std::optional<rt::test::Pointer> finger;
};

// The game on the SDK stand-in: adverts with their real outcomes (full-screen ones close by
// themselves), frames through the desktop loop, a finger on a touch screen.
class StandInPanelsTest : public FlowTest {
protected:
    void Start(native::AdOutcome outcome) {
        native::Register();
        native::Install();
        native::Configure(native::Settings{outcome, true});
        rt::Input::SetTouchSupported(true);
        Boot("StageScene");
        SetProgress({{"s1", 1}});
        finger.emplace(harness);
        harness.SetFrameDriver([this](float dt) {
            if (!native::RunFrame(dt) && m_paused) m_paused();
        });
        harness.StepSeconds(1.5f);  // the advert start-up and the first loads
    }
    void TearDown() override {
        finger.reset();
        FlowTest::TearDown();
        native::Configure({});
    }
    // Enters a level and waits for its interstitial to close.
    void EnterAndWait(const std::string& id) {
        LevelManager::SP()->CreateLevel(id);
        harness.StepSeconds(8);
    }
    bool Tap(const rt::Component* c) {
        auto p = c ? rt::test::Pointer::ScreenPointOf(*c->Owner()) : std::nullopt;
        if (!p) return false;
        finger->Tap(*p);
        return true;
    }
    static void Raise(std::string_view tag, rt::Args args = {}) { GVEventManager::SP()->ExecuteEvent(tag, args); }

    std::optional<rt::test::Pointer> finger;
    std::function<void()> m_paused;  // what a frame does while a full-screen advert holds the game
};

}  // namespace bvtest
