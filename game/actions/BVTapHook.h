#pragma once
// The tap side of a state action: while its state is active the machine's object takes taps
// and one handler of the action hears them. The listener is found (or added) on the first
// attach and kept; leaving the state switches the object's raycasts off and removes the handler.

#include "framework/input/GVEventTriggerListener.h"
#include "runtime/core/Object.h"

class BVTapHook {
public:
    void Attach(rt::SceneObject* owner, const GVEventTriggerListener::VoidDelegate1& handler) {
        if (!m_EventListener) m_EventListener = GVEventTriggerListener::Get(owner);
        if (GVEventTriggerListener* l = m_EventListener.Get()) {
            l->RaycasetValid = true;
            l->OnClick.Add(handler);
        }
    }
    void Detach(const GVEventTriggerListener::VoidDelegate1& handler) {
        if (GVEventTriggerListener* l = m_EventListener.Get()) {
            l->RaycasetValid = false;
            l->OnClick.Remove(handler);
        }
    }

private:
    rt::Ref<GVEventTriggerListener> m_EventListener;
};
