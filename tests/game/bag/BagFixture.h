#pragma once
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

// Items: 1 key (door), 2 torch shell (combinable, recipe 1), 3 battery (pile 3, recipe 1),
// 4 torch (result), 5 photo half (recipe 2, not in the table: broken on purpose), 6 coin pile 2.
inline constexpr const char* kItems = R"([
  {"ID": 1, "IconUrl": "it_key_brass", "IsUse": true, "UseTarget": ["FrontDoor"], "IsCanCombine": false, "CombineItemID": 0, "IsPile": false, "NumPile": 1, "CustomTemplate": ""},
  {"ID": 2, "IconUrl": "it_torch_empty", "IsUse": true, "IsCanCombine": true, "CombineItemID": 1, "IsPile": false, "NumPile": 1, "CustomTemplate": ""},
  {"ID": 3, "IconUrl": "it_battery", "IsUse": true, "IsCanCombine": true, "CombineItemID": 1, "IsPile": true, "NumPile": 3, "CustomTemplate": ""},
  {"ID": 4, "IconUrl": "it_torch", "IsUse": true, "UseTarget": ["FrontDoor"], "IsCanCombine": false, "CombineItemID": 0, "IsPile": false, "NumPile": 1, "CustomTemplate": ""},
  {"ID": 5, "IconUrl": "it_photo_l", "IsUse": true, "IsCanCombine": true, "CombineItemID": 9, "IsPile": false, "NumPile": 1, "CustomTemplate": ""},
  {"ID": 6, "IconUrl": "it_coin", "IsUse": true, "UseTarget": ["FrontDoor", "Safe", "Counter", "Plate", "Pair"], "IsCanCombine": false, "CombineItemID": 0, "IsPile": true, "NumPile": 2, "CustomTemplate": ""},
  {"ID": 7, "IconUrl": "it_nothing", "IsUse": true, "IsCanCombine": false, "CombineItemID": 0, "IsPile": false, "NumPile": 1, "CustomTemplate": "NoSuchTemplate"}
])";
inline constexpr const char* kRecipes = R"([{"ID": 1, "ItemID": 4, "Items": [2, 3], "ItemNums": [1, 2]}])";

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

}  // namespace bvtest
