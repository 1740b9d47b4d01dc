#pragma once
// Both sides of dragging a bag item onto the scene: the payload and the visual that follows the
// finger, and the drop target a BVItemDrop state puts on a scene object while it is active.

#include "framework/input/DragEntryComponent.h"
#include "framework/input/DropComponent.h"
#include "framework/input/IGVRaycastFilter.h"
#include "game/data/BagItemVo.h"
#include "runtime/core/Delegate.h"
#include "runtime/core/DispatchList.h"
#include "runtime/physics2d/Physics2D.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Animator;
}

class BVItemDragDataObject : public rt::Boxed {
public:
    std::shared_ptr<BagItemVo> Vo;
    bool IsDelete = false;
};

class BVItemDragEntry : public UIDragEntry {
public:
    void BeginDrag(const rt::Value& data) override;
    // Tells the bag whether the item was used up, then goes.
    void OnDrop(bool isDrop, DragDataInfo& dragDataInfo) override;
    // Goes without telling the bag (a level ending mid-drag).
    void ForceDestroy() override;

    static void RegisterType(rt::TypeRegistry& r);
};

class BVItemDragTriggerBase : public rt::Component {
public:
    void SetBagItemVo(std::shared_ptr<BagItemVo> record) { m_BagItemVo = std::move(record); }
    const std::shared_ptr<BagItemVo>& BagItemVo_() const { return m_BagItemVo; }

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnDestroy() override { m_BagItemVo.reset(); }
    // Whether the object is one of the dragged item's trigger objects.
    bool IsTrigger(const rt::SceneObject* other) const;

    std::shared_ptr<BagItemVo> m_BagItemVo;
};

// Wiggles the visual while it touches any of its item's trigger objects.
class BVItemDragTriggerAnimate : public BVItemDragTriggerBase, public rt::Trigger2DTarget {
public:
    std::string EnterAnimateName;
    std::string ExitAnimateName;

    void OnTriggerEnter2D(rt::Collider2D* other) override;
    void OnTriggerExit2D(rt::Collider2D* other) override;
    int Count() const { return m_Count; }

    static void RegisterType(rt::TypeRegistry& r);

private:
    void Play(const std::string& state);

    rt::Ref<rt::Animator> m_Animator;
    int m_Count = 0;
};

class BVItemDropComponent : public DropComponent, public IGVRaycastFilter {
public:
    using VoidDelegate = rt::Delegate<void(DragDataInfo&)>;

    // Takes the drag when its payload is an item naming this object (exactly) as a use target.
    bool DropJudge(DragDataInfo& dragDataInfo) override;
    void OnDrop(DragDataInfo& dragDataInfo) override;
    bool IsRaycastValid() override { return RaycasetValid; }

    void AddDropHandle(VoidDelegate d) { OnDropHandle.Add(d); }
    // The object keeps taking raycasts while any handler is left.
    void RemoveDropHandle(const VoidDelegate& d) {
        OnDropHandle.Remove(d);
        RaycasetValid = !OnDropHandle.Empty();
    }

    static void RegisterType(rt::TypeRegistry& r);

    bool RaycasetValid = true;
    rt::DispatchList<VoidDelegate> OnDropHandle;
};

// Registers the drag visual, trigger and drop types and the BVItemDrop action.
// Whether an item's UseTarget or Triggers list names an object, by its exact name: how a drop
// target decides to take an item, and the level checks decide it will.
bool BVItemNames(const std::optional<std::vector<std::string>>& list, const std::string& name);

void BVRegisterItemDragTypes();
