#pragma once
// Calls bound by content to the pointer notifications of its object: pressed, released,
// clicked, entered, left. A scene object needs a 2D collider to be hit; a UI object a graphic
// that takes raycasts.
//
//   {"type": "PointerBindings", "fields": {
//       "m_OnDown": [{"target": "Curtain", "type": "Swipe", "method": "Down"}],
//       "m_OnUp":   [{"target": "Curtain", "type": "Swipe", "method": "Up"}]}}

#include "runtime/core/Component.h"
#include "runtime/events/PointerHandlers.h"
#include "runtime/ui/UIEvent.h"

namespace rt {

class TypeRegistry;

class PointerBindings : public Component,
                        public PointerDownTarget,
                        public PointerUpTarget,
                        public PointerClickTarget,
                        public PointerEnterTarget,
                        public PointerExitTarget {
public:
    UIEventSink<>& OnDown() { return m_OnDown; }
    UIEventSink<>& OnUp() { return m_OnUp; }
    UIEventSink<>& OnClick() { return m_OnClick; }
    UIEventSink<>& OnEnter() { return m_OnEnter; }
    UIEventSink<>& OnExit() { return m_OnExit; }

    void HandlePointerDown(PointerEvent&) override { m_OnDown.Invoke(); }
    void HandlePointerUp(PointerEvent&) override { m_OnUp.Invoke(); }
    void HandlePointerClick(PointerEvent&) override { m_OnClick.Invoke(); }
    void HandlePointerEnter(PointerEvent&) override { m_OnEnter.Invoke(); }
    void HandlePointerExit(PointerEvent&) override { m_OnExit.Invoke(); }

    static void RegisterType(TypeRegistry& registry);

private:
    UIEvent<> m_OnDown, m_OnUp, m_OnClick, m_OnEnter, m_OnExit;
};

}  // namespace rt
