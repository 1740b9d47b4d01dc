/*
 * Brings items from the level into the player's bag and out again, with events on the
 * GVEventManager bus linking the actions, panels and controllers. A picked item is copied into
 * BagPanelCtrl's queue and shown in a close-up; when the player confirms, BagAddItem moves the
 * front of the queue into a slot, tries a recipe and asks for the next close-up. A drag takes one
 * unit from its pile as it begins, and the drop event either returns that unit or leaves it used.
 * The handlers share the slots, the queue, m_IsShowing and m_DragItem.
 */
#include "game/actions/BagPanel.h"

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVEventManager.h"
#include "game/actions/BVTapHook.h"
#include "framework/ui/GVUIEvent.h"
#include "game/actions/BVItemDrag.h"
#include "game/actions/BVLevelContentCheck.h"
#include "game/data/BVEvent.h"
#include "game/data/BagItemCombineVo.h"
#include "game/data/UIConfig.h"
#include "game/flow/BVAtlasManager.h"
#include "game/flow/BVHelpUtils.h"
#include "game/flow/Launch.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/render/Camera.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Widgets.h"

namespace {

// Without a bus the event is dropped, so the callers need no test of their own.
void Post(std::string_view tag, rt::Args args = {}) {
    if (auto* bus = GVEventManager::SP()) bus->ExecuteEvent(tag, args);
}

// The atlas picture of a record; a name no atlas holds warns once per call, naming the item.
std::shared_ptr<rt::Sprite> ItemSprite(const BagItemVo& vo) {
    std::shared_ptr<rt::Sprite> s = BVAtlasManager::SP()->GetSprite(vo.IconUrl);
    if (!s) rt::Log::Warningf("Bag item {}: no loaded atlas has the picture \"{}\"", vo.ID, vo.IconUrl);
    return s;
}

// Gives the bag a clone, so that it does not hold the table's own record. An unknown ID is logged
// here, and callers only have to stop on null.
std::shared_ptr<BagItemVo> CopyRecord(int itemID) {
    auto vo = BagItemVoCfgMgr::SP()->GetConfig(itemID);
    if (!vo) {
        rt::Log::Errorf("Bag: no item {} in Configs/BagItemCfg", itemID);
        return nullptr;
    }
    return vo->Clone();
}

}  // namespace

// ---- BagItem

void BagItem::Init(std::shared_ptr<BagItemVo> record) {
    m_Vo = std::move(record);
    if (rt::Image* img = m_Image.Get(); img && m_Vo) img->SetSprite(ItemSprite(*m_Vo));
    // A new slot stands for the one unit that made it, and a count of 1 keeps the number hidden.
    SetPileNum(1);
}

// Stores the count, never below 0, and shows the number from 2 upwards: 3 shows "3", 1 hides the
// label, and -1 is stored as 0 with the label hidden. A slot that reaches 0 is not removed here;
// callers do that.
void BagItem::SetPileNum(int value) {
    m_PileNum = std::max(value, 0);
    rt::Text* t = m_NumTxt.Get();
    if (!t) return;
    if (value <= 1) {
        t->Owner()->SetActive(false);
    } else {
        t->Owner()->SetActive(true);
        t->SetText(std::to_string(m_PileNum));
    }
}

void BagItem::Destroy() {
    // Takes down the scene object only. The caller has to erase the entry in m_Items.
    if (Owner()) rt::Destroy(Owner());
}

