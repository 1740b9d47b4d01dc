#pragma once
// One drag: the visual that follows the pointer and the payload drop targets inspect; and the
// contract of whatever starts a drag.

#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

#include <memory>

class DragEntryComponent;

class DragDataInfo : public rt::Boxed {
public:
    rt::Ref<DragEntryComponent> DragEntry;
    rt::Value Data;
};

// Implemented by what can be dragged out (a bag slot). StartDrag must, in this order: make the
// visual (a DragEntryComponent, from a template), call its BeginDrag with the payload, place it
// in the UI layer it moves in, and return a new info holding both. Null: nothing to drag.
class IDrag {
public:
    virtual ~IDrag() = default;
    virtual std::shared_ptr<DragDataInfo> StartDrag() = 0;
};
