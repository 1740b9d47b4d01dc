// The example scene of the state-machine format, played through the real input path: the
// game boots on tests/runtime/fsm/example and a finger taps the lamp and the dial.

#include "runtime/content/Resources.h"
#include "runtime/core/SceneObject.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Renderer.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/Pointer.h"

namespace {

// Plays the example scene through taps. SetUp points the resource loader at the example folder and
// boots its scene; the helpers look objects up by name and read a machine's state or a renderer's
// sprite.
class ExampleTest : public bvtest::FlowTest {
protected:
    // The cache is cleared after the root changes, so nothing loaded under the old root is served,
    // and both come before the boot loads the scene.
    void SetUp() override {
        FlowTest::SetUp();
        rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/tests/runtime/fsm/example");
        rt::Resources::ClearCache();
        Boot("FsmExample");
    }
    static rt::Fsm* Machine(const char* object) { return rt::SceneObject::Find(object)->GetComponent<rt::Fsm>(); }
    // Gives an empty string when the renderer has no sprite.
    static std::string SpriteOf(const char* object) {
        auto& s = rt::SceneObject::Find(object)->GetComponent<rt::SpriteRenderer>()->GetSprite();
        return s ? s->Name() : "";
    }
};

TEST_F(ExampleTest, TapsLightTheLampAndTurnTheDial) {
    ASSERT_EQ(ActiveSceneName(), "FsmExample");
    rt::test::Pointer finger(harness);
    EXPECT_EQ(Machine("Lamp")->ActiveStateName(), "Off");
    ASSERT_TRUE(finger.Tap("Lamp"));
    EXPECT_EQ(Machine("Lamp")->ActiveStateName(), "On");
    EXPECT_NE(SpriteOf("Lamp").find("lamp_on"), std::string::npos) << SpriteOf("Lamp");
    // No tap here: the lamp goes out by itself within 3.1 s.
    harness.StepSeconds(3.1f);
    EXPECT_EQ(Machine("Lamp")->ActiveStateName(), "Off");

    ASSERT_TRUE(finger.Tap("Dial"));
    ASSERT_TRUE(finger.Tap("Dial"));
    EXPECT_EQ(Machine("Dial")->Variables().Find("d")->i, 2);
    EXPECT_NE(SpriteOf("Dial").find("dial_2"), std::string::npos) << SpriteOf("Dial");
    const std::string ball = Machine("Ball")->ActiveStateName();
    EXPECT_TRUE(ball == "Hop" || ball == "Land") << ball;
    // Only errors that mention Fsm fail the test.
    for (auto& e : log.Errors()) EXPECT_EQ(e.find("Fsm"), std::string::npos) << e;
}

}  // namespace
