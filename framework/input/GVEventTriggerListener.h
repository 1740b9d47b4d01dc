#pragma once
// A per-object hub for pointer callbacks added at run time, and a raycast filter for the 2D
// raycaster: while RaycasetValid is false the 2D raycaster passes through its object. The
// callbacks forward every pointer button and touch alike and do not look at RaycasetValid
// (a UI raycast never asks it).
//
//   GVEventTriggerListener::Get(go)->OnClick.Add({this, &Item::OnTapped});
//   ... ->OnClick.Remove({this, &Item::OnTapped});

#include "framework/input/IGVRaycastFilter.h"
#include "runtime/core/Component.h"
#include "runtime/core/Delegate.h"
#include "runtime/core/DispatchList.h"
#include "runtime/events/PointerHandlers.h"

class GVEventTriggerListener : public rt::Component,
                               public IGVRaycastFilter,
                               public rt::PointerClickTarget,
                               public rt::PointerDownTarget,
                               public rt::PointerEnterTarget,
                               public rt::PointerExitTarget,
                               public rt::PointerUpTarget {
public:
    using VoidDelegate1 = rt::Delegate<void(rt::SceneObject* go, rt::PointerEvent& eventData)>;
    // Called in the order added; removing a handler that is not there changes nothing.
    using Handlers = rt::DispatchList<VoidDelegate1>;

    // The listener on go, added when it has none.
    static GVEventTriggerListener* Get(rt::SceneObject* go);

    Handlers OnClick;
    Handlers OnDown;
    Handlers OnEnter;
    Handlers OnExit;
    Handlers OnUp;
    bool RaycasetValid = true;

    bool IsRaycastValid() override { return RaycasetValid; }
    void HandlePointerClick(rt::PointerEvent& e) override { Call(OnClick, e); }
    void HandlePointerDown(rt::PointerEvent& e) override { Call(OnDown, e); }
    void HandlePointerEnter(rt::PointerEvent& e) override { Call(OnEnter, e); }
    void HandlePointerExit(rt::PointerEvent& e) override { Call(OnExit, e); }
    void HandlePointerUp(rt::PointerEvent& e) override { Call(OnUp, e); }

    static void RegisterType(rt::TypeRegistry& r);

private:
    void Call(Handlers& handlers, rt::PointerEvent& e);
};
