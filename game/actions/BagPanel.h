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

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace rt {
class Image;
class ScrollView;
class Text;
class TypeRegistry;
}  // namespace rt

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
    void showItemPanel();
    void combineItem(const BagItemVo& record);
    void deleteItem(BagItem* slot);
    // Whether the record could enter the bag now (a new slot, or room on its pile).
    bool CanEnter(const BagItemVo& record) const;

    std::map<int, rt::Ref<BagItem>> m_Items;
    std::deque<std::shared_ptr<BagItemVo>> m_queue;
    rt::Ref<BagItem> m_DragItem;
    bool m_IsShowing = false;
    bool m_routineWaiting = false;
    bool m_warnedNoView = false;
};
