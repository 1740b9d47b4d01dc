#pragma once
// Components that fit UI to the device screen, and the link of a view placed in a scene to its
// UI controller.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

namespace rt {
class RectTransform;
class TypeRegistry;
}  // namespace rt

// Fits its rectangle to the screen's safe area on its first frame (never again): the lower-left
// corner moves in by the safe area's offset, the upper-right by what lies beyond it, both in
// canvas units (the director's UI scale). Meant for a full-screen rectangle (anchors 0..1).
class GVLayoutSafeArea : public rt::Component {
public:
    static void RegisterType(rt::TypeRegistry& r);
    rt::Ref<rt::RectTransform> m_RectTransform;

protected:
    void OnFirstFrame() override;
};

// On its first frame, sets the canvas scaler of its object to scale with the screen size, with
// the engine configuration's reference resolution and the director's match value.
class GVCanvasMatch : public rt::Component {
public:
    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnFirstFrame() override;
};

// When created, hands its object to the UI controller registered under UIID (Link). An id with
// no controller: one error line, no link.
class GVUILink : public rt::Component {
public:
    static void RegisterType(rt::TypeRegistry& r);
    int UIID = 0;

protected:
    void OnCreate() override;
};