std::shared_ptr<DragDataInfo> BagItem::StartDrag() {
    if (!m_Vo) return nullptr;
    const std::string& path = m_Vo->CustomTemplate.empty() ? DragItemTemplatePath : m_Vo->CustomTemplate;
    // The drag layer of the HUD, or else this bag's own canvas.
    rt::Transform* layer = BVHelpUtils::ItemDragLayer.Get();
    if (!layer) {
        if (rt::Canvas* canvas = Owner()->GetComponentInParent<rt::Canvas>()) layer = canvas->GetTransform();
    }
    std::string error;
    rt::SceneObject* visual = rt::Content::Instantiate(path, layer, &error);
    BVItemDragEntry* entry = visual ? visual->GetComponent<BVItemDragEntry>() : nullptr;
    // Covers both failures: no visual at all, or one without the entry component. The half-made
    // visual is destroyed, so nothing is left on the drag layer.
    if (!entry) {
        if (visual) rt::Destroy(visual);
        rt::Log::Errorf("Bag item {}: the drag visual \"{}\" {}", m_Vo->ID, path,
                        visual ? "has no BVItemDragEntry on its root" : "could not be made");
        return nullptr;
    }
    entry->BeginDrag(rt::Value(m_Vo));
    // Looked at again after BeginDrag, so that the visual ends up below the layer.
    if (layer && visual->GetTransform()->Parent() != layer) visual->GetTransform()->SetParent(layer, false);
    if (auto* trigger = visual->GetComponent<BVItemDragTriggerBase>()) trigger->SetBagItemVo(m_Vo);
    auto info = std::make_shared<DragDataInfo>();
    info->DragEntry = entry;
    auto data = std::make_shared<BVItemDragDataObject>();
    data->Vo = m_Vo;
    info->Data = rt::Value(data);
    // Comes after all the early returns, because BagPanelCtrl answers it by taking a unit from the
    // pile. A drag that could not be made thus costs nothing.
    Post(BVEvent::BagDragItem, {rt::Value(this)});
    return info;
}

void BagItem::RegisterType(rt::TypeRegistry& r) {
    r.Register<BagItem>("BagItem").Field("m_Image", &BagItem::m_Image).Field("m_NumTxt", &BagItem::m_NumTxt);
}

void BagPanel::OnFirstFrame() {
    rt::Canvas* canvas = GetComponent<rt::Canvas>();
    // A camera already set on the canvas is kept; the main camera only fills the gap.
    if (canvas && canvas->RenderMode() == rt::CanvasRenderMode::Camera && !canvas->GetCamera())
        canvas->SetCamera(rt::Camera::Main());
}

void BagPanel::RegisterType(rt::TypeRegistry& r) {
    r.Register<BagPanel>("BagPanel")
        .Base<GVUIBaseView>()
        .Field("BagItemTemplate", &BagPanel::BagItemTemplate)
        .Field("ScrollView", &BagPanel::ScrollView);
}

// ---- BagPanelCtrl

BagPanelCtrl::BagPanelCtrl(GVUIVo vo) : GVUICtrlTemplate(std::move(vo)) {
    GVEventManager* bus = GVEventManager::SP();
    if (!bus) {
        rt::Log::Error("BagPanelCtrl: built before the event bus; the bag hears nothing");
        return;
    }
    // The handlers below capture this and are all filed under one key, so the destructor can
    // remove them in a single call.
    const rt::OwnerKey self(this);
    bus->AddEvent(
        BVEvent::PickUpItem, [this](std::string_view, const rt::Args& a) { if (!a.empty()) onPickUpItem(a[0].AsInt()); }, self);
    bus->AddEvent(
        BVEvent::DeleteItem,
        [this](std::string_view, const rt::Args& a) {
            // Without a second argument a single unit is deleted.
            if (!a.empty()) onDeleteItem(a[0].AsInt(), a.size() > 1 && a[1].AsBool());
        },
        self);
    bus->AddEvent(BVEvent::BagAddItem, [this](std::string_view, const rt::Args&) { onBagAddItem(); }, self);
    bus->AddEvent(
        BVEvent::BagDragItem, [this](std::string_view, const rt::Args& a) { if (!a.empty()) onBagDragItem(a[0].As<BagItem>()); }, self);
    // An event without arguments counts as not used up, so the unit goes back to its pile.
    bus->AddEvent(
        BVEvent::BagItemDrop, [this](std::string_view, const rt::Args& a) { onBagItemDrop(!a.empty() && a[0].AsBool()); }, self);
}

BagPanelCtrl::~BagPanelCtrl() {
    // The bus would otherwise keep handlers that point to a controller that is gone.
    if (auto* bus = GVEventManager::SP()) bus->RemoveAllEvent(rt::OwnerKey(this));
}

// Null tells the callers that the bag has no slot for this item.
BagItem* BagPanelCtrl::Slot(int itemID) const {
    auto it = m_Items.find(itemID);
    return it == m_Items.end() ? nullptr : it->second.Get();
}

