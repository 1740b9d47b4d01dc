/*
 * Checks the lists that drawing is based on: sprite renderers in hierarchy order and cameras by
 * rising depth. Each test changes the scene, then asks for the list again and compares it whole,
 * so a stale order, a leftover or a missing entry shows. The scene belongs to the global run
 * state, which is reset before and after each test so that no objects carry over.
 */
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DrawLists : public ::testing::Test {
protected:
    void SetUp() override { rt::RunState::Get().Reset(); }
    void TearDown() override { rt::RunState::Get().Reset(); }

    static rt::SpriteRenderer* Sprite(const char* name, rt::SceneObject* parent = nullptr) {
        return rt::SceneObject::Create(name, parent ? parent->GetTransform() : nullptr)->AddComponent<rt::SpriteRenderer>();
    }
    static std::vector<const rt::SpriteRenderer*> List() { return rt::SpriteRenderer::InHierarchyOrder(); }
};

TEST_F(DrawLists, SpriteRenderersStayInHierarchyOrderThroughEveryChange) {
    auto* a = Sprite("A");
    auto* a1 = Sprite("A1", a->Owner());
    auto* b = Sprite("B");
    using L = std::vector<const rt::SpriteRenderer*>;
    EXPECT_EQ(List(), (L{a, a1, b}));
    auto* a2 = Sprite("A2", a->Owner());  // made last, listed before B
    EXPECT_EQ(List(), (L{a, a1, a2, b}));
    a1->SetEnabled(false);
    // Turning off the object drops its renderer from the list just as disabling the component
    // does.
    b->Owner()->SetActive(false);
    EXPECT_EQ(List(), (L{a, a2}));
    b->Owner()->SetActive(true);
    b->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(List(), (L{b, a, a2}));
    // A2 now follows its new parent B, ahead of A, although its own place among siblings was never
    // set.
    a2->GetTransform()->SetParent(b->GetTransform());
    EXPECT_EQ(List(), (L{b, a2, a}));
    // Destruction completes later, in the Tick below, yet the list must already skip A.
    rt::Destroy(a->Owner());
    EXPECT_EQ(List(), (L{b, a2})) << "an object on its way out is left out at once";
    rt::Engine::Get().Tick(0.1f);
    EXPECT_EQ(List(), (L{b, a2}));
}

TEST_F(DrawLists, CamerasComeInDepthOrderEvenWhenOnlyADepthChanged) {
    auto* first = rt::SceneObject::Create("First")->AddComponent<rt::Camera>();
    auto* second = rt::SceneObject::Create("Second")->AddComponent<rt::Camera>();
    // The cameras start at equal depth, so this puts First behind Second.
    first->SetDepth(1);
    EXPECT_EQ(rt::Camera::AllEnabled(), (std::vector<rt::Camera*>{second, first}));
    second->SetDepth(2);
    EXPECT_EQ(rt::Camera::AllEnabled(), (std::vector<rt::Camera*>{first, second}));
    first->SetEnabled(false);
    EXPECT_EQ(rt::Camera::AllEnabled(), (std::vector<rt::Camera*>{second}));
}

}  // namespace
