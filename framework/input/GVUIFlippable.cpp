/*
 * Mirrors a graphic by moving the corners of its quad when the mesh is built; the setters only
 * store a flag and mark the vertices dirty, so that the mesh is built again.
 */
#include "framework/input/GVUIFlippable.h"

#include "runtime/core/Registry.h"
#include "runtime/ui/RectTransform.h"

void GVUIFlippable::Sethorizontal(bool v) {
    m_Horizontal = v;
    Dirty();
}

void GVUIFlippable::Setvertical(bool v) {
    m_Veritical = v;
    Dirty();
}

void GVUIFlippable::Dirty() {
    if (auto* g = GetComponent<rt::Graphic>()) g->SetVerticesDirty();
}

void GVUIFlippable::ModifyMesh(rt::UIQuad& quad, const rt::Graphic& graphic) {
    const rt::RectTransform* rect = graphic.Rect();
    if (!rect || (!m_Horizontal && !m_Veritical)) return;
    const rt::Rect r = rect->LocalRect();
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    for (rt::UIVertex& v : quad.v) {
        // Reflects about the rectangle's centre, wherever the pivot is: with x from 0 to 100, cx
        // is 50 and a corner at 10 moves to 90.
        if (m_Horizontal) v.position.x = 2 * cx - v.position.x;
        if (m_Veritical) v.position.y = 2 * cy - v.position.y;
    }
}

void GVUIFlippable::RegisterType(rt::TypeRegistry& r) {
    // Both names of a flag share one setter, so a change through either marks the vertices dirty.
    r.Register<GVUIFlippable>("GVUIFlippable")
        .Field("m_Horizontal", &GVUIFlippable::m_Horizontal, &GVUIFlippable::Sethorizontal)
        .Field("m_Veritical", &GVUIFlippable::m_Veritical, &GVUIFlippable::Setvertical)
        .Property("horizontal", &GVUIFlippable::horizontal, &GVUIFlippable::Sethorizontal)
        .Property("vertical", &GVUIFlippable::vertical, &GVUIFlippable::Setvertical);
}