void BagPanelCtrl::created() {
    m_warnedNoView = false;
    // Items picked up before the view existed get their close-ups now.
    if (!m_queue.empty() && !m_IsShowing) checkItemQueueLater();
}

void BagPanelCtrl::destoryed() {
    m_IsShowing = false;
    // The waiting routine was started on the view that is going. If the flag stayed true,
    // checkItemQueueLater would return early for the next view and no close-up would come.
    m_routineWaiting = false;
    m_DragItem = nullptr;
    m_Items.clear();
    m_queue.clear();
    // A close-up of this level's bag must not outlive it.
    Post(GVUIEvent::UIHide, {rt::Value(BVUIConfig::BagItemPanel)});
}

void BagPanelCtrl::onPickUpItem(int itemID) {
    std::shared_ptr<BagItemVo> copy = CopyRecord(itemID);
    if (!copy) return;
    m_queue.push_back(std::move(copy));
    // While a close-up is up the item just waits in the queue; onBagAddItem asks for the next one
    // after the player confirms.
    if (!m_IsShowing) checkItemQueueLater();
}

void BagPanelCtrl::checkItemQueueLater() {
    // One waiting routine is enough: it shows the queue's front whenever it runs.
    if (m_routineWaiting) return;
    BagPanel* view = View();
    // The routine runs on the view, which must be active for that. Otherwise the item stays queued
    // until created or a later pick-up tries again, and the warning comes once per view.
    if (!view || !view->Owner() || !view->Owner()->ActiveInHierarchy()) {
        if (!m_warnedNoView) rt::Log::Warning("Bag: no bag view is linked; the picked-up item waits for one");
        m_warnedNoView = true;
        return;
    }
    m_routineWaiting = true;
    view->StartRoutine(checkItemQueue(), "checkItemQueue");
}

rt::Routine BagPanelCtrl::checkItemQueue() {
    co_await rt::WaitFrame{};
    // Cleared before the panel is shown, so that the next request can start a routine of its own.
    // Items picked up during the frame of waiting are in the queue by now and need none.
    m_routineWaiting = false;
    showItemPanel();
}

void BagPanelCtrl::showItemPanel() {
    // The queue has run dry, so the next pick-up may open a close-up itself.
    if (m_queue.empty()) {
        m_IsShowing = false;
        return;
    }
    m_IsShowing = true;
    // The record is sent ahead of UIShow because the close-up reads it in showed. It stays at the
    // front of the queue until onBagAddItem takes it off.
    Post(GVUIEvent::UIUserData, {rt::Value(BVUIConfig::BagItemPanel), rt::Value(m_queue.front())});
    Post(GVUIEvent::UIShow, {rt::Value(BVUIConfig::BagItemPanel)});
}

// An item without a slot has room. Otherwise it must be one that piles, with a place left: with
// NumPile 5, a pile of 4 takes one more (4 + 1 <= 5) and a pile of 5 does not. Units still in the
// queue are not counted.
bool BagPanelCtrl::CanEnter(const BagItemVo& record) const {
    BagItem* slot = Slot(record.ID);
    if (!slot) return true;
    return record.IsPile && slot->PileNum() + 1 <= record.NumPile;
}

void BagPanelCtrl::onBagAddItem() {
    // Nothing is waiting to be confirmed, so there is no record to add.
    if (m_queue.empty()) return;
    std::shared_ptr<BagItemVo> record = m_queue.front();
    m_queue.pop_front();
    BagPanel* view = View();
    if (BagItem* slot = Slot(record->ID)) {
        if (record->IsPile && slot->PileNum() + 1 <= record->NumPile) slot->SetPileNum(slot->PileNum() + 1);
    } else if (view && view->ScrollView && view->ScrollView->Content() && view->BagItemTemplate) {
        std::string error;
        rt::SceneObject* o = rt::Content::Instantiate(view->BagItemTemplate->Path(), view->ScrollView->Content(), &error);
        BagItem* item = o ? o->GetComponent<BagItem>() : nullptr;
        if (item) {
            item->Init(record);
            // Entered only once the slot really exists, so a faulty template leaves no empty entry
            // behind.
            m_Items[record->ID] = item;
        } else {
            if (o) rt::Destroy(o);
            rt::Log::Errorf("Bag item {}: the slot template has no BagItem on its root", record->ID);
        }
    } else {
        rt::Log::Errorf("Bag item {}: the bag view has no scroll content or slot template", record->ID);
    }
    // Comes after the slot is updated, so the unit just added counts as an ingredient. It also
    // comes before the queue is looked at again, so a combined item gets its close-up next.
    if (record->IsCanCombine) combineItem(*record);
    checkItemQueueLater();
}

