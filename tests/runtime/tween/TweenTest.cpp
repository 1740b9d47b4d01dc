// Tweens: delay, easing, loops, anchored positions, and tweens ending with their object.

#include "runtime/core/Engine.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/RectTransform.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

TEST(Ease, NamedCurvesHaveTheirShape) {
    EXPECT_FLOAT_EQ(rt::Eased(rt::Ease::Linear, 0.5f), 0.5f);
    // The curve is 1 - (1 - t)^4, and 0.5^4 is 0.0625.
    EXPECT_FLOAT_EQ(rt::Eased(rt::Ease::OutQuart, 0.5f), 1.f - 0.0625f);
    EXPECT_GT(rt::Eased(rt::Ease::OutBack, 0.7f), 1.f);  // overshoots, then settles
    // Whatever happens in between, a curve has to start at 0 and end at 1, or a tween would jump
    // at its start or miss its target.
    for (auto e : {rt::Ease::Linear, rt::Ease::OutQuart, rt::Ease::OutBack, rt::Ease::OutBounce}) {
        EXPECT_NEAR(rt::Eased(e, 0.f), 0.f, 1e-5f);
        EXPECT_NEAR(rt::Eased(e, 1.f), 1.f, 1e-5f);
    }
    EXPECT_EQ(rt::EaseFromName("OutBack"), rt::Ease::OutBack);
    // Names are case-sensitive, and an unknown one gives an empty optional instead of a default
    // curve.
    EXPECT_FALSE(rt::EaseFromName("outback").has_value());
}

class TweenTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the harness is set up before the object
    // is created.
    rt::test::Harness h;
    rt::SceneObject* o = rt::SceneObject::Create("Mover");
    float X() const { return o->GetTransform()->LocalPosition().x; }
};

TEST_F(TweenTest, ADelayHoldsTheStartThenItRunsToTheEnd) {
    rt::TweenSpec s;
    s.to = {2, 0, 0};
    s.duration = 1;
    s.delay = 0.5f;
    auto t = rt::Tweener::Start(*o, s);
    h.StepSeconds(0.45f);
    EXPECT_EQ(X(), 0.f);
    // One second in all, less the 0.5 delay, is half of the duration, so x is half of 2.
    h.StepSeconds(0.55f);  // half way
    EXPECT_NEAR(X(), 1.f, 0.05f);
    h.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(X(), 2.f);
    EXPECT_FALSE(t.IsRunning());
}

TEST_F(TweenTest, AStoppedClockHoldsScaledTweensAndNotUnscaledOnes) {
    rt::SceneObject* other = rt::SceneObject::Create("Panel");
    rt::TweenSpec s;
    s.to = {2, 0, 0};
    s.duration = 0.5f;
    rt::Tweener::Start(*o, s);
    // The same spec is changed and used again. The first tween must stay on scaled time, so later
    // edits to the spec may not reach it.
    s.unscaledTime = true;
    rt::Tweener::Start(*other, s);
    rt::Time::SetTimeScale(0);
    h.StepSeconds(0.6f);
    EXPECT_EQ(X(), 0.f);
    EXPECT_FLOAT_EQ(other->GetTransform()->LocalPosition().x, 2.f);
    rt::Time::SetTimeScale(1);
    // The held tween lost no time while the clock stood still: it still needs its full 0.5 s,
    // which fits in this 0.6.
    h.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(X(), 2.f);
}

TEST_F(TweenTest, PingPongComesBackAndEndlessLoopsRunUntilKilled) {
    rt::TweenSpec s;
    s.to = {1, 0, 0};
    s.duration = 0.5f;
    // Two loops are one way out and one way back, 0.5 s each, so after 1.1 s the tween is over and
    // x is back at 0.
    s.loops = 2;
    s.loopMode = rt::TweenLoop::PingPong;
    auto t = rt::Tweener::Start(*o, s);
    h.StepSeconds(0.5f);
    EXPECT_NEAR(X(), 1.f, 0.05f);
    h.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(X(), 0.f);
    EXPECT_FALSE(t.IsRunning());

    s.loops = -1;
    s.loopMode = rt::TweenLoop::Restart;
    t = rt::Tweener::Start(*o, s);
    // 5.25 s is ten full rounds of 0.5 s plus 0.25, half way through the eleventh, so x is near
    // 0.5.
    h.StepSeconds(5.25f);
    EXPECT_TRUE(t.IsRunning());
    EXPECT_NEAR(X(), 0.5f, 0.05f);
    // Passing true moves the object to the end value before stopping, rather than leaving it half
    // way.
    t.Kill(true);
    EXPECT_FLOAT_EQ(X(), 1.f);
    EXPECT_FALSE(t.IsRunning());
}

TEST_F(TweenTest, ScaleAndAnchoredPositionAndTheTweenEndsWithItsObject) {
    rt::SceneObject* ui = rt::SceneObject::CreateWith<rt::RectTransform>("Panel");
    rt::TweenSpec s;
    s.property = rt::TweenProperty::AnchoredPosition;
    s.to = {0, 300, 0};
    s.duration = 0.25f;
    s.ease = rt::Ease::OutQuart;
    rt::Tweener::Start(*ui, s);
    s.property = rt::TweenProperty::Scale;
    s.to = {2, 2, 1};
    auto grow = rt::Tweener::Start(*o, s);
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(static_cast<rt::RectTransform*>(ui->GetTransform())->AnchoredPosition().y, 300.f);
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalScale().x, 2.f);

    // With 10 s to run, the tween can't finish in the single step below, so its end must come from
    // the destroyed object.
    s.duration = 10;
    grow = rt::Tweener::Start(*o, s);
    rt::Destroy(o);
    h.Step(1);
    EXPECT_FALSE(grow.IsRunning());
}

}  // namespace
