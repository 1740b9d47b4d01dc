#pragma once
// A drop target: asked when a drag ends over its object (its own object only, not a child's).

#include "runtime/core/Component.h"

namespace rt {
class TypeRegistry;
}
class DragDataInfo;

class DropComponent : public rt::Component {
public:
    // Whether it takes the drag; all by default.
    virtual bool DropJudge(DragDataInfo& /*dragDataInfo*/) { return true; }
    // It took the drag.
    virtual void OnDrop(DragDataInfo& /*dragDataInfo*/) {}

    static void RegisterType(rt::TypeRegistry& r);
};
