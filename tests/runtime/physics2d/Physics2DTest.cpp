// 2D physics through the frame: bodies and transforms in step both ways, point queries,
// contact notifications after the step, a hanging body, and content checks.

#include "runtime/content/Content.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/physics2d/Physics2D.h"
#include "tests/support/Harness.h"
#include "tests/support/Pointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace rt {
namespace {

// Shared by all listeners in a test, so the order of entries is the order of delivery across
// objects. A global outlives a test, so SetUp empties it.
std::vector<std::string> g_events;

struct Listener : Component, Trigger2DTarget, Collision2DTarget {
    void OnTriggerEnter2D(Collider2D* other) override { g_events.push_back(Name() + " enters " + (other ? other->Name() : "?")); }
    // The other collider is null when its object was destroyed; the entry then ends in "gone",
    // which the destruction test relies on.
    void OnTriggerExit2D(Collider2D* other) override { g_events.push_back(Name() + " leaves " + (other ? other->Name() : "gone")); }
    void OnCollisionEnter2D(const Collision2D& c) override { g_events.push_back(Name() + " hits " + c.other->Name()); }
};

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::InstallPointerRuntime();
        g_events.clear();
    }
    // Names come back sorted, so the expectations don't depend on the order in which the query
    // finds colliders. A max of 0 sets no limit: three overlapping colliders all come back with
    // it.
    std::vector<std::string> Under(Vec2 p, int max = 0) {
        std::vector<Collider2D*> out;
        Physics2D::OverlapPoint(p, out, max);
        std::vector<std::string> names;
        for (auto* c : out) names.push_back(c->Name());
        std::sort(names.begin(), names.end());
        return names;
    }
    SceneObject* Object(const std::string& name, Vec3 at) {
        auto* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(at);
        return o;
    }
    // The last test writes its Broken.json under this directory's Resources folder, where
    // Content::Instantiate finds it by name.
    test::Harness h{test::Harness::SourcePath("tests/runtime/physics2d/content")};
};

TEST_F(Physics2DTest, QueriesSeeShapesWithOffsetScaleAndRotation) {
    // Size 2 by 1 around (1, 0) covers x 0..2 and y -0.5..0.5, so (1.9, 0.4) lies just inside a
    // corner.
    auto* box = Object("Box", {1, 0, 0});
    box->AddComponent<BoxCollider2D>()->SetSize({2, 1});
    // The offset puts the centre at (-2, 1). The point (-2, 1.4) is 0.4 away and hits; the
    // object's own position is 1 away and misses.
    auto* circle = Object("Circle", {-2, 0, 0});
    circle->AddComponent<CircleCollider2D>()->SetOffset({0, 1});
    // Placed at (0, 3), the slanted edge is where x + (y - 3) = 1. (0.2, 3.2) gives 0.4, inside;
    // (0.8, 3.8) gives 1.6, outside although the bounding box contains it.
    auto* tri = Object("Triangle", {0, 3, 0});
    tri->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    h.Step();
    EXPECT_EQ(Under({1.9f, 0.4f}), (std::vector<std::string>{"Box"}));
    EXPECT_EQ(Under({-2, 1.4f}), (std::vector<std::string>{"Circle"}));
    EXPECT_TRUE(Under({-2, 0}).empty());
    EXPECT_EQ(Under({0.2f, 3.2f}), (std::vector<std::string>{"Triangle"}));
    EXPECT_TRUE(Under({0.8f, 3.8f}).empty());
    box->GetTransform()->SetLocalScale({1, 3, 1});
    // Scale applies in the box's own axes before the turn: 2 by 1 becomes 2 by 3, then lies on its
    // side over x -0.5..2.5 and y -1..1. The other order would give a box 1 wide and 6 high.
    box->GetTransform()->SetRotation(90);
    EXPECT_TRUE(Under({1.5f, 0.9f}).empty());  // not followed before the physics phase
    h.Step();
    // 3 wide and 2 high after the turn, about the same centre.
    EXPECT_EQ(Under({1.5f, 0.9f}), (std::vector<std::string>{"Box"}));
    EXPECT_EQ(Under({-0.4f, -0.9f}), (std::vector<std::string>{"Box"}));
    EXPECT_TRUE(Under({1.5f, 1.1f}).empty());
    EXPECT_TRUE(Under({2.6f, 0}).empty());
}

