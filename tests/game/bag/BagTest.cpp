// The bag through the real path: taps, close-ups, piles, recipes, drags and drops.

#include "tests/game/bag/BagFixture.h"

namespace bvtest {
namespace {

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
    // The close-up's backdrop takes the pointer: the key cannot be pulled out from under it.
    DragTo(1, "FrontDoor", false);
    EXPECT_EQ(Bag()->DragItem(), nullptr);
    finger.Release();
    Step();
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

// A result that could not enter the bag is not made: the ingredients stay. Items 8 + 9 make the
// key (not pileable), 10 + 11 make a coin (pile 2), 12 + two coins make a coin.
TEST_F(BagTest, ARecipeWhoseResultHasNoRoomChangesNothing) {
    const std::string items = std::string(kItems).replace(std::string(kItems).rfind(']'), 1, R"(,
      {"ID": 8, "IconUrl": "it_photo_l", "IsCanCombine": true, "CombineItemID": 2, "IsPile": false, "NumPile": 1},
      {"ID": 9, "IconUrl": "it_photo_r", "IsCanCombine": true, "CombineItemID": 2, "IsPile": false, "NumPile": 1},
      {"ID": 10, "IconUrl": "it_apple", "IsCanCombine": true, "CombineItemID": 3, "IsPile": false, "NumPile": 1},
      {"ID": 11, "IconUrl": "it_bread", "IsCanCombine": true, "CombineItemID": 3, "IsPile": false, "NumPile": 1},
      {"ID": 12, "IconUrl": "it_candle", "IsCanCombine": true, "CombineItemID": 4, "IsPile": false, "NumPile": 1}])");
    const char* recipes = R"([{"ID": 2, "ItemID": 1, "Items": [8, 9], "ItemNums": [1, 1]},
                              {"ID": 3, "ItemID": 6, "Items": [10, 11], "ItemNums": [1, 1]},
                              {"ID": 4, "ItemID": 6, "Items": [6, 12], "ItemNums": [2, 1]}])";
    struct Case {
        const char* name;
        std::vector<int> order;
        std::map<int, int> piles;
        bool warned;
    } cases[] = {
        {"the key is held and does not pile", {1, 8, 9}, {{1, 1}, {8, 1}, {9, 1}}, true},
        {"the coins' pile is full", {6, 6, 10, 11}, {{6, 2}, {10, 1}, {11, 1}}, true},
        {"the key is not held", {8, 9}, {{1, 1}, {8, 0}, {9, 0}}, false},
        {"the coins used up make room for the new one", {6, 6, 12}, {{6, 1}, {12, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raise(GVUIEvent::UIDestory, {rt::Value(BVUIConfig::BagPanel)});
        ASSERT_TRUE(rt::Content::Instantiate("BagPanel")) << "a fresh, empty bag";
        Step();
        UseTables(items.c_str(), recipes);
        log.Clear();
        for (int id : c.order) Take(id);
        Step(2);
        for (const auto& [id, pile] : c.piles) EXPECT_EQ(Pile(id), pile) << "item " << id;
        EXPECT_TRUE(Bag()->Queue().empty());
        EXPECT_EQ(log.Contains("which has no room in the bag"), c.warned);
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

    // Once no state waits, the target takes no raycasts: the drop finds the counter behind it.
    Take(6);
    DragTo(6, "Safe");
    EXPECT_FALSE(safe->GetComponent<BVItemDropComponent>()->IsRaycastValid());
    EXPECT_EQ(Machine("Counter")->ActiveStateName(), "Got");
    EXPECT_EQ(Pile(6), 0);
}

// The first of two drop handlers leaves the second one's state (its event sends LEAVE): the
// removed handler is not called, so the item is not stored there and the first one decides.
TEST_F(BagTest, AHandlerRemovedDuringTheDropIsNotCalled) {
    Take(6);
    DragTo(6, "Pair");
    std::vector<rt::Fsm*> m = harness.Find("Pair")->GetComponents<rt::Fsm>();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]->ActiveStateName(), "Got");
    EXPECT_EQ(m[1]->ActiveStateName(), "Left");
    EXPECT_EQ(m[1]->Variables().Find("got")->i, 0);
    EXPECT_EQ(Pile(6), 0) << "used up, as the first handler said";
}

TEST_F(BagTest, ADropWhoseTargetHasNoMachineToStoreTheIdIsRefused) {
    Take(6);
    DragTo(6, "Plate");
    EXPECT_TRUE(log.Contains("Could not find FSM: Kitchen"));
    EXPECT_EQ(Machine("Waiter")->ActiveStateName(), "Wait") << "no event";
    EXPECT_EQ(Pile(6), 1);
    EXPECT_EQ(Bag()->Slot(6)->State(), 0);
    EXPECT_TRUE(Bag()->Slot(6)->Owner()->ActiveSelf());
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
