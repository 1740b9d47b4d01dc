#pragma once
// Sending one notification to the receivers of an object, or to the first object up the
// hierarchy that has a receiver.
//
//   rt::events::Execute(object, e, &rt::PointerClickTarget::HandlePointerClick);
//   SceneObject* handler = rt::events::ExecuteHierarchy(hit, e, &rt::PointerDownTarget::HandlePointerDown);
//
// Receivers are the enabled components, on an active object, that implement the interface;
// each one on the object is called, in component order. Components added during the call
// are not called by it. A receiver that throws is logged with its object's name; the others
// still run and the frame goes on. Nothing here allocates.

#include "runtime/core/Component.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"

#include <exception>
#include <type_traits>

namespace rt::events {

void LogHandlerFailure(const SceneObject& object, std::exception_ptr failure);

template <class H>
H* Receiver(const Component& c) {
    if (c.IsDestroying() || !c.IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<H*>(const_cast<Component*>(&c));
}

// Whether the object (itself, not its parents) has a receiver of H.
template <class H>
bool CanHandle(const SceneObject* o) {
    if (!o || o->IsDestroying() || !o->ActiveInHierarchy()) return false;
    for (const auto& c : o->Components())
        if (Receiver<H>(*c)) return true;
    return false;
}

// The first object from o upwards that has a receiver of H; null when none has.
template <class H>
SceneObject* GetHandler(SceneObject* o) {
    for (; o; o = o->Parent())
        if (CanHandle<H>(o)) return o;
    return nullptr;
}

// Calls fn on every receiver of H on the object; true when there was one.
template <class H, class D, class E>
requires std::is_base_of_v<D, E>
bool Execute(SceneObject* o, E& data, void (H::*fn)(D&)) {
    if (!o || o->IsDestroying() || !o->ActiveInHierarchy()) return false;
    bool handled = false;
    const auto& components = o->Components();
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n && i < components.size(); ++i) {
        H* h = Receiver<H>(*components[i]);
        if (!h) continue;
        handled = true;
        try {
            (h->*fn)(data);
        } catch (...) {
            LogHandlerFailure(*o, std::current_exception());
        }
    }
    return handled;
}

// Sends to the first object from root upwards that has a receiver; returns that object.
template <class H, class D, class E>
requires std::is_base_of_v<D, E>
SceneObject* ExecuteHierarchy(SceneObject* root, E& data, void (H::*fn)(D&)) {
    SceneObject* handler = GetHandler<H>(root);
    if (handler) Execute(handler, data, fn);
    return handler;
}

}  // namespace rt::events
