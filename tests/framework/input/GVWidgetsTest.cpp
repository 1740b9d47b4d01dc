// The pointer listener and the buttons, through taps and clicks on a UI canvas.

#include "tests/framework/input/PointerWorld.h"

#include "framework/core/GVSchedule.h"
#include "framework/input/GVBanChildrenTouch.h"
#include "framework/input/GVButtonScale.h"
#include "framework/input/GVButtonToggle.h"
#include "framework/input/GVEventTriggerListener.h"
#include "framework/input/GVGrayMaterial.h"
#include "framework/input/GVImageGray.h"
#include "runtime/core/Time.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/ClickFeedback.h"

namespace gvtest {
namespace {

using Mode = rt::test::Pointer::Mode;
using Log = std::vector<std::string>;

// What the widgets' events and the listener's lists call.
struct Ear {
    void Click() { Note("onClick"); }
    void LongPress() { Note("long"); }
    // The flag means disabled, so true is written as "off" and false as "on".
    void Toggled(bool v) { Note(std::string("onClick ") + (v ? "off" : "on")); }
    void Changed(bool v) { Note(std::string("onValueChange ") + (v ? "off" : "on")); }
    // Writes the object's name, while AlsoHeard writes a fixed word, so the log shows which of two
    // handlers ran first.
    void Heard(rt::SceneObject* go, rt::PointerEvent&) { Note("heard " + go->Name()); }
    void AlsoHeard(rt::SceneObject*, rt::PointerEvent&) { Note("also"); }
};

// Gives the PointerWorld fixture a running scheduler and one Ear for the widgets' events. The Ear
// writes through Note() into the same log as the pointer recorders, so a single comparison checks
// both what was called and in which order.
class GVWidgetsTest : public PointerWorld {
protected:
    void SetUp() override {
        // The base comes first because it creates the world that the scheduler's object joins. The
        // base TearDown() deletes the scheduler again.
        PointerWorld::SetUp();
        UseScheduler();
    }
    // Both lookups are dereferenced unchecked, so the name must be an existing path below Canvas,
    // such as "Bag/Slot" for a nested panel.
    rt::Vec2 Centre(const char* name) { return *rt::test::Pointer::ScreenPointOf(*h.Find(std::string("Canvas/") + name)); }
    Ear ear;
};

TEST_F(GVWidgetsTest, TheListenerIsOnePerObjectAndCallsItsHandlersInOrder) {
    auto* panel = Panel("Panel", {100, 100});
    auto* listener = GVEventTriggerListener::Get(panel);
    EXPECT_EQ(GVEventTriggerListener::Get(panel), listener);
    EXPECT_EQ(panel->GetComponents<GVEventTriggerListener>().size(), 1u);
    // Added before Heard on purpose: the click must then log "also" ahead of "heard Panel".
    listener->OnClick.Add({&ear, &Ear::AlsoHeard});
    listener->OnClick.Add({&ear, &Ear::Heard});
    EXPECT_FALSE(listener->OnUp.Remove({&ear, &Ear::Heard}));  // not there: nothing changes
    listener->OnDown.Add({&ear, &Ear::Heard});
    // The UI raycast never asks the filter flag: the listener still hears the tap.
    listener->RaycasetValid = false;
    rt::test::Pointer finger(h);
    finger.Tap(Centre("Panel"));
    EXPECT_EQ(log, (Log{"heard Panel", "also", "heard Panel"}));  // down, then the click's two
}

// "answer" is the one click answer of every button (the game's click sound), after the handlers.
TEST_F(GVWidgetsTest, AButtonGrowsWhilePressedAndClicksOnlyForThePrimaryButton) {
    // The answer captures nothing: Note() finds the log through g_log, which TearDown() sets to
    // null, so an answer still installed after the test writes nowhere.
    rt::ClickFeedback::Set([] { Note("answer"); });
    auto* o = Panel("OK", {100, 100});
    auto* button = o->AddComponent<GVButtonScale>();
    button->onClick().AddListener({&ear, &Ear::Click});
    rt::test::Pointer mouse(h, Mode::Mouse);
    mouse.Press(Centre("OK"), 1);  // the right button: nothing at all
    EXPECT_EQ(o->GetTransform()->LocalScale(), (rt::Vec3{1, 1, 1}));
    mouse.Release(1);
    mouse.Press(Centre("OK"));
    EXPECT_EQ(o->GetTransform()->LocalScale(), (rt::Vec3{1.1f, 1.1f, 1}));
    EXPECT_TRUE(button->IsDown());
    mouse.Release();
    EXPECT_EQ(o->GetTransform()->LocalScale(), (rt::Vec3{1, 1, 1}));
    EXPECT_EQ(log, (Log{"onClick", "answer"}));
    // Pressed while interactable, released after: it stays big until an interactable release.
    mouse.Press(Centre("OK"));
    button->Setinteractable(false);
    mouse.Release();
    EXPECT_EQ(o->GetTransform()->LocalScale(), (rt::Vec3{1.1f, 1.1f, 1}));
    // A full tap while not interactable neither clicks nor restores the size, so the log stays as
    // it was.
    mouse.Tap(Centre("OK"));
    EXPECT_EQ(log, (Log{"onClick", "answer"}));
    button->Setinteractable(true);
    // The press finds the button still at 1.1. Ending at exactly 1 shows that the leftover growth
    // is not taken for the resting size.
    mouse.Tap(Centre("OK"));
    EXPECT_EQ(o->GetTransform()->LocalScale(), (rt::Vec3{1, 1, 1}));
    EXPECT_EQ(log, (Log{"onClick", "answer", "onClick", "answer"}));
}

TEST_F(GVWidgetsTest, GreyingMarksTheImagesOwnMaterialOnly) {
    // Two buttons made from one template draw with one shared material.
    auto shared = GVNewUIMaterial();
    auto* a = Panel("A", {100, 100});
    auto* b = Panel("B", {300, 100});
    for (auto* o : {a, b}) o->GetComponent<rt::Image>()->SetMaterial(shared);
    auto* button = a->AddComponent<GVButtonScale>();
    button->Setinteractable(true);  // unchanged: nothing happens
    button->Setinteractable(false);
    // Greying must give image A a material of its own: the keyword shows there, but neither on B
    // nor on the shared material both were given.
    EXPECT_TRUE(a->GetComponent<rt::Image>()->MaterialForRendering()->IsKeywordEnabled(GVGrayKeyword));
    EXPECT_FALSE(b->GetComponent<rt::Image>()->MaterialForRendering()->IsKeywordEnabled(GVGrayKeyword));
    EXPECT_FALSE(shared->IsKeywordEnabled(GVGrayKeyword));
    button->Setinteractable(true);
    // Turning interactable back on clears the keyword again.
    EXPECT_FALSE(a->GetComponent<rt::Image>()->MaterialForRendering()->IsKeywordEnabled(GVGrayKeyword));

    // The separate grey component has to keep the same rule as the button: mark the image's own
    // copy and leave the shared material alone.
    auto* gray = b->AddComponent<GVImageGray>();
    gray->SetIsGray(true);
    EXPECT_TRUE(b->GetComponent<rt::Image>()->MaterialForRendering()->IsKeywordEnabled(GVGrayKeyword));
    EXPECT_FALSE(shared->IsKeywordEnabled(GVGrayKeyword));
    // A shared material given to the image later is copied before it is marked.
    b->GetComponent<rt::Image>()->SetMaterial(shared);
    EXPECT_TRUE(b->GetComponent<rt::Image>()->MaterialForRendering()->IsKeywordEnabled(GVGrayKeyword));
    EXPECT_FALSE(shared->IsKeywordEnabled(GVGrayKeyword));
    gray->SetIsGray(false);
    EXPECT_FALSE(b->GetComponent<rt::Image>()->MaterialForRendering()->IsKeywordEnabled(GVGrayKeyword));
}

TEST_F(GVWidgetsTest, ALongPressRaisesEveryFrameWhileHeldAndOnlyWhenAsked) {
    auto* o = Panel("Hold", {100, 100});
    // The long press is asked for while the object is inactive, so the flag is already set when
    // activation runs.
    o->SetActive(false);
    auto* button = o->AddComponent<GVButtonScale>();
    button->SetisLongPress(true);
    button->onLongPress().AddListener({&ear, &Ear::LongPress});
    o->SetActive(true);
    // Has a listener but never asks for long presses, so holding it must stay silent.
    auto* other = Panel("Plain", {300, 100})->AddComponent<GVButtonScale>();
    other->onLongPress().AddListener({&ear, &Ear::LongPress});
    rt::test::Pointer finger(h);
    finger.Press(Centre("Hold"));  // the press frame counts
    finger.Frame(3);
    finger.Release();
    // One call for the press frame and three for the held frames make four; the release adds none.
    EXPECT_EQ(log, (Log{"long", "long", "long", "long"}));
    log.clear();
    finger.Press(Centre("Plain"));
    finger.Frame(3);
    finger.Release();
    EXPECT_TRUE(log.empty());
}

TEST_F(GVWidgetsTest, AToggleSwapsItsSpriteAndRaisesValueChangeThenClick) {
    auto* o = Panel("Sound", {100, 100});
    auto* toggle = o->AddComponent<GVButtonToggle>();
    toggle->onClick().AddListener({&ear, &Ear::Toggled});
    toggle->onValueChange().AddListener({&ear, &Ear::Changed});
    rt::ClickFeedback::Set([] { Note("answer"); });
    // The toggle starts enabled, so setting false changes nothing and raises no event.
    toggle->SetisDisable(false);  // unchanged
    EXPECT_TRUE(log.empty());
    // Setting the value from code raises the value change alone, without a click or the click
    // answer.
    toggle->SetisDisable(true);
    EXPECT_EQ(log, (Log{"onValueChange off"}));
    log.clear();
    rt::test::Pointer finger(h);
    // The tap turns disabled back to enabled. The value change comes first, the click then already
    // carries the new value, and the answer comes last.
    finger.Tap(Centre("Sound"));
    EXPECT_EQ(log, (Log{"onValueChange on", "onClick on", "answer"}));
    // With the toggle on again no override is left, so the image shows its own sprite.
    EXPECT_EQ(o->GetComponent<rt::Image>()->OverrideSprite(), nullptr);
    toggle->SetInteractable(false);
    finger.Tap(Centre("Sound"));
    // The three entries are those of the earlier tap: a tap while not interactable adds nothing
    // and leaves the value alone.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(GVWidgetsTest, ABanOnAParentKeepsEveryChildFromThePointer) {
    auto* parent = Panel("Bag", {100, 100});
    auto* ban = parent->AddComponent<GVBanChildrenTouch>();
    // The slot is created after the ban component was added, and is still covered once the ban is
    // switched on.
    auto* child = Panel("Slot", {0, 0}, parent->GetTransform());
    child->AddComponent<Recorder>();
    ban->SetIsBan(true);
    rt::test::Pointer finger(h);
    finger.Tap(Centre("Bag/Slot"));
    // Not even an enter is heard, so the child is kept out of the hit test as a whole and does not
    // merely miss its click.
    EXPECT_TRUE(log.empty());
    ban->SetIsBan(false);
    finger.Tap(Centre("Bag/Slot"));
    // After the ban is lifted the same tap gives the full sequence, which shows that the silence
    // before came from the ban and not from a missed point.
    EXPECT_EQ(log, (Log{"enter Slot", "down Slot", "up Slot", "click Slot 1", "exit Slot"}));
}

}  // namespace
}  // namespace gvtest
