#pragma once
// The 2D physics raycaster of the main camera, with per-object raycast filters. The director
// adds one to each scene's main camera; hit testing arrives with the pointer-input work.

#include "runtime/core/Component.h"

class GV2DRaycaster : public rt::Component {
public:
    int MaxRayIntersections() const { return m_MaxRayIntersections; }
    void SetMaxRayIntersections(int n) { m_MaxRayIntersections = n < 0 ? 0 : n; }

    int m_MaxRayIntersections = 0;
};
