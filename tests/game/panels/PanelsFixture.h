#pragma once
// The real game on its real content, in the shipped levels, with a finger for the panels.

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

}  // namespace bvtest