TEST_F(Physics2DTest, QueriesHonourTheLimitDisabledCollidersAndSimulation) {
    auto* a = Object("A", {0, 0, 0});
    a->AddComponent<BoxCollider2D>();
    auto* b = Object("B", {0, 0, 0});
    auto* bc = b->AddComponent<BoxCollider2D>();
    bc->SetIsTrigger(true);
    auto* c = Object("C", {0, 0, 0});
    c->AddComponent<BoxCollider2D>();
    auto* body = c->AddComponent<Rigidbody2D>();
    // Without gravity the body stays over the queried point while the step runs.
    body->SetGravityScale(0);
    h.Step();
    EXPECT_EQ(Under({0, 0}), (std::vector<std::string>{"A", "B", "C"}));
    // Just the count is checked, since which two colliders fill the limit is not settled here.
    EXPECT_EQ(Under({0, 0}, 2).size(), 2u);
    // No step follows these switches: disabling a collider, a body's simulation or an object shows
    // in queries at once, unlike a moved transform, which waits for the physics phase.
    bc->SetEnabled(false);
    body->SetSimulated(false);
    EXPECT_EQ(Under({0, 0}), (std::vector<std::string>{"A"}));
    a->SetActive(false);
    EXPECT_TRUE(Under({0, 0}).empty());
}

