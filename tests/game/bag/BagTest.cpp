// The bag on the booted game: a fixture scene (tests/game/bag/BagFixture.json, built against the
// real content, so it carries the real "BagPanel" instance and drag templates) with a chest to
// tap, a door that takes the key, and look-alike targets; small item tables per test.

#include "framework/core/GVEventManager.h"
#include "framework/input/DragManager.h"
#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVEventTriggerListener.h"
#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "game/actions/BVItemDrag.h"
#include "game/actions/BagPanel.h"
#include "game/data/BagItemCombineVo.h"
#include "game/data/BagItemVo.h"
#include "game/data/UIConfig.h"
#include "runtime/content/ContentInternal.h"
#include "runtime/anim/Animator.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/input/Input.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Widgets.h"
#include "tests/game/flow/FlowFixture.h"

namespace bvtest {
namespace {

// Items: 1 key (door), 2 torch shell (combinable, recipe 1), 3 battery (pile 3, recipe 1),
// 4 torch (result), 5 photo half (recipe 2, not in the table: broken on purpose), 6 coin pile 2.
constexpr const char* kItems = R"([
  {"ID": 1, "IconUrl": "it_key_brass", "IsUse": true, "UseTarget": ["FrontDoor"], "IsCanCombine": false, "CombineItemID": 0, "IsPile": false, "NumPile": 1, "CustomTemplate": ""},
  {"ID": 2, "IconUrl": "it_torch_empty", "IsUse": true, "IsCanCombine": true, "CombineItemID": 1, "IsPile": false, "NumPile": 1, "CustomTemplate": ""},
  {"ID": 3, "IconUrl": "it_battery", "IsUse": true, "IsCanCombine": true, "CombineItemID": 1, "IsPile": true, "NumPile": 3, "CustomTemplate": ""},
  {"ID": 4, "IconUrl": "it_torch", "IsUse": true, "UseTarget": ["FrontDoor"], "IsCanCombine": false, "CombineItemID": 0, "IsPile": false, "NumPile": 1, "CustomTemplate": ""},
  {"ID": 5, "IconUrl": "it_photo_l", "IsUse": true, "IsCanCombine": true, "CombineItemID": 9, "IsPile": false, "NumPile": 1, "CustomTemplate": ""},
  {"ID": 6, "IconUrl": "it_coin", "IsUse": true, "UseTarget": ["FrontDoor", "Safe"], "IsCanCombine": false, "CombineItemID": 0, "IsPile": true, "NumPile": 2, "CustomTemplate": ""},
  {"ID": 7, "IconUrl": "it_nothing", "IsUse": true, "IsCanCombine": false, "CombineItemID": 0, "IsPile": false, "NumPile": 1, "CustomTemplate": "NoSuchTemplate"}
])";
constexpr const char* kRecipes = R"([{"ID": 1, "ItemID": 4, "Items": [2, 3], "ItemNums": [1, 2]}])";

class BagTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The finger was made before the run state was reset, which forgot the touch screen.
        rt::Input::SetTouchSupported(true);
        m_scenes["BagFixture"] = [] {
            std::vector<std::string> errors;
            rt::content_internal::BuildScene(BREVANE_SOURCE_DIR "/tests/game/bag/BagFixture.json", nullptr, errors, nullptr);
            for (const std::string& e : errors) ADD_FAILURE() << e;
        };
        Boot("BagFixture");
        UseTables(kItems, kRecipes);
        Step();
        ASSERT_NE(Bag(), nullptr);
        ASSERT_NE(Bag()->View(), nullptr) << "the scene's bag instance linked itself";
    }

    static void UseTables(const char* items, const char* recipes) {
        BagItemVoCfgMgr::ResetForTests();
        BagItemCombineVoCfgMgr::ResetForTests();
        ASSERT_TRUE(BagItemVoCfgMgr::SP()->Init(items));
        ASSERT_TRUE(BagItemCombineVoCfgMgr::SP()->Init(recipes));
    }

    static BagPanelCtrl* Bag() { return dynamic_cast<BagPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::BagPanel)); }
    static BagItemPanelCtrl* CloseUp() {
        return dynamic_cast<BagItemPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::BagItemPanel));
    }
    static void Raise(std::string_view tag, rt::Args a = {}) { GVEventManager::SP()->ExecuteEvent(tag, a); }
    static void PickUp(int id) { Raise(BVEvent::PickUpItem, {rt::Value(id)}); }
    // The close-up's OK, pressed with the finger.
    void PressOK() {
        ASSERT_TRUE(CloseUp()->IsShow());
        // The box pops in first; a player presses OK once it is there.
        Step(20);
        auto p = rt::test::Pointer::ScreenPointOf(*CloseUp()->View()->okBtn->Owner());
        ASSERT_TRUE(p);
        finger.Tap(*p);
        Step();
    }
    // Picks the item up and confirms its close-up (and the close-ups of whatever it makes).
    void Take(int id) {
        PickUp(id);
        Step();
        for (int guard = 0; guard < 8 && CloseUp()->IsShow() && Bag()->IsShowing(); ++guard) {
            PressOK();
            if (Bag()->Queue().empty()) break;
        }
    }
    int Pile(int id) {
        BagItem* s = Bag()->Slot(id);
        return s ? s->PileNum() : 0;
    }
    std::string Label(int id) {
        BagItem* s = Bag()->Slot(id);
        if (!s || !s->m_NumTxt) return "?";
        return s->m_NumTxt->Owner()->ActiveSelf() ? s->m_NumTxt->GetText() : "";
    }
    rt::Fsm* Machine(std::string_view object) { return harness.Find(object, true)->GetComponent<rt::Fsm>(); }
    // Pulls the slot up out of the strip and holds it over the target (or releases there).
    void DragTo(int id, std::string_view target, bool release = true) {
        auto from = rt::test::Pointer::ScreenPointOf(*Bag()->Slot(id)->Owner());
        auto to = finger.ScreenPointOf(target);
        ASSERT_TRUE(from && to);
        if (release)
            finger.Drag(*from, *to, 12);
        else
            finger.DragWithoutRelease(*from, *to, 12);
        Step();
    }

    rt::test::Pointer finger{harness};
};

