// Drag and drop: pulling an entry out of a scroll view, moving its visual, dropping it on a
// scene object, through touches and the mouse and real frames.

#include "tests/framework/input/PointerWorld.h"

#include "framework/core/GVSchedule.h"
#include "framework/input/DragComponent.h"
#include "framework/input/DragEntryComponent.h"
#include "framework/input/DragManager.h"
#include "framework/input/DropComponent.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "runtime/ui/ScrollView.h"

namespace gvtest {
namespace {

using Mode = rt::test::Pointer::Mode;
using Log = std::vector<std::string>;

// Drives whole drag gestures through simulated touches or the mouse and compares the order of
// callbacks with a list of strings. A pull upward out of the scroll view makes the slot's
// component ask Slot for a drag; Slot builds a Visual under the canvas and hands it out together
// with its own name as the payload. DragManager then holds that drag until the pointer is
// released, when a Target under the pointer is judged and the visual hears the result. Slot,
// Visual and Target report through Note into the log inherited from the fixture, so a test that
// runs several gestures has to clear it in between.
class Visual : public UIDragEntry {
public:
    void BeginDrag(const rt::Value& data) override { Note("begin " + data.AsString()); }
    // The base class does the real positioning; the counter only shows whether a visual still gets
    // moves, for instance after a second drag has replaced it.
    void MovePosition(rt::Camera* camera, rt::Vec3 p) override {
        UIDragEntry::MovePosition(camera, p);
        ++moves;
    }
    // The visual removes its own object here, so a drag leaves nothing on the canvas once the
    // destruction has been carried out.
    void OnDrop(bool isDrop, DragDataInfo&) override {
        Note(std::string("visual drop ") + (isDrop ? "made" : "missed"));
        rt::Destroy(Owner());
    }
    void ForceDestroy() override {
        Note("visual cancelled");
        rt::Destroy(Owner());
    }
    int moves = 0;
};

// A bag slot: makes the visual under the canvas and hands out its name as the payload.
class Slot : public rt::Component, public IDrag {
public:
    std::shared_ptr<DragDataInfo> StartDrag() override {
        // Refusing comes before any object is made, so a null result leaves no stray DragItem
        // behind.
        if (refuse) return nullptr;
        auto* canvas = rt::SceneObject::Find("Canvas");
        auto* o = rt::SceneObject::CreateWith<rt::RectTransform>("DragItem", canvas->GetTransform());
        // A UI graphic and a 2D collider are both added so that a test can check that neither kind
        // stays a raycast target while dragged.
        o->AddComponent<rt::Image>();
        o->AddComponent<rt::BoxCollider2D>();
        auto* visual = o->AddComponent<Visual>();
        // Slot calls BeginDrag itself, before the info is returned, which is why "begin" is the
        // first entry of a drag's log.
        visual->BeginDrag(rt::Value(Name()));
        auto info = std::make_shared<DragDataInfo>();
        info->DragEntry = visual;
        info->Data = rt::Value(Name());
        return info;
    }
    bool refuse = false;
};

class Target : public DropComponent {
public:
    // Reads accept at the moment of the drop, so a test can change the answer between gestures. A
    // false keeps OnDrop from being called.
    bool DropJudge(DragDataInfo& info) override {
        Note("judge " + Name() + " " + info.Data.AsString());
        return accept;
    }
    void OnDrop(DragDataInfo&) override { Note("drop " + Name()); }
    bool accept = true;
};

class DragAndDropTest : public PointerWorld {
protected:
    void SetUp() override {
        PointerWorld::SetUp();
        UseScheduler();
        DragManager::SP()->Init();
        // The bag: a 400x200 scroll view centred at (320, 200) whose 600-high content holds
        // three slots, 100 apart from the top.
        bag = Panel("Bag", {320, 200});
        auto* bagRect = static_cast<rt::RectTransform*>(bag->GetTransform());
        bagRect->SetSizeDelta({400, 200});
        scroll = bag->AddComponent<rt::ScrollView>();
        scroll->SetHorizontal(false);
        auto* content = rt::SceneObject::CreateWith<rt::RectTransform>("Content", bagRect);
        auto* cr = static_cast<rt::RectTransform*>(content->GetTransform());
        // Anchors and pivot all sit at the top centre, so an anchored y of 0 means scrolled to the
        // top and a growing y means the content has moved up.
        cr->SetAnchors({0.5f, 1}, {0.5f, 1});
        cr->SetPivot({0.5f, 1});
        cr->SetSizeDelta({400, 600});
        cr->SetAnchoredPosition({0, 0});
        scroll->SetContent(cr);
        for (int i = 1; i <= 3; ++i) {
            auto* slot = rt::SceneObject::CreateWith<rt::RectTransform>("Slot" + std::to_string(i), cr);
            auto* r = static_cast<rt::RectTransform*>(slot->GetTransform());
            r->SetAnchors({0.5f, 1}, {0.5f, 1});
            r->SetSizeDelta({380, 90});
            // The slot centres lie 50, 150 and 250 below the content's top. The bag spans y 100 to
            // 300, so slot 1 is centred at 250, slot 2 at 150, and slot 3 at 50, below the visible
            // part.
            r->SetAnchoredPosition({0, -50.f - 100.f * float(i - 1)});
            slot->AddComponent<rt::Image>();
            slot->AddComponent<Slot>();
            // This component looks for an IDrag when a drag starts and logs an error if there is
            // none, so it needs the Slot beside it.
            slot->AddComponent<ScrollRectDragComponent>();
        }
        // Door and Wall are the same kind of box, but only Door carries a drop component; Wall
        // serves as the hit that cannot take a drop.
        door = Box("Door", {0, 3})->AddComponent<Target>();
        Box("Wall", {-2, 3});
        // One frame before any input lets the physics bodies follow the transforms just set, so
        // that raycasts find the boxes.
        h.Step();
    }
    // Presses slot 1, moves 10 px up (the drag begins there) and then pull more pixels.
    void Pull(rt::test::Pointer& p, float pull) {
        p.Press(slot1);
        p.MoveTo(slot1 + rt::Vec2{0, 10});
        p.MoveTo(slot1 + rt::Vec2{0, 10 + pull});
    }

