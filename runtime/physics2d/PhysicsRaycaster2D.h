#pragma once
// The scene's hits for a pointer: the colliders under the pointer's world point as seen by the
// camera on the same object, at most MaxRayIntersections of them. Each hit carries the
// sorting layer and order of a renderer on the collider's object (none: "Default", 0) and its
// distance from the camera; they are appended nearest first by layer, order, then depth (the
// order the event system merges by). Pointers outside the camera's viewport hit nothing.

#include "runtime/events/Raycaster.h"

#include <vector>

namespace rt {

class Camera;
class Collider2D;
class TypeRegistry;

class PhysicsRaycaster2D : public Raycaster {
public:
    static constexpr int kDefaultMaxRayIntersections = 32;

    void Raycast(const PointerEvent& e, std::vector<RaycastResult>& out) override;
    Camera* EventCamera() const;

    int MaxRayIntersections() const { return m_MaxRayIntersections; }
    // At least 1; anything else is refused with an error line.
    void SetMaxRayIntersections(int n);

    static bool CheckMaxRayIntersections(const int& n, std::string& error);
    static void RegisterType(TypeRegistry& r);

protected:
    int m_MaxRayIntersections = kDefaultMaxRayIntersections;

private:
    std::vector<Collider2D*> m_hits;  // reused: a query allocates nothing once grown
};

}  // namespace rt
