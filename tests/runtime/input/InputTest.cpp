// Device state as the frame sees it: wheel, named axes and buttons, touch as the primary
// button, and one finger at a time with multi-touch off.

#include "runtime/input/Input.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// Input is static, so it is reset on both sides of a test: no key or touch comes in from an
// earlier test or leaks into a later one.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::ResetForTests(); }
    void TearDown() override { Input::ResetForTests(); }
};

TEST_F(InputTest, TheWheelAddsUpBetweenFramesAndLastsOneFrame) {
    // Reports are summed per component, 0 + 0.5 and 1 + 2, and the Latch after them hands over the
    // total. A second Latch with no report in between gives zero.
    Input::ReportScroll({0, 1});
    Input::ReportScroll({0.5f, 2});
    Input::Latch();
    EXPECT_EQ(Input::MouseScrollDelta(), (Vec2{0.5f, 3}));
    Input::Latch();
    EXPECT_EQ(Input::MouseScrollDelta(), (Vec2{}));
}

TEST_F(InputTest, NamedAxesAndButtonsReadTheArrowsReturnAndEscape) {
    Input::ReportKey(Key::Right, true);
    Input::ReportKey(Key::Down, true);
    Input::ReportKey(Key::Return, true);
    Input::Latch();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1);
    EXPECT_TRUE(Input::GetButtonDown("Horizontal"));
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    Input::ReportKey(Key::Left, true);  // both arrows: the axis is 0 and only Left went down
    Input::Latch();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // Right was already held, but a fresh press of either arrow counts as the axis going down
    // again.
    EXPECT_TRUE(Input::GetButtonDown("Horizontal"));
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButton("Submit"));
    // A name without a mapping reads as 0 and false and does not fail.
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0);
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(InputTest, OnATouchDeviceTheFirstTouchIsThePrimaryButton) {
    Input::SetTouchSupported(true);
    // Finger 3 rather than 0: what counts is being the first touch, not the number of the finger.
    Input::ReportTouchDown(3, {10, 20});
    Input::Latch();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{10, 20}));
    Input::ReportTouchMove(3, {30, 40});
    Input::Latch();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{30, 40}));
    Input::ReportTouchUp(3, {30, 40});
    Input::Latch();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A lifted touch stays visible for one frame, so that the button's up edge can be read, and is
    // gone after this Latch.
    Input::Latch();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, WithMultiTouchOffALaterFingerStaysUnreportedUntilItLifts) {
    Input::SetMultiTouchEnabled(false);
    Input::ReportTouchDown(0, {1, 1});
    Input::Latch();
    Input::ReportTouchDown(1, {2, 2});
    Input::Latch();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    Input::ReportTouchUp(0, {1, 1});
    Input::Latch();
    // The one touch counted here is finger 0 in its last frame, not finger 1 moving up to take its
    // place.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::Latch();
    EXPECT_EQ(Input::TouchCount(), 0);  // finger 1 is still down, and ignored
    // Lifting the ignored finger yields no Ended touch either, since its start was never reported.
    Input::ReportTouchUp(1, {2, 2});
    Input::Latch();
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::ReportTouchDown(1, {5, 5});  // a new touch of that finger counts again
    Input::Latch();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, ATouchKeepsItsType) {
    Input::ReportTouchDown(0, {1, 1}, TouchType::Indirect);
    Input::Latch();
    EXPECT_EQ(Input::GetTouch(0).type, TouchType::Indirect);
}

}  // namespace
}  // namespace rt
