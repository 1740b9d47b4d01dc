#pragma once
// The bag: picked-up items wait in a queue for their close-up, then enter the bag as slots;
// pileable items stack; a recipe whose last ingredient arrives combines into a new item, which
// gets its own close-up. A slot pulled out by the player starts the drag of its item.
//
// Nothing of the bag is saved: it lives as long as its view (carried by each level scene, linked
// to the controller by GVUILink 2) and is empty at every level entry.

#include "framework/input/DragDataInfo.h"
#include "framework/ui/GVUIBaseView.h"
#include "framework/ui/GVUICtrlTemplate.h"
#include "game/data/BagItemVo.h"
#include "runtime/content/Content.h"
#include "runtime/core/Component.h"
#include "runtime/core/Routine.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace rt {
class AudioClip;
class Button;
class Image;
class RectTransform;
class ScrollView;
class Text;
class TypeRegistry;
}  // namespace rt
class BagItemCombineVo;

// One slot of the bag. It is also what a drag pulls out (IDrag).
class BagItem : public rt::Component, public IDrag {
public:
    // The default drag visual.
    static inline const std::string DragItemTemplatePath = "DragItem";

    void Init(std::shared_ptr<BagItemVo> record);
    int State() const { return m_State; }
    void SetState(int state) { m_State = state; }
    int PileNum() const { return m_PileNum; }
    // Never below 0; the count label shows from 2 upwards.
    void SetPileNum(int value);
    int ID() const { return m_Vo ? m_Vo->ID : 0; }
    const std::shared_ptr<BagItemVo>& Vo() const { return m_Vo; }
    void Destroy();
    // Null, with one error naming the item and the path, when the visual cannot be made; the
    // unit then stays in its slot.
    std::shared_ptr<DragDataInfo> StartDrag() override;

    static void RegisterType(rt::TypeRegistry& r);

    rt::Ref<rt::Image> m_Image;
    rt::Ref<rt::Text> m_NumTxt;

private:
    std::shared_ptr<BagItemVo> m_Vo;
    int m_PileNum = 0;
    int m_State = 0;
};

class BagPanel : public GVUIBaseView {
public:
    static void RegisterType(rt::TypeRegistry& r);

    std::shared_ptr<rt::Template> BagItemTemplate;
    rt::Ref<rt::ScrollView> ScrollView;

protected:
    // A camera-drawn bag with no camera of its own takes the scene's main camera, so it sorts
    // with the UI canvas (below the HUD, its close-up and the dragged item) instead of being
    // drawn over everything.
    void OnFirstFrame() override;
};

class BagPanelCtrl : public GVUICtrlTemplate<BagPanel> {
public:
    explicit BagPanelCtrl(GVUIVo vo);
    ~BagPanelCtrl() override;

    const std::map<int, rt::Ref<BagItem>>& Items() const { return m_Items; }
    const std::deque<std::shared_ptr<BagItemVo>>& Queue() const { return m_queue; }
    BagItem* DragItem() const { return m_DragItem.Get(); }
    bool IsShowing() const { return m_IsShowing; }
    BagItem* Slot(int itemID) const;

protected:
    void created() override;
    void destoryed() override;

private:
    void onPickUpItem(int itemID);
    void onDeleteItem(int itemID, bool all);
    void onBagAddItem();
    void onBagDragItem(BagItem* slot);
    void onBagItemDrop(bool usedUp);
    void checkItemQueueLater();
    rt::Routine checkItemQueue();
    void showItemPanel();
    void combineItem(const BagItemVo& record);
    void deleteItem(BagItem* slot);
    // Whether the record could enter the bag now (a new slot, or room on its pile).
    bool CanEnter(const BagItemVo& record) const;
    // Whether the recipe's ingredients are all in the bag in the amounts it uses.
    bool HasIngredients(const BagItemCombineVo& recipe) const;

    std::map<int, rt::Ref<BagItem>> m_Items;
    std::deque<std::shared_ptr<BagItemVo>> m_queue;
    rt::Ref<BagItem> m_DragItem;
    bool m_IsShowing = false;
    bool m_routineWaiting = false;
    bool m_warnedNoView = false;
};

// The close-up of a new item (UI 5).
class BagItemPanel : public GVUIBaseView {
public:
    // A fresh view is offered to the HUD first; one nobody adopts goes onto the canvas.
    void Show() override;

    static void RegisterType(rt::TypeRegistry& r);

    rt::Ref<rt::RectTransform> box;
    rt::Ref<rt::Image> itemImg;
    rt::Ref<rt::Button> okBtn;
    std::shared_ptr<rt::AudioClip> audioClip;
};

class BagItemPanelCtrl : public GVUICtrlTemplate<BagItemPanel> {
public:
    using GVUICtrlTemplate::GVUICtrlTemplate;

    // The user data when it is an item record.
    std::shared_ptr<BagItemVo> otherData() const { return UserData().Share<BagItemVo>(); }
    void onClickBtn();

protected:
    void created() override;
    void showed() override;
};

// Registers the bag's component types and its two state actions.
void BVRegisterBagTypes();
