#pragma once
// The 2D physics raycaster of the main camera, with per-object raycast filters: an object that
// carries IGVRaycastFilter components (enabled or not) is hit only while one of them says
// yes; otherwise the pointer passes through it to whatever lies behind. Filters on parents
// are not asked. The director adds one to each scene's main camera with 32 intersections.

#include "framework/input/IGVRaycastFilter.h"
#include "runtime/physics2d/PhysicsRaycaster2D.h"

#include <vector>

class GV2DRaycaster : public rt::PhysicsRaycaster2D {
public:
    GV2DRaycaster();
    void Raycast(const rt::PointerEvent& eventData, std::vector<rt::RaycastResult>& resultAppendList) override;

    static void RegisterType(rt::TypeRegistry& r);

private:
    // Reused on every call, so a query allocates nothing.
    std::vector<rt::RaycastResult> m_RaycastResults;
    std::vector<IGVRaycastFilter*> m_GVRaycastFilters;
    int m_Count = 0;
};