TEST_F(BagTest, TappingTheChestShowsTheCloseUpNextFrameAndOKPutsTheKeyInTheBag) {
    Recorder rec;
    rec.Listen(GVUIEvent::UIUserData);
    ASSERT_TRUE(finger.Tap("Chest"));
    EXPECT_EQ(Machine("Chest")->ActiveStateName(), "Empty");
    EXPECT_EQ(Bag()->Queue().size(), 1u);
    Step();
    EXPECT_TRUE(CloseUp()->IsShow());
    EXPECT_EQ(rec.Ints(GVUIEvent::UIUserData), std::vector<int>{BVUIConfig::BagItemPanel});
    PressOK();
    EXPECT_FALSE(CloseUp()->IsShow());
    EXPECT_EQ(Pile(1), 1);
    EXPECT_EQ(Label(1), "");
    Step(2);
    EXPECT_FALSE(Bag()->IsShowing());

    // The same key again: its close-up shows, and OK adds nothing.
    Take(1);
    EXPECT_EQ(Bag()->Items().size(), 1u);
    EXPECT_EQ(Pile(1), 1);
}

TEST_F(BagTest, TwoPickUpsInOneFrameShowTheFirstCloseUpOnceThenTheSecond) {
    Recorder rec;
    rec.Listen(GVUIEvent::UIUserData);
    PickUp(1);
    PickUp(6);
    Step(3);


    EXPECT_EQ(rec.Ints(GVUIEvent::UIUserData).size(), 1u);
    PressOK();
    Step(2);
    EXPECT_EQ(rec.Ints(GVUIEvent::UIUserData).size(), 2u);
    PressOK();
    EXPECT_EQ(Pile(1), 1);
    EXPECT_EQ(Pile(6), 1);
}

TEST_F(BagTest, APileStopsAtItsLimitAndIsLabelledFromTwo) {
    Take(6);
    EXPECT_EQ(Label(6), "");
    Take(6);
    EXPECT_EQ(Pile(6), 2);
    EXPECT_EQ(Label(6), "2");
    Take(6);
    EXPECT_EQ(Pile(6), 2);
}

// The recipe needs the shell once and the battery twice and makes the torch.
TEST_F(BagTest, RecipesCombineWhenTheLastIngredientArrives) {
    struct Case {
        const char* name;
        const char* items;
        std::vector<int> order;
        int shell, battery, torch;
    } cases[] = {
        {"battery completes it", kItems, {2, 3, 3}, 0, 0, 1},
        {"shell not combinable: the third battery completes it, one left",
         R"([{"ID": 2, "IconUrl": "it_torch_empty", "IsCanCombine": false, "IsPile": false, "NumPile": 1},
             {"ID": 3, "IconUrl": "it_battery", "IsCanCombine": true, "CombineItemID": 1, "IsPile": true, "NumPile": 3},
             {"ID": 4, "IconUrl": "it_torch", "IsPile": false, "NumPile": 1}])",
         {3, 3, 2, 3}, 0, 1, 1},
        {"one battery short", kItems, {3, 2}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raise(GVUIEvent::UIDestory, {rt::Value(BVUIConfig::BagPanel)});
        ASSERT_TRUE(rt::Content::Instantiate("BagPanel")) << "a fresh, empty bag";
        Step();
        UseTables(c.items, kRecipes);
        for (int id : c.order) Take(id);
        Step(2);
        EXPECT_EQ(Pile(2), c.shell);
        EXPECT_EQ(Pile(3), c.battery);
        EXPECT_EQ(Pile(4), c.torch);
    }
}

