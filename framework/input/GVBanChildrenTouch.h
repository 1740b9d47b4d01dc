#pragma once
// While IsBan is set, no UI graphic on its object or below it takes pointer events (the UI
// raycast asks this filter for every hit under it).

#include "runtime/core/Component.h"
#include "runtime/ui/Graphic.h"

class GVBanChildrenTouch : public rt::Component, public rt::RaycastLocationFilter {
public:
    bool IsBan() const { return m_IsBan; }
    void SetIsBan(bool v) { m_IsBan = v; }
    bool AcceptsRaycastAt(rt::Vec2, const rt::Camera*) override { return !m_IsBan; }

    static void RegisterType(rt::TypeRegistry& r);

private:
    bool m_IsBan = false;
};
