/*
 * Checks that world values read from a Transform stay right after changes to its ancestors, and
 * that scene teardown also reaches objects and components added while it runs. The first test
 * builds a chain of three objects, changes the upper ones and compares the lowest one's world
 * values and change counter. The second loads scenes full of components that spawn more from
 * OnDestroy, then compares live object counts.
 */
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

#include <gtest/gtest.h>

namespace {

class TransformCache : public ::testing::Test {
protected:
    void SetUp() override { rt::RunState::Get().Reset(); }
    void TearDown() override { rt::RunState::Get().Reset(); }
};

TEST_F(TransformCache, WorldValuesFollowEveryChangeAboveAndTheCounterSaysSo) {
    auto* a = rt::SceneObject::Create("A");
    auto* b = rt::SceneObject::Create("B", a->GetTransform());
    auto* c = rt::SceneObject::Create("C", b->GetTransform());
    rt::Transform* tc = c->GetTransform();
    tc->SetLocalPosition({1, 0, 1});
    EXPECT_EQ(tc->Position(), (rt::Vec3{1, 0, 1}));

    const auto seen = tc->ChangeCount();
    a->GetTransform()->SetLocalPosition({10, 0, 0});
    b->GetTransform()->SetLocalScale({2, 3, 1});  // a second change while C is still unread
    EXPECT_NE(tc->ChangeCount(), seen);
    // C's local (1, 0, 1) scaled by B's (2, 3, 1) is (2, 0, 1), and A's move adds 10 to x.
    EXPECT_EQ(tc->Position(), (rt::Vec3{12, 0, 1}));
    EXPECT_EQ(tc->LossyScale(), (rt::Vec3{2, 3, 1}));

    const auto read = tc->ChangeCount();
    EXPECT_EQ(tc->Position(), (rt::Vec3{12, 0, 1}));
    EXPECT_EQ(tc->ChangeCount(), read) << "reading changes nothing";

    // The scaled offset (2, 0) turns by 90 degrees into (0, 2), which puts C at (10, 2).
    b->GetTransform()->SetLocalRotation(90);
    const rt::Vec3 p = tc->Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_FLOAT_EQ(tc->Rotation(), 90);

    // A new parent counts as a change; keeping the world position keeps it.
    auto* d = rt::SceneObject::Create("D");
    d->GetTransform()->SetLocalPosition({-5, -5, 0});
    const auto beforeMove = tc->ChangeCount();
    tc->SetParent(d->GetTransform());
    EXPECT_NE(tc->ChangeCount(), beforeMove);
    EXPECT_NEAR(tc->Position().x, 10, 1e-4);
    EXPECT_NEAR(tc->Position().y, 2, 1e-4);
    // D moves by +5 on both axes and carries C along, so x goes from 10 to 15.
    d->GetTransform()->SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(tc->Position().x, 15, 1e-4);
    EXPECT_NEAR(tc->InverseTransformPoint(tc->TransformPoint({1, 2, 3})).y, 2, 1e-4);
}

// Teardown callbacks that add roots or components are still torn down with the scene.
struct Spawner : rt::Component {
    static inline int s_spawned = 0;
    void OnDestroy() override {
        // Only the first three teardowns create another object, which ends the chain; without the
        // limit each late object would spawn the next. The counter still goes up on every call.
        if (s_spawned++ < 3) rt::SceneObject::Create("Late")->AddComponent<Spawner>();
        Owner()->AddComponent<rt::Component>();
    }
};

TEST_F(TransformCache, SceneTeardownReachesWhatItsCallbacksAdd) {
    rt::Engine& e = rt::Engine::Get();
    e.AddSceneSource(rt::SceneSource{[](std::string_view) { return true; },
                                     [](std::string_view, rt::Scene&) {
                                         for (int i = 0; i < 50; ++i) rt::SceneObject::Create("Root")->AddComponent<Spawner>();
                                         return true;
                                     }});
    Spawner::s_spawned = 0;
    const std::size_t before = rt::Object::LiveCount();
    e.LoadSceneNow("A");
    e.Tick(0.1f);
    e.LoadSceneNow("B");
    e.LoadSceneNow("C");
    // Scenes A and B hold 50 spawners each, and both have been replaced by now, which makes at
    // least 100 teardowns.
    EXPECT_GE(Spawner::s_spawned, 100);
    rt::RunState::Get().Reset();
    EXPECT_LE(rt::Object::LiveCount(), before + 1) << "only the kept-objects scene is left";
}

}  // namespace