TEST_F(BagTest, UnknownIdsAndRecipesChangeNothingAndNameWhatIsMissing) {
    PickUp(99);
    Step(2);
    EXPECT_TRUE(Bag()->Queue().empty());
    EXPECT_TRUE(log.Contains("no item 99"));
    Take(5);
    EXPECT_EQ(Pile(5), 1);
    EXPECT_TRUE(log.Contains("no recipe 9"));
}

TEST_F(BagTest, TheKeyDroppedOnTheDoorIsUsedUpAndStoredInTheDoorsMachine) {
    Take(1);
    DragTo(1, "FrontDoor");
    EXPECT_EQ(Machine("FrontDoor")->ActiveStateName(), "Open");
    EXPECT_EQ(Machine("FrontDoor")->Variables().Find("got")->i, 1);
    EXPECT_EQ(Bag()->Slot(1), nullptr);
    EXPECT_EQ(Bag()->DragItem(), nullptr);
}

TEST_F(BagTest, OnlyTheExactNameTakesTheItemAndARefusedItemReturns) {
    for (const char* target : {"FrontDoorCopy", "frontdoor"}) {
        SCOPED_TRACE(target);
        Take(6);
        DragTo(6, target);
        EXPECT_EQ(Machine(target)->ActiveStateName(), "Wait");
        ASSERT_NE(Bag()->Slot(6), nullptr);
        EXPECT_TRUE(Bag()->Slot(6)->Owner()->ActiveSelf());
        EXPECT_EQ(Bag()->Slot(6)->State(), 0);
    }
    EXPECT_EQ(Pile(6), 2);
}

// Piles and slot states when the dragged unit is dropped or deleted.
TEST_F(BagTest, DraggingDroppingAndDeletingKeepThePileRight) {
    struct Case {
        const char* name;
        int pile;             // coins in the bag before the drag
        const char* action;   // "refuse", "use", "delete", "deleteAll"
        int pileAfter;        // 0: the slot is gone
    } cases[] = {
        {"refused, last unit", 1, "refuse", 1},
        {"used up, last unit", 1, "use", 0},
        {"used up, one left", 2, "use", 1},
        {"deleted while dragged, last unit", 1, "delete", 0},
        {"deleted while dragged, one left", 2, "delete", 1},
        {"all deleted while dragged", 2, "deleteAll", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.pile; ++i) Take(6);
        ASSERT_EQ(Pile(6), c.pile);
        const std::string action = c.action;
        if (action == "use") {
            DragTo(6, "FrontDoor");
        } else {
            DragTo(6, "Chest", false);
            ASSERT_NE(Bag()->DragItem(), nullptr);
            EXPECT_EQ(Bag()->Slot(6)->State(), 1);
            EXPECT_EQ(Bag()->Slot(6)->Owner()->ActiveSelf(), c.pile > 1);
            if (action == "delete") Raise(BVEvent::DeleteItem, {rt::Value(6), rt::Value(false)});
            if (action == "deleteAll") Raise(BVEvent::DeleteItem, {rt::Value(6), rt::Value(true)});
            finger.Release();
            Step();
        }
        EXPECT_EQ(Pile(6), c.pileAfter);
        if (BagItem* s = Bag()->Slot(6)) {
            EXPECT_EQ(s->State(), 0);
            EXPECT_TRUE(s->Owner()->ActiveSelf());
        }
        EXPECT_EQ(Bag()->DragItem(), nullptr);
        EXPECT_FALSE(DragManager::SP()->IsDragging());
        Raise(BVEvent::DeleteItem, {rt::Value(6), rt::Value(true)});
        // The door takes coins again for the next case.
        ASSERT_NE(Machine("FrontDoor"), nullptr);
        rt::Fsm* door = Machine("FrontDoor");
        door->SendEvent("RELOCK");
    }
}

TEST_F(BagTest, AForcedEndOfTheDragRaisesNoDropAndTheBagGoesWithItsLevel) {
    Recorder rec;
    rec.Listen(BVEvent::BagItemDrop);
    Take(1);
    DragTo(1, "FrontDoor", false);
    DragManager::SP()->ForceDestroy();
    Step();
    finger.Release();
    Step();
    EXPECT_TRUE(rec.Of(BVEvent::BagItemDrop).empty());

    // A close-up showing when the level's bag goes is hidden with it.
    PickUp(6);
    Step(2);
    ASSERT_TRUE(CloseUp()->IsShow());
    rt::Destroy(harness.Find("Bag"));
    Step();
    EXPECT_FALSE(CloseUp()->IsShow());
    EXPECT_TRUE(Bag()->Items().empty());
    EXPECT_TRUE(Bag()->Queue().empty());
}

