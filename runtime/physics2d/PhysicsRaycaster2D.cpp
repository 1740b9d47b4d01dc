/*
 * Turns a pointer position into sorted 2D hits. The position is projected through the camera on
 * the same object, the colliders overlapping that world point go into a reused buffer, and those
 * with an owner become results carrying depth and sorting keys. Results are appended to the
 * caller's list, so sorting and numbering touch just the new tail. The setter and the registered
 * field share one check for the hit limit.
 */
#include "runtime/physics2d/PhysicsRaycaster2D.h"

#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <string>

namespace rt {

Camera* PhysicsRaycaster2D::EventCamera() const { return GetComponent<Camera>(); }

// On failure e receives a sentence fragment that the setter builds into its log line; on success e
// is left untouched.
bool PhysicsRaycaster2D::CheckMaxRayIntersections(const int& n, std::string& e) {
    if (n >= 1) return true;
    e = "must be at least 1 (it was " + std::to_string(n) + ")";
    return false;
}

void PhysicsRaycaster2D::SetMaxRayIntersections(int n) {
    std::string e;
    if (!CheckMaxRayIntersections(n, e)) {
        Log::Errorf("The 2D raycaster on \"{}\": max ray intersections {}; it stays {}", Name(), e, m_MaxRayIntersections);
        return;
    }
    m_MaxRayIntersections = n;
}

void PhysicsRaycaster2D::Raycast(const PointerEvent& e, std::vector<RaycastResult>& out) {
    Camera* cam = EventCamera();
    if (!cam || !cam->IsActiveAndEnabled()) return;
    if (!cam->PixelRect().Contains(e.position)) return;
    const Vec3 world = cam->ScreenToWorldPoint(Vec3{e.position.x, e.position.y, 0});
    const float camZ = cam->GetTransform()->Position().z;
    m_hits.clear();
    Physics2D::OverlapPoint(world.xy(), m_hits, m_MaxRayIntersections);
    // Entries already in out keep their places: with 3 present on entry, first is 3 and the new
    // hits are numbered from 0.
    const std::size_t first = out.size();
    for (Collider2D* c : m_hits) {
        SceneObject* o = c->Owner();
        if (!o) continue;
        RaycastResult r;
        r.object = o;
        r.module = this;
        r.screenPosition = e.position;
        const float z = o->GetTransform()->Position().z;
        r.worldPosition = Vec3{world.x, world.y, z};
        // Signed depth along z: an object at z 0 seen from a camera at z -10 gets 10.
        r.distance = z - camZ;
        // Without a renderer the result keeps its default layer and order, so it still sorts
        // against drawn objects.
        if (const Renderer* renderer = o->GetComponent<Renderer>()) {
            r.sortingLayer = SortingLayers::Value(renderer->SortingLayer());
            r.sortingOrder = renderer->SortingOrder();
        }
        out.push_back(r);
    }
    m_hits.clear();
    // Box2D answers in tree order; the raycaster's own order is the nearest first.
    std::sort(out.begin() + std::ptrdiff_t(first), out.end(), &RaycastResult::Before);
    for (std::size_t i = first; i < out.size(); ++i) out[i].index = int(i - first);
}

void PhysicsRaycaster2D::RegisterType(TypeRegistry& r) {
    r.Register<PhysicsRaycaster2D>("PhysicsRaycaster2D")
        .Field("m_MaxRayIntersections", &PhysicsRaycaster2D::m_MaxRayIntersections, &PhysicsRaycaster2D::CheckMaxRayIntersections)
        .Method("SetMaxRayIntersections", &PhysicsRaycaster2D::SetMaxRayIntersections);
}

}  // namespace rt