TEST_F(Physics2DTest, ADynamicBodyFallsAndItsTransformFollows) {
    auto* ball = Object("Ball", {0, 5, 2});
    ball->AddComponent<CircleCollider2D>();
    auto* body = ball->AddComponent<Rigidbody2D>();
    h.StepSeconds(0.5f);
    const Vec3 p = ball->GetTransform()->Position();
    // Free fall for 0.5 s covers 0.5 * 9.81 * 0.25, about 1.23, so y is near 3.77. The tolerance
    // leaves room for the error of moving in discrete steps. The z of 2 must survive, as the
    // simulation has no depth.
    EXPECT_NEAR(p.y, 5 - 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_EQ(p.z, 2);
    EXPECT_LT(body->Velocity().y, -4);
    // Moved by code: the body jumps there and goes on from there.
    ball->GetTransform()->SetPosition({3, 10, 2});
    h.Step();
    EXPECT_NEAR(ball->GetTransform()->Position().x, 3, 1e-3f);
    EXPECT_GT(ball->GetTransform()->Position().y, 9.5f);
}

TEST_F(Physics2DTest, TriggersAndCollisionsAreDeliveredAfterTheStepToBothSides) {
    auto* target = Object("Target", {3, 0, 0});
    target->AddComponent<BoxCollider2D>();
    target->AddComponent<Listener>();
    // A dragged item: a trigger on a dynamic body without gravity, moved by its transform.
    auto* item = Object("Item", {0, 0, 0});
    item->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    item->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    item->AddComponent<Listener>();
    // Three units apart the boxes don't touch, so nothing may be reported yet.
    h.Step(2);
    EXPECT_TRUE(g_events.empty());
    item->GetTransform()->SetPosition({3, 0.2f, 0});
    h.Step();
    // The whole list is compared, so this fixes the order as well as the content: one entry for
    // each side, with nothing repeated.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Target enters Item", "Item enters Target"}));
    g_events.clear();
    item->GetTransform()->SetPosition({0, 0, 0});
    h.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Target leaves Item", "Item leaves Target"}));
    g_events.clear();
    // A falling box lands on a floor.
    auto* floor = Object("Floor", {0, -5, 0});
    // The floor's top is at y -4.5. Even the crate's centre starts just 1.5 above it, a fall of
    // about 0.55 s, so one second is enough to land. The exact list below also demands that
    // resting on the floor adds no further entries.
    floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    floor->AddComponent<Listener>();
    auto* crate = Object("Crate", {0, -3, 0});
    crate->AddComponent<BoxCollider2D>();
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<Listener>();
    h.StepSeconds(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Floor hits Crate", "Crate hits Floor"}));
}

TEST_F(Physics2DTest, AContactThatEndsByDestructionStillTellsTheOtherSide) {
    auto* target = Object("Target", {0, 0, 0});
    target->AddComponent<BoxCollider2D>();
    target->AddComponent<Listener>();
    auto* item = Object("Item", {0, 0, 0});
    item->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    item->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    // The contact has to exist before it can end; the entry for its start is then cleared away.
    h.Step(2);
    g_events.clear();
    // Item has no Listener, so the one entry expected is Target's, delivered with a null collider.
    Destroy(item);
    h.Step(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Target leaves gone"}));
}

TEST_F(Physics2DTest, AHingedBodyHangsFromItsPin) {
    auto* lamp = Object("Lamp", {0, -2, 0});
    lamp->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    lamp->AddComponent<Rigidbody2D>();
    auto* hinge = lamp->AddComponent<HingeJoint2D>();
    // With the lamp at (0, -2) this anchor falls on the world point (0, 0), the same place as the
    // connected anchor set next.
    hinge->SetAnchor({0, 2});  // the pin, 2 units above the lamp
    hinge->SetConnectedAnchor({0, 0});
    lamp->GetTransform()->SetPosition({1, -2, 0});  // pushed aside: it swings
    h.StepSeconds(2);
    // A body falling freely would also end up below -1, so the height check means something only
    // once the joint is known to exist.
    ASSERT_TRUE(hinge->Made());
    const Vec3 p = lamp->GetTransform()->Position();
    EXPECT_LT(p.y, -1);  // still hanging below the pin
    auto* rope = Object("Weight", {0, -3, 0});
    rope->AddComponent<CircleCollider2D>();
    rope->AddComponent<Rigidbody2D>();
    rope->AddComponent<DistanceJoint2D>();  // to the world point (0, 0), distance as made: 3
    h.StepSeconds(1);
    // In one second of free fall the weight would drop about 4.9, so a distance still near 3 shows
    // that the joint holds it.
    EXPECT_NEAR(Vec2::Distance(rope->GetTransform()->Position().xy(), {0, 0}), 3, 0.05f);
}

TEST_F(Physics2DTest, ContentWithWrongColliderFieldsIsRefusedWithTheField) {
    struct Case {
        const char* component;
        // The error must name this field, not just report that loading failed.
        const char* field;
    };
    // Each entry breaks one rule: a width of 0, a negative radius, too few points, three points on
    // one line, an unknown body type, a hit limit of 0.
    const Case cases[] = {
        {R"({"type": "BoxCollider2D", "fields": {"m_Size": [0, 1]}})", "m_Size"},
        {R"({"type": "CircleCollider2D", "fields": {"m_Radius": -1}})", "m_Radius"},
        {R"({"type": "PolygonCollider2D", "fields": {"m_Points": [[0,0],[1,0]]}})", "m_Points"},
        {R"({"type": "PolygonCollider2D", "fields": {"m_Points": [[0,0],[1,0],[2,0]]}})", "m_Points"},
        {R"({"type": "Rigidbody2D", "fields": {"m_BodyType": "Floating"}})", "m_BodyType"},
        {R"({"type": "PhysicsRaycaster2D", "fields": {"m_MaxRayIntersections": 0}})", "m_MaxRayIntersections"},
    };
    const auto file = test::Harness::SourcePath("tests/runtime/physics2d/content/Resources/Broken.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Instantiate reads it. Opening it again replaces the previous case's text.
        std::ofstream(file) << R"({"name": "Broken", "components": [)" << c.component << "]}";
        // The cases share one resource name, so a cached entry could hide the new file. The log is
        // cleared too, because two cases in a row expect the same field name.
        Resources::ClearCache();
        h.Log().Clear();
        EXPECT_EQ(Content::Instantiate("Broken"), nullptr);
        EXPECT_TRUE(h.Log().Contains(LogLevel::Error, c.field)) << h.Log().Dump();
    }
    // The file lies in the source tree and must not stay there. The checks above are EXPECTs,
    // which don't return early, so a failed one still leads here.
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace rt