TEST_F(BagTest, ADragVisualThatCannotBeMadeLeavesTheUnitInItsSlot) {
    Take(7);
    DragTo(7, "FrontDoor");
    EXPECT_TRUE(log.Contains("NoSuchTemplate"));
    EXPECT_EQ(Pile(7), 1);
    EXPECT_EQ(Bag()->Slot(7)->State(), 0);
    EXPECT_EQ(Bag()->DragItem(), nullptr);
}


TEST_F(BagTest, TwoDropStatesOnOneTargetRunInEntryOrderAndTheLastDecides) {
    // A uses the coin up, B (entered second) keeps it: B has the last word, the coin returns.
    Take(6);
    DragTo(6, "Safe");
    rt::SceneObject* safe = harness.Find("Safe");
    std::vector<rt::Fsm*> m = safe->GetComponents<rt::Fsm>();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]->ActiveStateName(), "Got");
    EXPECT_EQ(m[1]->ActiveStateName(), "Got");
    EXPECT_EQ(Pile(6), 1);
    EXPECT_TRUE(log.Contains("Could not find variable: nothere"));
}

TEST_F(BagTest, ATargetKeepsTakingDropsWhileAnyDropStateWaits) {
    rt::SceneObject* safe = harness.Find("Safe");
    std::vector<rt::Fsm*> m = safe->GetComponents<rt::Fsm>();
    m[1]->Variables().Find("keep")->b = true;
    m[0]->SendEvent("LEAVE");
    Take(6);
    DragTo(6, "Safe");
    EXPECT_EQ(m[1]->ActiveStateName(), "Got") << "B still waited for the coin";
    EXPECT_EQ(Pile(6), 0);

    // Once no state waits, the target takes no raycasts: a drop there lands on nothing.
    Take(6);
    DragTo(6, "Safe");
    EXPECT_EQ(Pile(6), 1);
    EXPECT_FALSE(safe->GetComponent<BVItemDropComponent>()->IsRaycastValid());
}

TEST_F(BagTest, TheMouseDropsTheKeyOnTheDoor) {
    Take(1);
    // From here the device has no touch screen: the mouse's release ends the drag.
    rt::test::Pointer mouse(harness, rt::test::Pointer::Mode::Mouse);
    auto from = rt::test::Pointer::ScreenPointOf(*Bag()->Slot(1)->Owner());
    auto to = mouse.ScreenPointOf("FrontDoor");
    ASSERT_TRUE(from && to);
    mouse.Drag(*from, *to, 12);
    Step();
    EXPECT_EQ(Machine("FrontDoor")->ActiveStateName(), "Open");
    EXPECT_EQ(Bag()->Slot(1), nullptr);
}

// Two overlapping trigger objects: the wiggle starts once and stops when both are left.
TEST_F(BagTest, TheWiggleStartsOnceOverOverlappingTriggersAndStopsAfterBoth) {
    rt::SceneObject* visual = rt::Content::Instantiate("DragItemWiggle");
    ASSERT_NE(visual, nullptr);
    auto* trigger = visual->GetComponent<BVItemDragTriggerAnimate>();
    auto vo = std::make_shared<BagItemVo>();
    vo->Triggers = std::vector<std::string>{"Pig", "Fence"};
    trigger->SetBagItemVo(vo);
    // Far from the visual, so the contacts are only the ones this test reports.
    auto collider = [](const char* name) {
        rt::SceneObject* o = rt::SceneObject::Create(name);
        o->GetTransform()->SetPosition({5000, 5000, 0});
        return o->AddComponent<rt::BoxCollider2D>();
    };
    rt::Collider2D* pig = collider("Pig");
    rt::Collider2D* fence = collider("Fence");
    rt::Collider2D* tree = collider("Tree");
    Step();
    auto* anim = visual->GetComponent<rt::Animator>();
    struct Touch {
        rt::Collider2D* c;
        bool enter;
        int count;
        const char* state;
    } steps[] = {{pig, true, 1, "Enter"}, {tree, true, 1, "Enter"}, {fence, true, 2, "Enter"},
                 {pig, false, 1, "Enter"}, {tree, false, 1, "Enter"}, {fence, false, 0, "Exit"}};
    for (const Touch& t : steps) {
        if (t.enter)
            trigger->OnTriggerEnter2D(t.c);
        else
            trigger->OnTriggerExit2D(t.c);
        EXPECT_EQ(trigger->Count(), t.count) << t.c->Owner()->Name();
        EXPECT_EQ(anim->CurrentStateName(0), t.state) << t.c->Owner()->Name();
    }
}

}  // namespace
}  // namespace bvtest