// Items and ItemNums are read side by side by index, so they need equal lengths. The loop tests i
// before lowering it, which lets the unsigned index run down to 0 and stop without wrapping. A
// missing slot fails like a pile that is too small.
bool BagPanelCtrl::HasIngredients(const BagItemCombineVo& recipe) const {
    for (std::size_t i = recipe.Items.size(); i-- > 0;) {
        BagItem* slot = Slot(recipe.Items[i]);
        if (!slot || slot->PileNum() < recipe.ItemNums[i]) return false;
    }
    return true;
}

// Everything that can fail is tested before the first ingredient is taken, so a refused recipe
// leaves the bag as it was.
void BagPanelCtrl::combineItem(const BagItemVo& record) {
    auto recipe = BagItemCombineVoCfgMgr::SP()->GetConfig(record.CombineItemID);
    if (!recipe) {
        rt::Log::Errorf("Bag item {}: no recipe {} in Configs/BagItemCombineCfg", record.ID, record.CombineItemID);
        return;
    }
    if (!HasIngredients(*recipe)) return;
    std::shared_ptr<BagItemVo> result = CopyRecord(recipe->ItemID);
    if (!result) return;
    // The result must have room once the ingredients are gone (it may be one of them).
    bool fits = true;
    // Works out how many units of the result remain once the recipe has taken its share, and adds
    // those in the queue, which will want room too. With 3 held, 2 used and 1 queued, left is 3 -
    // 2 + 1 = 2: a NumPile of 3 has room for the new one, a NumPile of 2 has not.
    if (BagItem* held = Slot(result->ID)) {
        int left = held->PileNum();
        for (std::size_t i = 0; i < recipe->Items.size(); ++i)
            if (recipe->Items[i] == result->ID) left -= recipe->ItemNums[i];
        for (const auto& q : m_queue)
            if (q->ID == result->ID) ++left;
        // With nothing left the old slot is gone and the result gets a fresh one, so even an item
        // that does not pile fits.
        fits = left <= 0 || (result->IsPile && left + 1 <= result->NumPile);
    }
    if (!fits) {
        rt::Log::Warningf("Bag: recipe {} makes item {}, which has no room in the bag; nothing is combined", recipe->ID,
                          result->ID);
        return;
    }
    for (std::size_t i = recipe->Items.size(); i-- > 0;) {
        BagItem* slot = Slot(recipe->Items[i]);
        slot->SetPileNum(slot->PileNum() - recipe->ItemNums[i]);
        if (slot->PileNum() == 0) {
            // If the emptied slot is the one being dragged, it is forgotten first, so the drop
            // event that follows finds nothing to give a unit back to.
            if (m_DragItem.Get() == slot) m_DragItem = nullptr;
            slot->Destroy();
            m_Items.erase(recipe->Items[i]);
        }
    }
    // The result takes the same way as a picked-up item: close-up first, then onBagAddItem, where
    // it may set off a recipe of its own. The caller restarts the queue, so nothing is posted
    // here.
    m_queue.push_back(std::move(result));
}

void BagPanelCtrl::onDeleteItem(int itemID, bool all) {
    BagItem* slot = Slot(itemID);
    // Deleting an item the bag does not hold does nothing.
    if (!slot) return;
    if (all) {
        slot->SetPileNum(0);
        if (m_DragItem.Get() == slot) m_DragItem = nullptr;
    } else if (m_DragItem.Get() == slot) {
        // The count is left alone because the drag has already lowered it: of 3 units, 2 remain in
        // the bag once one is lifted, and 2 is still right after the lifted one is deleted.
        m_DragItem = nullptr;
        // The unit in the finger is the one removed; the rest are back in the bag.
        slot->SetState(0);
    } else {
        slot->SetPileNum(slot->PileNum() - 1);
    }
    deleteItem(slot);
}