    // Screen centre of slot 1 while the content is at the top: the bag's top edge at 300 minus 50.
    // It must change along with the layout in SetUp.
    const rt::Vec2 slot1{320, 250};
    rt::SceneObject* bag = nullptr;
    rt::ScrollView* scroll = nullptr;
    Target* door = nullptr;
};

TEST_F(DragAndDropTest, AnAcceptedDropCallsJudgeDropThenTheVisual) {
    rt::test::Pointer finger(h);
    // 55 is the smallest pull that takes the entry out; 54.9 still scrolls.
    Pull(finger, 55);
    ASSERT_TRUE(DragManager::SP()->IsDragging());
    EXPECT_FALSE(scroll->Dragging());  // the scroll view heard the end of its drag: it settles
    finger.MoveTo(Screen({0, 3}));
    finger.Release();
    EXPECT_EQ(log, (Log{"begin Slot1", "judge Door Slot1", "drop Door", "visual drop made"}));
    EXPECT_FALSE(DragManager::SP()->IsDragging());
    // The visual asked for its destruction during the release; a frame has to pass before the
    // lookup can expect it gone.
    finger.Frame();
    EXPECT_EQ(h.Find("Canvas/DragItem"), nullptr);
}

TEST_F(DragAndDropTest, RefusedOrMissedDropsTellOnlyTheVisual) {
    struct Case {
        const char* what;
        rt::Vec2 at;
        bool accept;
        Log expect;
    };
    // The three ways to miss: a target that says no, a hit without a drop component, and a point
    // with no box. Only the first reaches the judge, and in each of them the visual hears false.
    const Case cases[] = {
        {"refused", Screen({0, 3}), false, {"begin Slot1", "judge Door Slot1", "visual drop missed"}},
        {"over no drop component", Screen({-2, 3}), true, {"begin Slot1", "visual drop missed"}},
        {"over nothing", Screen({2, -3}), true, {"begin Slot1", "visual drop missed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so entries of the previous gesture must go first.
        log.clear();
        door->accept = c.accept;
        rt::test::Pointer finger(h);
        Pull(finger, 60);
        finger.MoveTo(c.at);
        finger.Release();
        // Lets the destroyed visual disappear before the next case starts its own drag.
        finger.Frame();
        EXPECT_EQ(log, c.expect);
        EXPECT_FALSE(DragManager::SP()->IsDragging());
    }
}

TEST_F(DragAndDropTest, ATargetOnTheParentOfTheHitObjectIsNotFound) {
    Box("Knob", {0, 0}, 0, door->GetTransform());  // a child of the door, in front of it
    // A smaller z is nearer to the camera, so at z = -1 the knob covers the door's centre and
    // becomes the hit object.
    h.Find("Door/Knob")->GetTransform()->SetPosition({0, 3, -1});
    rt::test::Pointer finger(h);
    Pull(finger, 60);
    finger.MoveTo(Screen({0, 3}));
    finger.Release();
    // No "judge Door" appears: the drop component is looked up on the hit object itself, not on
    // its parents.
    EXPECT_EQ(log, (Log{"begin Slot1", "visual drop missed"}));
}

TEST_F(DragAndDropTest, FiftyFivePixelsPullAndLessScrolls) {
    rt::test::Pointer finger(h);
    const rt::Vec2 before = scroll->Content()->AnchoredPosition();
    Pull(finger, 54.9f);
    EXPECT_FALSE(DragManager::SP()->IsDragging());
    EXPECT_TRUE(scroll->Dragging());
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y - before.y, 54.9f, 0.01f);  // it scrolled from where the drag began
    // 65 px from the press less the 10 before the drag began is exactly 55, so the limit itself
    // already pulls. The same gesture can go from scrolling to dragging.
    finger.MoveTo(slot1 + rt::Vec2{0, 65});
    EXPECT_TRUE(DragManager::SP()->IsDragging());
    // Sideways travel never pulls: a fresh gesture 200 px to the right still scrolls.
    finger.Release();
    // Gives the visual of the first gesture a frame to go before the next press.
    finger.Frame();
    log.clear();
    finger.Press(slot1);
    finger.MoveTo(slot1 + rt::Vec2{10, 0});
    finger.MoveTo(slot1 + rt::Vec2{60, 0});
    EXPECT_FALSE(DragManager::SP()->IsDragging());
    finger.Release();
}

TEST_F(DragAndDropTest, TheVisualFollowsThePointerAndCatchesNoRaycast) {
    rt::test::Pointer finger(h);
    Pull(finger, 60);
    finger.MoveTo({400, 700});
    auto* item = h.Find("Canvas/DragItem");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->GetComponent<rt::Image>()->RaycastTarget());
    EXPECT_FALSE(item->GetComponent<rt::BoxCollider2D>()->RaycastTarget());
    // The canvas is the whole screen from the bottom left, pivot in the middle.
    EXPECT_EQ(item->GetTransform()->LocalPosition(), (rt::Vec3{400 - 320, 700 - 568, 0}));
    EXPECT_GE(item->GetComponent<Visual>()->moves, 2);
}

TEST_F(DragAndDropTest, OnlyTheFirstTouchEndsTheDrag) {
    rt::test::Pointer finger(h, Mode::Touch, 0), other(h, Mode::Touch, 1);
    Pull(finger, 60);
    // The second finger goes down and up on an empty spot during the drag. If its release counted,
    // the log would show a missed drop.
    other.Tap(Screen({2, 2}));
    EXPECT_TRUE(DragManager::SP()->IsDragging());
    finger.MoveTo(Screen({0, 3}));
    finger.Release();
    EXPECT_EQ(log, (Log{"begin Slot1", "judge Door Slot1", "drop Door", "visual drop made"}));
}

TEST_F(DragAndDropTest, WithTheMouseTheReleaseEndsTheDrag) {
    rt::test::Pointer mouse(h, Mode::Mouse);
    Pull(mouse, 60);
    ASSERT_TRUE(DragManager::SP()->IsDragging());
    mouse.MoveTo(Screen({0, 3}));
    mouse.Release();
    EXPECT_EQ(log, (Log{"begin Slot1", "judge Door Slot1", "drop Door", "visual drop made"}));
    EXPECT_FALSE(DragManager::SP()->IsDragging());
}

TEST_F(DragAndDropTest, CancellingForgetsTheDragWithoutDropCallbacks) {
    DragManager::SP()->ForceDestroy();  // idle: nothing
    rt::test::Pointer finger(h);
    Pull(finger, 60);
    // The cancel reaches the visual at once through ForceDestroy. The release over the door that
    // follows finds no drag, so nothing is judged.
    DragManager::SP()->ForceDestroy();
    finger.MoveTo(Screen({0, 3}));
    finger.Release();
    EXPECT_EQ(log, (Log{"begin Slot1", "visual cancelled"}));

    // A visual destroyed under the drag reads as cancelled: nothing is called on it.
    log.clear();
    Pull(finger, 60);
    // Only the visual's object goes; the manager is not told. Its next move and the release must
    // notice that the entry is gone instead of calling it.
    rt::Destroy(h.Find("Canvas/DragItem"));
    finger.MoveTo(Screen({0, 3}));
    finger.Release();
    EXPECT_EQ(log, (Log{"begin Slot1"}));
    EXPECT_FALSE(DragManager::SP()->IsDragging());
}

TEST_F(DragAndDropTest, ASceneChangeCancelsTheDrag) {
    rt::test::Pointer finger(h);
    Pull(finger, 60);
    ASSERT_TRUE(rt::Engine::Get().LoadScene("Empty"));
    // The finger is still down while this frame runs, so it is the scene change and not a release
    // that ends the drag.
    finger.Frame();
    EXPECT_FALSE(DragManager::SP()->IsDragging());
    finger.Release();
    EXPECT_EQ(log, (Log{"begin Slot1"}));  // the visual went with its scene before it could hear
}

TEST_F(DragAndDropTest, ASecondDragReplacesTheFirst) {
    rt::test::Pointer finger(h);
    Pull(finger, 60);
    auto* first = h.Find("Canvas/DragItem")->GetComponent<Visual>();
    // The next drag makes another object called DragItem; the new name keeps the two apart.
    first->Owner()->SetName("FirstItem");
    // Starts slot 2's drag from code while the finger still holds the first one.
    ASSERT_TRUE(h.Find("Canvas/Bag/Content/Slot2")->GetComponent<ScrollRectDragComponent>()->startDrag());
    const int moves = first->moves;
    finger.MoveTo(Screen({0, 3}));
    finger.Release();
    // The replaced visual still exists but gets no more moves. The log agrees: it hears neither a
    // cancel nor a drop, and the one "visual drop made" belongs to Slot2.
    EXPECT_EQ(first->moves, moves);
    EXPECT_EQ(log, (Log{"begin Slot1", "begin Slot2", "judge Door Slot2", "drop Door", "visual drop made"}));
}

TEST_F(DragAndDropTest, ASlotWithNothingToDragLogsOnceAndKeepsScrolling) {
    h.Find("Canvas/Bag/Content/Slot1")->GetComponent<Slot>()->refuse = true;
    auto* bare = h.Find("Canvas/Bag/Content/Slot2");
    // Removes only the Slot and keeps the drag component, which leaves an object that can be asked
    // for a drag but has no IDrag.
    rt::Destroy(bare->GetComponent<Slot>());
    h.Step();
    h.Log().Clear();
    rt::test::Pointer finger(h);
    const float y0 = scroll->Content()->AnchoredPosition().y;
    Pull(finger, 60);
    // Moves on past the pull limit a second time in the same gesture (pull 60, then 70). The
    // single error expected below shows that the refused slot is not asked again.
    finger.MoveTo(slot1 + rt::Vec2{0, 80});
    EXPECT_FALSE(DragManager::SP()->IsDragging());
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y - y0, 70, 0.01f);  // from where the drag began
    finger.Release();
    EXPECT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Error, "gave no drag"));
    EXPECT_FALSE(bare->GetComponent<ScrollRectDragComponent>()->startDrag());
    EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Error, "has no IDrag"));
    EXPECT_FALSE(DragManager::SP()->StartDrag(nullptr));
}

TEST_F(DragAndDropTest, ADragEndingOnAFingerTheModuleNeverSawEndsOnceWithoutATarget) {
    // Started from code; the finger comes and goes while the module is banned, so it has no
    // pointer data for it.
    ASSERT_TRUE(h.Find("Canvas/Bag/Content/Slot1")->GetComponent<ScrollRectDragComponent>()->startDrag());
    module->SetBan(true);
    rt::test::Pointer finger(h, Mode::Touch, 4);
    finger.Tap(Screen({0, 3}));
    // The manager has to notice by itself that the finger is gone, as the banned module delivers
    // no release. The extra frames would reveal a second ending.
    finger.Frame(2);
    // The tap was over the door, yet the drop is missed: without pointer data there is no hit
    // object to look for a target on.
    EXPECT_EQ(log, (Log{"begin Slot1", "visual drop missed"}));
    EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Warning, "no pointer data for pointer 4")) << h.Log().Dump();
    EXPECT_FALSE(DragManager::SP()->IsDragging());
}

}  // namespace
}  // namespace gvtest
