#include "game/BVGame.h"
#include "game/levels/Pig.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

class PigTest : public ::testing::Test {
protected:
    void SetUp() override {
        BVRegisterGame();
        ASSERT_TRUE(h.LoadScene("PigPen")) << h.Log().Dump();
        camera = h.Find("Main Camera")->GetTransform();
        machine = h.Find("Piglet")->GetComponent<rt::Fsm>();
        h.Step();
    }
    void CameraAt(float x) { camera->SetLocalPosition({x, 0, -10}); }

    rt::test::Harness h{rt::test::Harness::SourcePath("tests/game/levels/content")};
    rt::Transform* camera = nullptr;
    rt::Fsm* machine = nullptr;
};

TEST_F(PigTest, ThePigletBoltsOnceTheCameraIsRightOfItsStartAndOnlyOnce) {
    CameraAt(0);  // back on the pen's stage: exactly 0 is not past it
    h.Step(3);
    EXPECT_EQ(machine->ActiveStateName(), "S 1");
    CameraAt(0.01f);
    h.Step();
    EXPECT_EQ(machine->ActiveStateName(), "S 3");
    EXPECT_FALSE(h.Find("Piglet")->GetComponent<Pig>()->start);

    machine->SetState("S 1");  // a level that puts the piglet back is not undone by the script
    CameraAt(8.55f);
    h.Step(3);
    EXPECT_EQ(machine->ActiveStateName(), "S 1");
}

TEST_F(PigTest, AMissingReferenceIsOneErrorNamingTheObjectAndNothingMoves) {
    const std::vector<std::string> errors = h.Log().Errors();
    ASSERT_EQ(errors.size(), 1u) << h.Log().Dump();
    EXPECT_NE(errors[0].find("Pig on \"Lost piglet\": no Camera"), std::string::npos) << errors[0];
    h.Find("Piglet")->GetComponent<Pig>()->bj = nullptr;  // a lost machine after the start is no crash either
    CameraAt(3);
    h.Step(3);
    EXPECT_EQ(machine->ActiveStateName(), "S 1");
    EXPECT_EQ(h.Log().Errors().size(), 1u);
}

}  // namespace
