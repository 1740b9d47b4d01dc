// The pointer playground scene (the one a person opens with ./play.sh), started through the
// director as the game starts, and played with a finger and the mouse.

#include "framework/core/GVDirector.h"
#include "framework/core/GVEngineConfig.h"
#include "framework/core/GVLaunchApp.h"
#include "framework/input/DragManager.h"
#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVButtonScale.h"
#include "framework/input/GVButtonToggle.h"
#include "framework/input/GVInputTypes.h"
#include "framework/input/GVPointerSamples.h"
#include "framework/ui/GVUITypes.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/SortingLayers.h"
#include "runtime/ui/Text.h"
#include "tests/support/Harness.h"
#include "tests/support/Pointer.h"

#include <gtest/gtest.h>

namespace {

using Mode = rt::test::Pointer::Mode;

// What the game's launch class does for the pointer layer.
class PlaygroundLaunch : public GVLaunchApp {
public:
    // Multi-touch is switched off for the game, so a drag follows one finger, and the drag manager
    // is set up before any card can be picked up.
    void StartUp() override {
        rt::Input::SetMultiTouchEnabled(false);
        DragManager::SP()->Init();
    }
};

class PointerPlaygroundTest : public ::testing::Test {
protected:
    // The order matters: the component types, the config loader and the launch class are
    // registered and the director's startup hook is installed before Boot(), because booting the
    // scene needs them. The step after it lets the started scene run a frame before a test touches
    // it.
    void SetUp() override {
        rt::test::InstallPointerRuntime();
        GVRegisterUITypes();
        GVRegisterInputTypes();
        GVEngineConfig::RegisterLoader();
        rt::TypeRegistry::Get().RegisterClass("Brevane", "Launch", [] { return std::make_unique<PlaygroundLaunch>(); });
        h.SetScreenSize(640, 1136);
        rt::SortingLayers::LoadFromContent();
        GVDirector::InstallStartupHook();
        rt::Engine::Get().Boot("PointerPlayground");
        h.Step();
    }
    // Nothing is checked for null, so the path must name an object in the scene that carries a
    // Text.
    std::string Label(const char* path) { return h.Find(path)->GetComponent<rt::Text>()->GetText(); }

    // Built as a member, so the content folder is already known when SetUp() loads the sorting
    // layers from it.
    rt::test::Harness h{rt::test::Harness::SourcePath("tests/framework/input/content")};
};

TEST_F(PointerPlaygroundTest, TheDirectorGivesTheCameraItsRaycaster) {
    auto* raycaster = h.Find("Main Camera")->GetComponent<GV2DRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    EXPECT_EQ(raycaster->MaxRayIntersections(), 32);
}

TEST_F(PointerPlaygroundTest, TheLampCountsTapsAndTheButtonsAnswer) {
    rt::test::Pointer finger(h);
    // Asserted, so a lamp that cannot be tapped stops the test here instead of showing up as a
    // wrong count in the label.
    ASSERT_TRUE(finger.Tap("Lamp"));
    ASSERT_TRUE(finger.Tap("Lamp"));
    EXPECT_EQ(Label("UI/LampLabel"), "Lamp: 2 taps");
    auto* button = h.Find("UI/ScaleButton");
    // Press and release are split so that the size can be read while the finger is down; a whole
    // tap would already have restored it.
    finger.Press(*finger.ScreenPointOf("UI/ScaleButton"));
    EXPECT_EQ(button->GetTransform()->LocalScale(), (rt::Vec3{1.1f, 1.1f, 1}));
    finger.Release();
    EXPECT_EQ(button->GetTransform()->LocalScale(), (rt::Vec3{1, 1, 1}));
    ASSERT_TRUE(finger.Tap("UI/Toggle"));
    EXPECT_TRUE(h.Find("UI/Toggle")->GetComponent<GVButtonToggle>()->isDisable());
}

TEST_F(PointerPlaygroundTest, ACardDraggedOntoTheDoorIsTaken) {
    rt::test::Pointer finger(h);
    // The card is a UI element and the door lies outside the UI tree, so the drop has to pass from
    // the canvas to an object in the scene.
    ASSERT_TRUE(finger.Drag("UI/Card", "Door"));
    EXPECT_EQ(Label("UI/DoorLabel"), "Door got Card");
    EXPECT_EQ(h.Find("Door")->GetComponent<GVSampleDropTarget>()->Drops(), 1);
    EXPECT_FALSE(DragManager::SP()->IsDragging());
    // The drag itself is over with the release, but the dragged copy is looked for only after one
    // more frame, which gives its removal time to happen.
    finger.Frame();
    EXPECT_EQ(h.Find("UI/DragItem"), nullptr);
}

TEST_F(PointerPlaygroundTest, WithTheMouseABagItemDroppedOnTheShelfIsRefused) {
    rt::test::Pointer mouse(h, Mode::Mouse);
    ASSERT_TRUE(mouse.Drag("UI/Bag/Content/Item2", "Shelf"));
    // A refused drop still has to end the drag, so the manager must be idle afterwards just as it
    // is after an accepted one.
    EXPECT_EQ(Label("UI/DoorLabel"), "Shelf refused Item2");
    EXPECT_FALSE(DragManager::SP()->IsDragging());
}

}  // namespace