void BagPanelCtrl::deleteItem(BagItem* slot) {
    // Callers pass the slot after any change, and it is removed only when its pile is empty.
    if (!slot || slot->PileNum() != 0) return;
    // The ID is read before Destroy, as the slot must not be used after it.
    const int id = slot->ID();
    slot->Destroy();
    m_Items.erase(id);
}

void BagPanelCtrl::onBagDragItem(BagItem* slot) {
    if (!slot) return;
    m_DragItem = slot;
    slot->SetPileNum(slot->PileNum() - 1);
    slot->SetState(1);
    // The last unit is in the finger, so the slot is hidden but not destroyed: a failed drop has
    // to be able to bring it back.
    if (slot->PileNum() == 0) slot->Owner()->SetActive(false);
}

void BagPanelCtrl::onBagItemDrop(bool usedUp) {
    BagItem* slot = m_DragItem.Get();
    // Forgotten before anything else, so a second drop event for the same drag changes nothing. It
    // is null already if the item was deleted during the drag.
    m_DragItem = nullptr;
    if (!slot) return;
    if (usedUp) {
        // The used unit left the pile when the drag began; what remains is back in the bag.
        slot->SetState(0);
        deleteItem(slot);
    } else {
        slot->SetPileNum(slot->PileNum() + 1);
        // Undoes the hiding done when the last unit was lifted; for a larger pile the slot was
        // visible all along.
        slot->Owner()->SetActive(true);
        slot->SetState(0);
    }
}

// ---- the close-up

void BagItemPanel::Show() {
    // A panel without a parent asks over the bus to be placed in the game's UI. The parent is read
    // again straight after the post, so this counts on the handler having run by then. If the
    // panel now has one, the base Show is left out; otherwise it is shown the usual way.
    if (Owner() && !Owner()->Parent()) {
        Post(BVEvent::BVUI_GameUI_AddChild, {rt::Value(this)});
        if (Owner()->Parent()) return;
    }
    GVUIBaseView::Show();
}

void BagItemPanel::RegisterType(rt::TypeRegistry& r) {
    r.Register<BagItemPanel>("BagItemPanel")
        .Base<GVUIBaseView>()
        .Field("box", &BagItemPanel::box)
        .Field("itemImg", &BagItemPanel::itemImg)
        .Field("okBtn", &BagItemPanel::okBtn)
        .Field("audioClip", &BagItemPanel::audioClip);
}

void BagItemPanelCtrl::created() {
    if (BagItemPanel* v = View(); v && v->okBtn) v->okBtn->OnClick().AddListener([this] { onClickBtn(); });
}

void BagItemPanelCtrl::showed() {
    BagItemPanel* v = View();
    if (!v) return;
    if (v->audioClip)
        if (GVAudioManager* audio = GVAudioManager::SP()) audio->PlaySound(v->audioClip, false);
    if (std::shared_ptr<BagItemVo> vo = otherData(); vo && v->itemImg) v->itemImg->SetSprite(ItemSprite(*vo));
    if (rt::RectTransform* box = v->box.Get()) {
        // Set before the tween starts, so the box is not seen at full size for a moment. z stays 1
        // throughout, and OutBack carries the box a little past full size before it settles.
        box->SetLocalScale({0, 0, 1});
        rt::TweenSpec tween;
        tween.property = rt::TweenProperty::Scale;
        tween.from = rt::Vec3{0, 0, 1};
        tween.to = {1, 1, 1};
        tween.duration = 0.3f;
        tween.ease = rt::Ease::OutBack;
        rt::Tweener::Start(*box->Owner(), tween);
    }
    // The record has been used; clearing it keeps a later showing from picking up the old item.
    SetUserData(rt::Value());
}

void BagItemPanelCtrl::onClickBtn() {
    // The item is added first and the panel hidden second. onBagAddItem does not open the next
    // close-up itself but starts a routine that waits a frame, so this hide does not close the new
    // panel.
    Post(BVEvent::BagAddItem);
    Post(GVUIEvent::UIHide, {rt::Value(BVUIConfig::BagItemPanel)});
}

// ---- the state actions that fill and empty the bag

