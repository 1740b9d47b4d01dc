/*
 * Finds or adds the listener on an object and passes pointer events to the matching handler list,
 * with the owning object as first argument.
 */
#include "framework/input/GVEventTriggerListener.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"

GVEventTriggerListener* GVEventTriggerListener::Get(rt::SceneObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<GVEventTriggerListener>()) return l;
    return go->AddComponent<GVEventTriggerListener>();
}

void GVEventTriggerListener::Call(Handlers& handlers, rt::PointerEvent& e) {
    if (handlers.Empty()) return;
    rt::SceneObject* go = Owner();
    handlers.ForEach([&](const VoidDelegate1& h) {
        // A handler that is no longer alive is skipped here, not removed.
        if (h.IsAlive()) h(go, e);
    });
}

void GVEventTriggerListener::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVEventTriggerListener>("GVEventTriggerListener").Field("RaycasetValid", &GVEventTriggerListener::RaycasetValid);
}
