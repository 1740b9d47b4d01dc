#pragma once
// A component that decides whether the 2D raycaster may hit its object (see GV2DRaycaster).

class IGVRaycastFilter {
public:
    virtual ~IGVRaycastFilter() = default;
    virtual bool IsRaycastValid() = 0;
};