namespace {

class BVPickUpItem : public rt::FsmAction, public BVNamesIds {
public:
    rt::FsmInt ItemID{0};
    rt::FsmBool IsExecute{false};
    rt::FsmEvent PickUpEvent;

    void OnEnter() override {
        if (IsExecute.Get()) {
            Post(BVEvent::PickUpItem, {rt::Value(ItemID.Get())});
        } else {
            m_EventListener.Attach(Owner(), Handler());
        }
        // Finishes in both cases, even while still waiting for a tap. A state that waits for one
        // should be left on PickUpEvent and not on FINISHED, which could come before the player
        // acts.
        Finish();
    }
    // If nothing was ever attached the hook has no listener, and Detach does nothing.
    void OnExit() override { m_EventListener.Detach(Handler()); }
    void OnTeardown() override { m_EventListener.Detach(Handler()); }
    bool WaitsWhileActive() const override { return !IsExecute.Get(); }

    void Check(std::vector<std::string>& problems) const override {
        if (!IsExecute.Get() && PickUpEvent.IsNone())
            problems.push_back("waits for a tap but has no PickUpEvent: the machine never hears of the pick-up");
    }
    void CollectIds(BVActionIds& out) const override {
        // An ID bound to a variable is known only in play, so the content check cannot look it up.
        if (!ItemID.IsBound()) out.pickedItems.push_back(ItemID.Get());
    }

private:
    // Built anew for attaching and for detaching, so removal depends on two handlers with the same
    // object and method being equal.
    GVEventTriggerListener::VoidDelegate1 Handler() { return {this, &BVPickUpItem::OnClicked}; }
    void OnClicked(rt::SceneObject*, rt::PointerEvent&) {
        // The pick-up is posted before the machine hears of the tap, since the event may leave
        // this state and detach the handler.
        Post(BVEvent::PickUpItem, {rt::Value(ItemID.Get())});
        if (!PickUpEvent.IsNone()) Machine().SendEvent(PickUpEvent.name);
    }

    // The pointer listener of the machine's object, held while the state waits for its tap.
    BVTapHook m_EventListener;
};

class BVDeleteBagItem : public rt::FsmAction, public BVNamesIds {
public:
    rt::FsmInt itemID{0};
    rt::FsmBool deleteAll{false};

    void OnEnter() override {
        // The order of the arguments is fixed by the bag's handler: the item ID first, then
        // whether the whole pile goes.
        Post(BVEvent::DeleteItem, {rt::Value(itemID.Get()), rt::Value(deleteAll.Get())});
        Finish();
    }
    void CollectIds(BVActionIds& out) const override {
        if (!itemID.IsBound()) out.removedItems.push_back(itemID.Get());
    }
};

}  // namespace

void BVRegisterBagTypes() {
    rt::TypeRegistry& r = rt::TypeRegistry::Get();
    BagItem::RegisterType(r);
    BagPanel::RegisterType(r);
    BagItemPanel::RegisterType(r);
    using rt::FsmActions;
    FsmActions::Register<BVPickUpItem>("BVPickUpItem", "Brevane",
                                       "IsExecute: puts ItemID into the bag at once; otherwise the object takes taps while "
                                       "the state is active, and a tap picks the item up and sends PickUpEvent. Finishes")
        .Field("ItemID", &BVPickUpItem::ItemID)
        .Field("IsExecute", &BVPickUpItem::IsExecute)
        .Field("PickUpEvent", &BVPickUpItem::PickUpEvent);
    FsmActions::Register<BVDeleteBagItem>("BVDeleteBagItem", "Brevane",
                                          "removes one unit of itemID from the bag (deleteAll: the whole pile); finishes")
        .Field("itemID", &BVDeleteBagItem::itemID)
        .Field("deleteAll", &BVDeleteBagItem::deleteAll);
    // Only factories are handed over here. The BagPanelCtrl constructor subscribes to the event
    // bus, so the bus has to exist by the time its factory is called.
    Launch::AddUICtrl(2, BVUIConfig::BagPanel, [](GVUIVo vo) { return std::make_unique<BagPanelCtrl>(std::move(vo)); });
    Launch::AddUICtrl(5, BVUIConfig::BagItemPanel, [](GVUIVo vo) { return std::make_unique<BagItemPanelCtrl>(std::move(vo)); });
}
