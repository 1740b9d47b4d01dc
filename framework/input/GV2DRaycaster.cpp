/*
 * Runs the base physics raycast into a scratch list, then appends the hits that pass their
 * object's filters, in the order they came.
 */
#include "framework/input/GV2DRaycaster.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"

GV2DRaycaster::GV2DRaycaster() {
    m_RaycastResults.reserve(64);
    m_GVRaycastFilters.reserve(64);
}

void GV2DRaycaster::Raycast(const rt::PointerEvent& eventData, std::vector<rt::RaycastResult>& resultAppendList) {
    rt::PhysicsRaycaster2D::Raycast(eventData, m_RaycastResults);
    for (const rt::RaycastResult& hit : m_RaycastResults) {
        rt::SceneObject* o = hit.object.Get();
        // An object that is gone by now yields no hit.
        if (!o) continue;
        for (const auto& c : o->Components())
            if (auto* f = dynamic_cast<IGVRaycastFilter*>(c.get()); f && !c->IsDestroying()) m_GVRaycastFilters.push_back(f);
        m_Count = int(m_GVRaycastFilters.size());
        // No filters means accepted. With two filters answering no and yes, the loop goes on to
        // the second, accepts and stops.
        bool accepted = m_Count == 0;
        for (int i = 0; i < m_Count && !accepted; ++i) accepted = m_GVRaycastFilters[std::size_t(i)]->IsRaycastValid();
        if (accepted) resultAppendList.push_back(hit);
        // Emptied per hit, or the next object would be judged by this one's filters too.
        m_GVRaycastFilters.clear();
    }
    // Clearing keeps the capacity for the next call.
    m_RaycastResults.clear();
}

void GV2DRaycaster::RegisterType(rt::TypeRegistry& r) {
    // Named here rather than copied from the base's registration, so the type is complete
    // whatever order the libraries register in.
    r.Register<GV2DRaycaster>("GV2DRaycaster")
        .Field("m_MaxRayIntersections", static_cast<int GV2DRaycaster::*>(&GV2DRaycaster::m_MaxRayIntersections),
               &rt::PhysicsRaycaster2D::CheckMaxRayIntersections)
        .Method("SetMaxRayIntersections", &GV2DRaycaster::SetMaxRayIntersections);
}
