// Screen fitting to the safe area, and the link of a placed view to its controller.

#include "framework/input/GVInputTypes.h"
#include "framework/input/GVScreenFit.h"
#include "framework/ui/GVUIMananger.h"
#include "framework/core/GVEventManager.h"
#include "runtime/core/Device.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

// Checks that a full-screen rectangle is fitted to the device's safe area once, and that a placed
// view hands its object to the controller registered under its UIID. For the fitting, the safe
// area is set first, FullScreen() builds the canvas and the rectangle, and a harness step runs
// before the corners are read. The link test needs no canvas: it registers a controller, then
// activates an object whose id is already set.
class SafeAreaTest : public ::testing::Test {
protected:
    // A full-screen rectangle under an overlay canvas (one canvas unit per pixel).
    rt::RectTransform* FullScreen() {
        auto* canvasObject = rt::SceneObject::CreateWith<rt::RectTransform>("Canvas");
        canvasObject->AddComponent<rt::Canvas>();
        auto* go = rt::SceneObject::CreateWith<rt::RectTransform>("Safe", canvasObject->GetTransform());
        auto* rect = static_cast<rt::RectTransform*>(go->GetTransform());
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        // A depth other than zero, so that the test can tell whether fitting keeps z.
        rect->SetLocalPosition({rect->LocalPosition().x, rect->LocalPosition().y, 3});
        go->AddComponent<GVLayoutSafeArea>();
        return rect;
    }
    static void Corners(rt::RectTransform* r, rt::Vec3 out[4]) { r->GetWorldCorners(out); }
    rt::test::Harness h;
};

TEST_F(SafeAreaTest, TheWholeScreenChangesNothingAndANotchIsKeptClear) {
    h.SetScreenSize(400, 800);
    struct Case {
        const char* what;
        rt::Rect safe;
    };
    const Case cases[] = {{"whole screen", {0, 0, 400, 800}},
                          {"notch at the top, bar at the bottom", {0, 30, 400, 700}},
                          {"cut-out on the left", {40, 0, 360, 800}}};
    for (const Case& c : cases) {
        rt::Device::SetSafeArea(c.safe);
        rt::RectTransform* rect = FullScreen();
        h.Step();
        rt::Vec3 corners[4];
        Corners(rect, corners);
        // Corner 0 is the lower left and corner 2 the upper right. With one canvas unit per pixel
        // they match the safe area directly: the notch case expects y from 30 to 730.
        EXPECT_FLOAT_EQ(corners[0].x, c.safe.x) << c.what;
        EXPECT_FLOAT_EQ(corners[0].y, c.safe.y) << c.what;
        EXPECT_FLOAT_EQ(corners[2].x, c.safe.x + c.safe.width) << c.what;
        EXPECT_FLOAT_EQ(corners[2].y, c.safe.y + c.safe.height) << c.what;
        EXPECT_FLOAT_EQ(rect->LocalPosition().z, 3) << c.what;
        // Fitted once: a later change of the safe area does not move it.
        rt::Device::SetSafeArea({0, 0, 10, 10});
        h.Step();
        Corners(rect, corners);
        EXPECT_FLOAT_EQ(corners[0].y, c.safe.y) << c.what;
        // The parent is the canvas, so the rectangle goes with it and the next case builds its own
        // pair.
        rt::Destroy(rect->Owner()->Parent());
        h.Step();
    }
}

struct LinkCtrl : GVUIBaseCtrl {
    rt::SceneObject* linked = nullptr;
    void Link(rt::SceneObject* obj) override { linked = obj; }
};

TEST(UILinkTest, HandsItsObjectToTheControllerOrLogsOneError) {
    rt::test::Harness h;
    GVEventManager bus;
    // The bus lives on this test's stack, so the shared pointer to it has to be cleared before the
    // test returns.
    GVEventManager::SetSP(&bus);
    auto ctrl = std::make_unique<LinkCtrl>();
    // Ownership moves to the manager on the next line; this plain pointer is for looking at the
    // controller and is not used after ResetForTests().
    LinkCtrl* c = ctrl.get();
    GVUIMananger::SP()->RegisterUICtrl(42, std::move(ctrl));
    auto* placed = rt::SceneObject::Create("Placed");
    // Inactive while the component is added, so that UIID is already 42 when activation makes the
    // link look for its controller.
    placed->SetActive(false);
    placed->AddComponent<GVUILink>()->UIID = 42;
    placed->SetActive(true);
    EXPECT_EQ(c->linked, placed);

    // No controller is registered under 7: that must log one error and leave the first
    // controller's object as it was.
    auto* stray = rt::SceneObject::Create("Stray");
    stray->SetActive(false);
    stray->AddComponent<GVUILink>()->UIID = 7;
    stray->SetActive(true);
    EXPECT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_EQ(c->linked, placed);
    GVUIMananger::ResetForTests();
    GVEventManager::SetSP(nullptr);
}

}  // namespace
