// Paths: the curve through the points, measured by length, in world and local space; followers
// with their three ends; the content form.

#include "runtime/content/Content.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/path/Path.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The harness is a member, so it is built before SetUp registers the path types. That is early
// enough, because scenes are loaded only inside the tests.
class PathTest : public ::testing::Test {
protected:
    void SetUp() override { rt::RegisterPathTypes(); }
    // The new object owns the path, so the returned pointer is good only until that object is
    // destroyed.
    rt::Path* MakePath(std::vector<rt::Vec3> points, rt::PathSpace space = rt::PathSpace::World, bool closed = false) {
        auto* o = rt::SceneObject::Create("Track");
        auto* p = o->AddComponent<rt::Path>();
        p->SetPoints(std::move(points));
        p->SetSpace(space);
        p->SetClosed(closed);
        return p;
    }
    rt::test::Harness h{rt::test::Harness::SourcePath("tests/runtime/path/content")};
};

// Compares x and y only; tests that care about depth check z themselves.
void ExpectNear(rt::Vec3 a, rt::Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(PathTest, TheCurvePassesThroughEveryPointAndBendsSmoothly) {
    const std::vector<rt::Vec3> pts{{0, 0}, {2, 2}, {4, 0}, {6, 2}};
    rt::Path* p = MakePath(pts);
    // Each point lies on the curve: some distance along it comes within a hair of it.
    for (const rt::Vec3& q : pts) {
        float best = 1e9f;
        // Samples lie 0.01 apart along the curve, so the nearest one is at most about 0.005 away
        // from a point on it, well within the 0.01 allowed below.
        for (float d = 0; d <= p->Length(); d += 0.01f) best = std::min(best, rt::Vec3::Distance(p->PointAt(d), q));
        EXPECT_LT(best, 0.01f) << q.x << "," << q.y;
    }
    // Longer than the straight lines between the points, but not by much.
    const float polyline = 3 * std::sqrt(8.f);
    // Each of the three straight pieces is the square root of 8 long, about 2.83, so the length
    // must lie between 8.49 and 10.61.
    EXPECT_GT(p->Length(), polyline);
    EXPECT_LT(p->Length(), polyline * 1.25f);
    // No corner at the points: the direction just before and just after (2, 2) agree, where
    // straight lines would turn by 90 degrees.
    float at = 0;
    // Finds how far along the curve (2, 2) lies by keeping the closest sample, since the path is
    // asked by distance and not by point.
    for (float d = 0; d <= p->Length(); d += 0.001f)
        if (rt::Vec3::Distance(p->PointAt(d), {2, 2}) < rt::Vec3::Distance(p->PointAt(at), {2, 2})) at = d;
    const rt::Vec2 before = p->DirectionAt(at - 0.05f), after = p->DirectionAt(at + 0.05f);
    // The dot product of two unit directions is the cosine of the angle between them: 0.95 allows
    // about 18 degrees, while a right-angled corner would give 0.
    EXPECT_GT(before.x * after.x + before.y * after.y, 0.95f);
}

TEST_F(PathTest, StraightLinesStayStraightAndRepeatedPointsAreHarmless) {
    // The repeated points add pieces of length 0, so the total is 1 + 0 + 2 + 0 = 3. Distance and
    // x are then the same number, which the loop below relies on.
    rt::Path* p = MakePath({{0, 0}, {1, 0}, {1, 0}, {3, 0}, {3, 0}});
    EXPECT_NEAR(p->Length(), 3, 1e-4);
    for (float d : {0.f, 0.5f, 1.f, 2.2f, 3.f}) ExpectNear(p->PointAt(d), {d, 0});
    // Off the ends: clamped on an open path.
    ExpectNear(p->PointAt(-1), {0, 0});
    ExpectNear(p->PointAt(10), {3, 0});
    EXPECT_EQ(p->DirectionAt(1.5f), (rt::Vec2{1, 0}));

    // With all points in one place the length is 0, and any distance gives that place.
    rt::Path* one = MakePath({{2, 5}, {2, 5}});
    EXPECT_EQ(one->Length(), 0);
    ExpectNear(one->PointAt(3), {2, 5});
    // Without points there is no curve, and PointAt falls back to the position of the path's own
    // object.
    rt::Path* none = MakePath({});
    none->GetTransform()->SetPosition({7, 1});
    EXPECT_TRUE(none->Empty());
    ExpectNear(none->PointAt(1), {7, 1});
}

TEST_F(PathTest, AClosedPathRunsBackToItsStartAndWrapsRound) {
    rt::Path* p = MakePath({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, rt::PathSpace::World, true);
    const float len = p->Length();
    EXPECT_GT(len, 6.f);
    ExpectNear(p->PointAt(len), {0, 0});
    // Distances wrap by the length in both directions: len + 0.3 is the same place as 0.3, and
    // -0.3 the same as len - 0.3.
    ExpectNear(p->PointAt(len + 0.3f), p->PointAt(0.3f));
    ExpectNear(p->PointAt(-0.3f), p->PointAt(len - 0.3f));
}

TEST_F(PathTest, LocalPointsMoveTurnAndScaleWithTheirObject) {
    rt::Path* p = MakePath({{0, 0}, {1, 0}}, rt::PathSpace::Local);
    ExpectNear(p->PointAt(1), {1, 0});
    rt::Transform* t = p->GetTransform();
    t->SetPosition({5, 1});
    t->SetLocalRotation(90);
    t->SetLocalScale({2, 2, 1});
    // Length is measured in world units: the local length 1 is doubled by the scale.
    EXPECT_NEAR(p->Length(), 2, 1e-4);
    // The local end (1, 0) is scaled to (2, 0), turned to (0, 2) and moved by (5, 1), which gives
    // (5, 3).
    ExpectNear(p->PointAt(2), {5, 3});
    // A parent's move reaches the path too.
    auto* parent = rt::SceneObject::Create("Parent");
    // Passing false keeps the local values. The parent's move by -1 in y then takes the start from
    // (5, 1) to (5, 0).
    t->SetParent(parent->GetTransform(), false);
    parent->GetTransform()->SetPosition({0, -1});
    ExpectNear(p->PointAt(0), {5, 0});
}

TEST_F(PathTest, FollowersMoveAtTheirSpeedAndEndAsTold) {
    struct Case {
        rt::PathEnd end;
        float seconds;
        float x;  // where it is then
        bool alive;
        // How often the Ended signal must have fired by then; a loop fires it once per round.
        int ended;
    };
    // A straight path 10 units long, speed 2: the end comes at 5 s.
    for (const Case c : {Case{rt::PathEnd::Stop, 1, 2, true, 0}, Case{rt::PathEnd::Stop, 7, 10, true, 1},
                         Case{rt::PathEnd::Loop, 6.5f, 3, true, 1}, Case{rt::PathEnd::Loop, 11.5f, 3, true, 2},
                         Case{rt::PathEnd::Destroy, 6, 10, false, 1}}) {
        // At speed 2 the looping bird covers 13 units in 6.5 s and 23 in 11.5 s, so it stands at 3
        // both times, after one round and after two.
        rt::Path* p = MakePath({{0, 0}, {10, 0}});
        auto* bird = rt::SceneObject::Create("Bird");
        bird->GetTransform()->SetPosition({0, 4, -3});
        auto* f = bird->AddComponent<rt::PathFollower>();
        f->SetPath(p);
        f->SetSpeed(2);
        f->SetEndAction(c.end);
        int ended = 0;
        // The lambda refers to a local of this loop pass, so the bird is destroyed and a frame
        // stepped before the pass ends.
        f->Ended.Connect([&] { ++ended; });
        // The reference reads as null once the bird is destroyed, when the raw pointer may no
        // longer be used. That is why the position is checked only in the cases that expect it
        // alive.
        rt::Ref<rt::SceneObject> ref(bird);
        EXPECT_EQ(bird->GetTransform()->Position(), (rt::Vec3{0, 0, -3}));  // at the start at once, its depth kept
        h.StepSeconds(c.seconds, 0.1f);
        EXPECT_EQ(ref.Get() != nullptr, c.alive) << int(c.end) << " " << c.seconds;
        EXPECT_EQ(ended, c.ended) << int(c.end) << " " << c.seconds;
        if (c.alive) {
            EXPECT_NEAR(bird->GetTransform()->Position().x, c.x, 1e-3) << int(c.end) << " " << c.seconds;
            // Only stopping at the end counts as finished; a looping follower has fired Ended too
            // but keeps going.
            EXPECT_EQ(f->Finished(), c.end == rt::PathEnd::Stop && c.ended > 0);
            rt::Destroy(bird);
        }
        rt::Destroy(p->Owner());
        h.Step();
    }
}

TEST_F(PathTest, AFollowerCanFaceAlongAndStartOverOnANewPath) {
    rt::Path* up = MakePath({{0, 0}, {0, 4}});
    rt::Path* right = MakePath({{1, 1}, {5, 1}});
    auto* o = rt::SceneObject::Create("Kite");
    auto* f = o->AddComponent<rt::PathFollower>();
    f->SetFacesAlong(true);
    f->SetPath(up);
    // No speed was set, so the default of 1 applies: one second brings the kite 1 unit up.
    h.StepSeconds(1, 0.1f);
    EXPECT_NEAR(o->GetTransform()->Position().y, 1, 1e-3);
    EXPECT_NEAR(o->GetTransform()->Rotation(), 90, 1e-3);
    // A new path takes effect without waiting for a frame: the distance goes back to 0 and the
    // object jumps to the new start.
    f->SetPath(right);
    ExpectNear(o->GetTransform()->Position(), {1, 1});
    EXPECT_NEAR(f->Distance(), 0, 1e-6);
    h.StepSeconds(0.5f, 0.1f);
    ExpectNear(o->GetTransform()->Position(), {1.5f, 1});
    EXPECT_NEAR(o->GetTransform()->Rotation(), 0, 1e-3);
}

TEST_F(PathTest, ScenesNameThemAndBadValuesAreRefused) {
    ASSERT_TRUE(h.LoadScene("Track"));
    h.Step();
    rt::SceneObject* bird = h.Find("Bird");
    ASSERT_NE(bird, nullptr);
    // One frame at 1.5 units a second along local points under an object at (1, 0); depth kept.
    auto* f = bird->GetComponent<rt::PathFollower>();
    EXPECT_NEAR(f->Distance(), 1.5f / 60, 1e-5);
    ExpectNear(bird->GetTransform()->Position(), f->GetPath()->PointAt(f->Distance()));
    EXPECT_NEAR(f->GetPath()->PointAt(0).x, 1, 1e-5);
    EXPECT_EQ(bird->GetTransform()->Position().z, -2);
    // The single error belongs to the follower without a path, which is reported while the rest of
    // the scene still loads. A negative speed, below, makes the whole load fail.
    EXPECT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_TRUE(h.Log().Contains("PathFollower on \"Lost\": no path to follow")) << h.Log().Dump();

    EXPECT_FALSE(rt::Content::LoadScene("BadSpeed"));
    EXPECT_TRUE(h.Log().Contains("the speed of a path follower cannot be below 0")) << h.Log().Dump();
}

}  // namespace
