#pragma once
// The notifications a component can receive from the event system, one interface each.
//
// A component implements the interfaces it cares about, next to rt::Component:
//   class Knob : public rt::Component, public rt::PointerDownTarget, public rt::DragTarget {...};
// The event system finds receivers with dynamic_cast on the components of the object that was
// hit, walking up to its parents until one object has a receiver (that object then counts as
// the handler, e.g. for pointerPress); every receiver on that object is called. Disabled
// components and inactive objects receive nothing. See ExecuteEvents.h.

#include "runtime/events/PointerEvent.h"

namespace rt {

class PointerEnterTarget {
public:
    virtual ~PointerEnterTarget() = default;
    virtual void HandlePointerEnter(PointerEvent& e) = 0;
};

class PointerExitTarget {
public:
    virtual ~PointerExitTarget() = default;
    virtual void HandlePointerExit(PointerEvent& e) = 0;
};

class PointerDownTarget {
public:
    virtual ~PointerDownTarget() = default;
    virtual void HandlePointerDown(PointerEvent& e) = 0;
};

class PointerUpTarget {
public:
    virtual ~PointerUpTarget() = default;
    virtual void HandlePointerUp(PointerEvent& e) = 0;
};

// Sent on release over the object that received the press, when no drag began in between.
class PointerClickTarget {
public:
    virtual ~PointerClickTarget() = default;
    virtual void HandlePointerClick(PointerEvent& e) = 0;
};

// Sent at the press to the object that would be dragged, before any movement; it may switch
// the drag threshold off (e.pointerDrag's useDragThreshold) or prepare (stop inertia).
class PotentialDragTarget {
public:
    virtual ~PotentialDragTarget() = default;
    virtual void HandlePotentialDrag(PointerEvent& e) = 0;
};

class BeginDragTarget {
public:
    virtual ~BeginDragTarget() = default;
    virtual void HandleBeginDrag(PointerEvent& e) = 0;
};

class DragTarget {
public:
    virtual ~DragTarget() = default;
    virtual void HandleDrag(PointerEvent& e) = 0;
};

class EndDragTarget {
public:
    virtual ~EndDragTarget() = default;
    virtual void HandleEndDrag(PointerEvent& e) = 0;
};

// Sent to the object under the pointer when a drag ends over it.
class DropTarget {
public:
    virtual ~DropTarget() = default;
    virtual void HandleDrop(PointerEvent& e) = 0;
};

class ScrollTarget {
public:
    virtual ~ScrollTarget() = default;
    virtual void HandleScroll(PointerEvent& e) = 0;
};

// ---- selection and navigation (keys, pads); sent to the selected object only

class SelectTarget {
public:
    virtual ~SelectTarget() = default;
    virtual void HandleSelect(EventData& e) = 0;
};

class DeselectTarget {
public:
    virtual ~DeselectTarget() = default;
    virtual void HandleDeselect(EventData& e) = 0;
};

// Every frame while selected, before navigation; using it stops navigation for the frame.
class UpdateSelectedTarget {
public:
    virtual ~UpdateSelectedTarget() = default;
    virtual void HandleUpdateSelected(EventData& e) = 0;
};

class MoveTarget {
public:
    virtual ~MoveTarget() = default;
    virtual void HandleMove(AxisEvent& e) = 0;
};

class SubmitTarget {
public:
    virtual ~SubmitTarget() = default;
    virtual void HandleSubmit(EventData& e) = 0;
};

class CancelTarget {
public:
    virtual ~CancelTarget() = default;
    virtual void HandleCancel(EventData& e) = 0;
};

}  // namespace rt
