// The input module through the real path: device state in, frames run, notifications out.

#include "tests/framework/input/PointerWorld.h"

#include "runtime/core/Time.h"
#include "runtime/input/Input.h"

#include <stdexcept>

namespace gvtest {
namespace {

using Mode = rt::test::Pointer::Mode;
using Log = std::vector<std::string>;

// Feeds touches, mouse and keys into the device state, runs frames and checks what the input
// module tells the scene objects. Recorder and DragRecorder components write their notifications
// into the shared log, so most tests compare one ordered list for a whole gesture. Small
// components declared inside the tests catch moves, submits and exceptions, and Probe looks at the
// pointer data the module keeps between frames.
class GVInputModuleTest : public PointerWorld {};

// Reads the module's pointer data in the update phase, after the event system ran.
class Probe : public rt::Component {
public:
    // Must be set before the first frame runs, because OnUpdate uses it unchecked.
    GVInputModule* module = nullptr;
    int finger = 0;
    std::vector<std::string> seen;  // per frame: "none", or the name under the kept pointer ("" for nothing)

protected:
    void OnUpdate() override {
        // Keeps two situations apart: no data for the pointer gives "none", while data that hit no
        // object give an empty name.
        const rt::PointerEvent* e = module->GetCurPointerData(finger);
        const rt::SceneObject* o = e ? e->pointerCurrentRaycast.object.Get() : nullptr;
        seen.push_back(!e ? "none" : o ? o->Name() : "");
    }
};

TEST_F(GVInputModuleTest, ATapOnASceneObjectIsDownUpClick) {
    Box("Lamp", {0, 0})->AddComponent<Recorder>();
    rt::test::Pointer finger(h);
    finger.Tap(Screen({0.2f, 0.1f}));
    EXPECT_EQ(log, (Log{"enter Lamp", "down Lamp", "up Lamp", "click Lamp 1", "exit Lamp"}));
}

TEST_F(GVInputModuleTest, TheBanStopsTapsAndNavigationAndATapAfterItWorks) {
    Box("Lamp", {0, 0})->AddComponent<Recorder>();
    auto* selected = rt::SceneObject::Create("Menu");
    struct Mover : rt::Component, rt::MoveTarget {
        void HandleMove(rt::AxisEvent&) override { Note("move"); }
    };
    selected->AddComponent<Mover>();
    // Navigation goes to the selected object, so without a selection the missing "move" would
    // prove nothing about the ban.
    module->GetEventSystem()->SetSelected(selected);
    module->SetBan(true);
    rt::test::Pointer finger(h);
    finger.Tap(Screen({0, 0}));
    rt::Input::ReportKey(rt::Key::Right, true);
    // A full second is longer than the half-second repeat delay, so repeated moves would show up
    // as well.
    h.StepSeconds(1);
    rt::Input::ReportKey(rt::Key::Right, false);
    h.Step();
    // The streamed part is evaluated only when the check fails, that is, when the log has a first
    // entry.
    EXPECT_TRUE(log.empty()) << log.front();
    module->SetBan(false);
    finger.Tap(Screen({0, 0}));
    EXPECT_EQ(log, (Log{"enter Lamp", "down Lamp", "up Lamp", "click Lamp 1", "exit Lamp"}));
}

TEST_F(GVInputModuleTest, ABanDuringAPressReleasesItAsCancelled) {
    auto* lamp = Box("Lamp", {0, 0});
    lamp->AddComponent<Recorder>();
    lamp->AddComponent<DragRecorder>();
    rt::test::Pointer finger(h);
    // The pointer is left pressed in the middle of a drag, the state the ban has to clean up.
    finger.DragWithoutRelease(Screen({0, 0}), Screen({0.3f, 0}), 3);
    log.clear();
    module->SetBan(true);
    // The notifications come from within SetBan, as no frame has run since. There is an "up" but
    // no click, and no drop is sent to anything.
    EXPECT_EQ(log, (Log{"up Lamp", "end-drag Lamp"}));
    finger.Release();
    module->SetBan(false);
    // The finger was lifted during the ban; a frame afterwards shows that nothing is made up for.
    finger.Frame();
    EXPECT_EQ(log, (Log{"up Lamp", "end-drag Lamp"}));  // no click, no second release
}

TEST_F(GVInputModuleTest, PointerDataLastThroughTheFrameATouchEndsAndGoInTheNext) {
    Box("Lamp", {0, 0});
    Box("Stool", {2, 0});
    auto* probe = rt::SceneObject::Create("Probe")->AddComponent<Probe>();
    probe->module = module;
    rt::test::Pointer finger(h);
    finger.Press(Screen({0, 0}));
    finger.MoveTo(Screen({2, 0}));
    finger.Release();
    finger.Frame();
    // One entry per frame: press, move, release and the frame after. The release frame still
    // reports "Stool", so code in the update phase can see where a touch ended.
    EXPECT_EQ(probe->seen, (Log{"Lamp", "Stool", "Stool", "none"}));
    EXPECT_EQ(module->GetCurPointerData(7), nullptr);  // never seen
    EXPECT_EQ(module->GetCurPointerData(-1), nullptr);  // the mouse is not used on a touch device
}

TEST_F(GVInputModuleTest, ACancelledTouchHitsNothingAndClicksNothing) {
    Box("Lamp", {0, 0})->AddComponent<Recorder>();
    auto* probe = rt::SceneObject::Create("Probe")->AddComponent<Probe>();
    probe->module = module;
    rt::test::Pointer finger(h);
    finger.Press(Screen({0, 0}));
    finger.Cancel();
    // In the frame of the cancel the data still exist but name no object, hence the empty string
    // and not "none".
    EXPECT_EQ(probe->seen, (Log{"Lamp", ""}));
    // The pressed object still gets its "up", so it does not stay pressed, but no click follows.
    EXPECT_EQ(log, (Log{"enter Lamp", "down Lamp", "up Lamp", "exit Lamp"}));
}

TEST_F(GVInputModuleTest, OnATouchDeviceTheMouseIsIgnored) {
    Box("Lamp", {0, 0})->AddComponent<Recorder>();
    rt::Input::SetTouchSupported(true);
    rt::Input::ReportMousePosition(Screen({0, 0}));
    rt::Input::ReportMouseButton(0, true);
    h.Step();
    rt::Input::ReportMouseButton(0, false);
    h.Step();
    // Not even a hover is reported, although the mouse lies on the lamp.
    EXPECT_TRUE(log.empty());
}

TEST_F(GVInputModuleTest, MouseClicksOnTheSameObjectCountWithinAThirdOfASecond) {
    Box("Lamp", {0, 0})->AddComponent<Recorder>();
    rt::test::Pointer mouse(h, Mode::Mouse);
    mouse.Tap(Screen({0, 0}));  // 1/60 s press, 1/60 s release
    h.StepSeconds(0.2f);
    mouse.Tap(Screen({0, 0}));  // 0.25 s after the first press
    h.StepSeconds(0.3f);
    mouse.Tap(Screen({0, 0}));
    std::vector<std::string> clicks;
    // Hover, down and up entries are left out; only the click counts matter here.
    for (auto& l : log)
        if (l.starts_with("click")) clicks.push_back(l);
    // The second click comes soon enough to count as 2; the longer pause before the third starts
    // the count again at 1.
    EXPECT_EQ(clicks, (Log{"click Lamp 1", "click Lamp 2", "click Lamp 1"}));
}

TEST_F(GVInputModuleTest, TheMouseHoversAndRefreshesHoverAfterARelease) {
    Box("Lamp", {0, 0})->AddComponent<Recorder>();
    Box("Stool", {2, 0})->AddComponent<Recorder>();
    rt::test::Pointer mouse(h, Mode::Mouse);
    mouse.MoveTo(Screen({0, 0}));
    mouse.Press(Screen({0, 0}));
    mouse.MoveTo(Screen({2, 0}));
    mouse.Release();
    // The "up" goes to the lamp that was pressed although the mouse is over the stool by then, and
    // neither of them gets a click. The stool stays entered because a mouse, unlike a touch,
    // remains after the release.
    EXPECT_EQ(log, (Log{"enter Lamp", "down Lamp", "exit Lamp", "enter Stool", "up Lamp"}));
}

TEST_F(GVInputModuleTest, HeldNavigationRepeatsAfterHalfASecondThenEveryTenth) {
    auto* menu = rt::SceneObject::Create("Menu");
    struct Mover : rt::Component, rt::MoveTarget {
        std::vector<std::string> moves;
        void HandleMove(rt::AxisEvent& e) override {
            char at[32];
            // Two decimals hide the rounding noise of summed frame times but still tell the 0.05 s
            // frames apart.
            std::snprintf(at, sizeof at, "%s %.2f", e.moveDir == rt::MoveDirection::Right ? "R" : "L", rt::Time::UnscaledElapsed());
            moves.push_back(at);
            e.Use();
        }
    };
    auto* mover = menu->AddComponent<Mover>();
    module->GetEventSystem()->SetSelected(menu);
    const double start = rt::Time::UnscaledElapsed();
    ASSERT_NEAR(start, 1 / 60.0, 1e-6);
    const float dt = 0.05f;
    rt::Input::ReportKey(rt::Key::Right, true);
    // The first of the 15 frames moves at once and the last lies 0.70 s after it. Frames 1, 11, 13
    // and 15 give the moves at 0, 0.5, 0.6 and 0.7.
    h.Step(15, dt);  // 0.05 .. 0.75 s after the first frame
    // Both keys change within one frame, so the axis goes straight from right to left without a
    // frame at 0.
    rt::Input::ReportKey(rt::Key::Right, false);
    rt::Input::ReportKey(rt::Key::Left, true);
    // Three frames reach only 0.10 s past the reversal, too short for a repeat, so a single "L" is
    // expected.
    h.Step(3, dt);
    char expect[8][32];
    const double t0 = start + dt;
    const double times[] = {0, 0.5, 0.6, 0.7};
    for (int i = 0; i < 4; ++i) std::snprintf(expect[i], 32, "R %.2f", t0 + times[i]);
    // The reversal is a new key press: it moves at once, then repeats after 0.5 s again.
    std::snprintf(expect[4], 32, "L %.2f", t0 + 0.75);
    EXPECT_EQ(mover->moves, (Log{expect[0], expect[1], expect[2], expect[3], expect[4]}));
}

TEST_F(GVInputModuleTest, AReversedHeldDirectionFollowsATenthAfterTheLastMove) {
    auto* menu = rt::SceneObject::Create("Menu");
    struct Mover : rt::Component, rt::MoveTarget {
        std::vector<double> at;
        void HandleMove(rt::AxisEvent&) override { at.push_back(rt::Time::UnscaledElapsed()); }
    };
    auto* mover = menu->AddComponent<Mover>();
    module->GetEventSystem()->SetSelected(menu);
    rt::Input::ReportKey(rt::Key::Right, true);
    h.Step(1, 0.05f);
    // Left goes down while Right is held (the axis reads 0), then Right lets go: the axis turns
    // round without a key going down in that frame.
    rt::Input::ReportKey(rt::Key::Left, true);
    // The two keys cancel each other out, so this frame sends no move.
    h.Step(1, 0.05f);
    rt::Input::ReportKey(rt::Key::Right, false);
    // The first of these frames is 0.10 s after the Right move and already sends Left. The other
    // three run 0.15 s further.
    h.Step(4, 0.05f);
    // Exactly two moves: after the turn, a tenth of a second is not enough for Left to repeat.
    ASSERT_EQ(mover->at.size(), 2u);
    EXPECT_NEAR(mover->at[1] - mover->at[0], 0.1, 1e-6);
}

TEST_F(GVInputModuleTest, SubmitAndCancelGoToTheSelectedObject) {
    auto* menu = rt::SceneObject::Create("Menu");
    struct Keys : rt::Component, rt::SubmitTarget, rt::CancelTarget, rt::SelectTarget, rt::DeselectTarget {
        void HandleSubmit(rt::EventData&) override { Note("submit"); }
        void HandleCancel(rt::EventData&) override { Note("cancel"); }
        void HandleSelect(rt::EventData&) override { Note("select"); }
        void HandleDeselect(rt::EventData&) override { Note("deselect"); }
    };
    menu->AddComponent<Keys>();
    // Selecting already notifies the object, which is where the leading "select" comes from.
    module->GetEventSystem()->SetSelected(menu);
    rt::Input::ReportKey(rt::Key::Return, true);
    h.Step();
    rt::Input::ReportKey(rt::Key::Return, false);
    rt::Input::ReportKey(rt::Key::Escape, true);
    h.Step();
    // A press on nothing that selects leaves the selection.
    rt::test::Pointer finger(h);
    finger.Tap(Screen({0, 0}));
    // Tapping an empty spot clears the selection, so "deselect" closes the list.
    EXPECT_EQ(log, (Log{"select", "submit", "cancel", "deselect"}));
}

TEST_F(GVInputModuleTest, WithMultiTouchOffASecondFingerNeverPresses) {
    rt::Input::SetMultiTouchEnabled(false);
    Box("Lamp", {0, 0})->AddComponent<Recorder>();
    Box("Stool", {2, 0})->AddComponent<Recorder>();
    rt::test::Pointer first(h, Mode::Touch, 0), second(h, Mode::Touch, 1);
    first.Press(Screen({0, 0}));
    second.Press(Screen({2, 0}));
    // With the first finger gone the second is the only one down, but its later move and release
    // must not turn into a press.
    first.Release();
    second.MoveTo(Screen({2.1f, 0}));
    second.Release();
    EXPECT_EQ(log, (Log{"enter Lamp", "down Lamp", "up Lamp", "click Lamp 1", "exit Lamp"}));
}

TEST_F(GVInputModuleTest, ADragBeginsAtTheThresholdAndEndsWithoutAClick) {
    auto* lamp = Box("Lamp", {0, 0});
    lamp->AddComponent<Recorder>();
    auto* drag = lamp->AddComponent<DragRecorder>();
    Box("Stool", {2, 0})->AddComponent<DragRecorder>();
    rt::test::Pointer finger(h);
    finger.Press(Screen({0, 0}));
    // Just under the 10 px threshold: the press is still a possible click.
    finger.MoveTo(Screen({0, 0}) + rt::Vec2{9.9f, 0});
    EXPECT_EQ(drag->drags, 0);
    // The distance counts from the press point and the limit is inclusive: exactly 10 px begins
    // the drag.
    finger.MoveTo(Screen({0, 0}) + rt::Vec2{10, 0});
    EXPECT_EQ(drag->drags, 1);
    finger.MoveTo(Screen({2, 0}));
    finger.Release();
    // On release the pressed object hears "up" first, then the object below gets the drop, and the
    // dragged one hears the end last. A drop handler thus runs while the drag is still open.
    EXPECT_EQ(log, (Log{"enter Lamp", "down Lamp", "begin-drag Lamp", "exit Lamp", "up Lamp", "drop Stool", "end-drag Lamp"}));
}

TEST_F(GVInputModuleTest, AUIButtonOverASceneObjectTakesTheClickWhateverTheLayers) {
    Box("Lamp", {0, 0})->AddComponent<Recorder>();
    auto* lampRenderer = h.Find("Lamp")->AddComponent<rt::SpriteRenderer>();
    lampRenderer->SetSortingOrder(1000);
    canvas->SetRenderMode(rt::CanvasRenderMode::Camera);
    canvas->SetCamera(camera);
    // The sorting orders are set as far against the UI as the test can make it, -1000 against the
    // sprite's 1000, and the button must still win.
    canvas->SetSortingOrder(-1000);
    h.Step();
    Panel("Button", Screen({0, 0}) - rt::Vec2{50, 50})->AddComponent<Recorder>();
    h.Step();
    rt::test::Pointer finger(h);
    finger.Tap(Screen({0, 0}));
    EXPECT_EQ(log, (Log{"enter Button", "down Button", "up Button", "click Button 1", "exit Button"}));
}

TEST_F(GVInputModuleTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    auto* lamp = Box("Lamp", {0, 0});
    struct Throws : rt::Component, rt::PointerDownTarget {
        void HandlePointerDown(rt::PointerEvent&) override { throw std::runtime_error("broken lamp"); }
    };
    // Sits on the same object as the Recorder and handles the same press, so the exception could
    // cut off the rest of the notifications.
    lamp->AddComponent<Throws>();
    lamp->AddComponent<Recorder>();
    rt::test::Pointer finger(h);
    finger.Tap(Screen({0, 0}));
    // The same list as for an undisturbed tap: the failing handler costs the others neither the
    // press nor the click.
    EXPECT_EQ(log, (Log{"enter Lamp", "down Lamp", "up Lamp", "click Lamp 1", "exit Lamp"}));
    EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Error, "broken lamp")) << h.Log().Dump();
}

}  // namespace
}  // namespace gvtest
