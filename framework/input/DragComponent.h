#pragma once
// Drag triggers on a draggable element. DragComponent takes the IDrag of its object on its
// first frame; startDrag() asks it for a drag and hands it to the drag manager.
// ScrollRectDragComponent sits on the entries of a scroll view: the gesture scrolls while the
// pointer stays within m_Threshold pixels (vertically) of where it began, and pulls the entry
// out once it has gone that far up or down; horizontal travel never does.

#include "framework/input/DragDataInfo.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/events/PointerHandlers.h"

namespace rt {
class ScrollView;
class TypeRegistry;
}  // namespace rt

class DragComponent : public rt::Component {
public:
    // False, with one error line, when there is no IDrag or it gave no drag.
    virtual bool startDrag();
    IDrag* GetIDrag() const;

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnFirstFrame() override;

private:
    rt::Ref<rt::Component> m_IDrag;  // the component implementing IDrag
};

class ScrollRectDragComponent : public DragComponent,
                                public rt::PotentialDragTarget,
                                public rt::BeginDragTarget,
                                public rt::DragTarget,
                                public rt::EndDragTarget {
public:
    void HandlePotentialDrag(rt::PointerEvent& e) override;
    void HandleBeginDrag(rt::PointerEvent& e) override;
    void HandleDrag(rt::PointerEvent& e) override;
    void HandleEndDrag(rt::PointerEvent& e) override;
    rt::ScrollView* ScrollRect() const { return m_ScrollRect.Get(); }

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnFirstFrame() override;

private:
    rt::Ref<rt::ScrollView> m_ScrollRect;
    float m_Threshold = 55;
    float m_OffsetNum = 0;
    bool m_refused = false;  // this gesture's pull found nothing to drag (logged once)
};
