// What a player sees of the bag, drawn by the real front end into headless screenshots of the
// fixture scene: the close-up popping in over the dimmed scene and bag, three slots with one
// reading "2", and the key dragged over the door. The pictures go to $BREVANE_SHOT_DIR when set
// (else a temporary folder); the checks read their pixels.

#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollView.h"
#include "tests/game/bag/BagFixture.h"
#include "game/flow/LevelManager.h"
#include "tests/support/OffscreenFrame.h"

#include <SDL.h>

#include <array>
#include <memory>

namespace bvtest {
namespace {

using Rgb = rt::test::OffscreenFrame::Rgb;
int Brightness(Rgb c) { return c[0] + c[1] + c[2]; }

using Camera = rt::test::OffscreenFrame;

class BagScreenshotTest : public BagTest {
protected:
    void TearDown() override {
        camera.reset();
        BagTest::TearDown();
    }
    void Shoot(const std::string& name) { camera->Shoot(name); }
    Rgb At(rt::Vec2 screen) const { return camera->At(screen); }
    // A point on a slot's count badge (bottom right corner), beside its digit.
    rt::Vec2 BadgeOf(int id) {
        auto* rect = dynamic_cast<rt::RectTransform*>(Bag()->Slot(id)->Owner()->GetTransform());
        rt::Vec3 c[4];
        rect->GetWorldCorners(c);
        const rt::Camera* cam = rect->Owner()->GetComponentInParent<rt::Canvas>()->EventCamera();
        const rt::Vec3 corner = cam ? cam->WorldToScreenPoint(c[3]) : c[3];
        return {corner.x - 30, corner.y + 16};
    }

    std::unique_ptr<Camera> camera = std::make_unique<Camera>("brevane-bag-shots");
};

TEST_F(BagScreenshotTest, TheCloseUpThreeSlotsAndTheKeyOverTheDoor) {
    Take(1);
    Take(2);
    Take(6);
    Take(6);
    Step(2);
    Shoot("bag-three-slots");
    const auto strip = rt::Vec2{600, 150};
    const Rgb stripLit = At(strip);
    ASSERT_EQ(Bag()->Items().size(), 3u);
    EXPECT_EQ(Label(6), "2");
    // A single item has no count badge; the pile of two has one.
    EXPECT_NE(At(BadgeOf(1)), At(BadgeOf(6)));
    EXPECT_EQ(At(BadgeOf(1)), At(BadgeOf(2)));
    EXPECT_EQ(At(BadgeOf(1)), At(BadgeOf(1) - rt::Vec2{20, 0})) << "the slot's own face, no badge";
    // The strip's content is as wide as its slots: the last slot sits right of the first two.
    auto* content = dynamic_cast<rt::RectTransform*>(Bag()->View()->ScrollView->Content());
    EXPECT_LT(content->Size().x, 3 * 112 + 2 * 12 + 1);

    // The close-up pops in over the scene and the bag, both dimmed by its backdrop.
    PickUp(3);
    Step(4);
    Shoot("bag-closeup-popping");
    EXPECT_LT(Brightness(At(strip)), Brightness(stripLit)) << "the bag strip is dimmed under the close-up";
    Step(20);
    Shoot("bag-closeup");
    PressOK();
    Step(2);

    DragTo(1, "FrontDoor", false);
    Step(2);
    Shoot("bag-key-over-door");
    ASSERT_NE(DragManager::SP(), nullptr);
    EXPECT_TRUE(DragManager::SP()->IsDragging());
    finger.Release();
    Step();
    EXPECT_EQ(Machine("FrontDoor")->ActiveStateName(), "Open");
}

// The same in a shipped level, with the HUD: its close-up and the dragged key pass over the bag.
class BagInLevelScreenshotTest : public FlowTest {
protected:
    void TearDown() override {
        camera.reset();
        FlowTest::TearDown();
    }
    std::unique_ptr<Camera> camera = std::make_unique<Camera>("brevane-bag-shots");
    rt::test::Pointer finger{harness};
};

TEST_F(BagInLevelScreenshotTest, TheCloseUpAndTheDraggedKeyDrawOverTheBag) {
    rt::Input::SetTouchSupported(true);
    Boot("StageScene");
    SetProgress({{"s1", 1}});  // a player who has seen the guide, which would cover the level
    LevelManager::SP()->CreateLevel("s2");
    Step(3);
    ASSERT_TRUE(finger.Tap("Doormat"));
    Step(2);
    ASSERT_TRUE(finger.Tap("BrassKey2"));
    Step(25);
    camera->Shoot("level-closeup");
    const rt::Vec2 strip{600, 150};
    const Rgb dimmed = camera->At(strip);
    auto* closeUp = GVUIMananger::SP()->GetUICtrl(BVUIConfig::BagItemPanel);
    ASSERT_TRUE(closeUp && closeUp->IsShow());
    auto ok = rt::test::Pointer::ScreenPointOf(*static_cast<BagItemPanelCtrl*>(closeUp)->View()->okBtn->Owner());
    ASSERT_TRUE(ok);
    finger.Tap(*ok);
    Step(2);
    camera->Shoot("level-bag");
    EXPECT_LT(Brightness(dimmed), Brightness(camera->At(strip))) << "the close-up's backdrop covers the bag";

    auto* bag = static_cast<BagPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::BagPanel));
    ASSERT_NE(bag->Slot(1), nullptr);
    auto from = rt::test::Pointer::ScreenPointOf(*bag->Slot(1)->Owner());
    ASSERT_TRUE(from);
    // Held just above the strip, where the key overlaps it.
    finger.DragWithoutRelease(*from, *from + rt::Vec2{120, 90}, 12);
    Step(2);
    camera->Shoot("level-key-over-bag");
    finger.Release();
    Step();
}

}  // namespace
}  // namespace bvtest
