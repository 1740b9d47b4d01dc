#include "runtime/ui/RectTransform.h"

#include "runtime/core/Registry.h"
#include "runtime/render/Camera.h"

#include <cmath>

namespace rt {

namespace {
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(Parent())) return p->LocalRect();
    return {};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    Vec2 a = Lerp(m_AnchorMin, m_AnchorMax, m_Pivot);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Rect RectTransform::RectIn(const Rect& pr) const {
    float w = pr.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x;
    float h = pr.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y;
    return {-m_Pivot.x * w, -m_Pivot.y * h, w, h};
}

Rect RectTransform::LocalRect() const { return RectIn(ParentRect()); }

Vec2 RectTransform::AnchoredPosition() const { return LocalPosition().xy() - AnchorReference(ParentRect()); }

void RectTransform::SetAnchoredPosition(Vec2 v) {
    m_AnchoredPosition = v;
    Vec3 lp = LocalPosition();
    Vec2 ref = AnchorReference(ParentRect());
    SetLocalPosition({ref.x + v.x, ref.y + v.y, lp.z});
}

template <class F>
void RectTransform::ChangeKeepingPlacement(F change) {
    // Not placed yet (a loader's creation batch under way, a widget laying out its parts in
    // its own OnCreate): the local position is not derived from the anchored one yet, so
    // reading it back would turn the stored anchored position into garbage. OnCreate places
    // the rectangle from its fields.
    if (!m_placed) {
        change();
        return;
    }
    Vec2 anchored = AnchoredPosition();
    Rect old = LocalRect();
    change();
    SetAnchoredPosition(anchored);
    RelayoutChildren(old);
}

void RectTransform::RelayoutChildren(const Rect& oldRect) {
    Rect now = LocalRect();
    if (now == oldRect) return;
    for (int i = 0, n = ChildCount(); i < n; ++i) {
        auto* c = dynamic_cast<RectTransform*>(GetChild(i));
        // A child still waiting for OnCreate (inside a loader's creation batch) places itself
        // from its anchored position then; reading it back now would overwrite that with zero.
        if (!c || !c->m_placed) continue;
        Rect childOld = c->RectIn(oldRect);
        Vec2 anchored = c->LocalPosition().xy() - c->AnchorReference(oldRect);
        Vec2 ref = c->AnchorReference(now);
        Vec3 lp = c->LocalPosition();
        c->m_AnchoredPosition = anchored;
        c->SetLocalPosition({ref.x + anchored.x, ref.y + anchored.y, lp.z});
        c->RelayoutChildren(childOld);
    }
}

void RectTransform::SetAnchorMin(Vec2 v) {
    ChangeKeepingPlacement([&] { m_AnchorMin = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
    ChangeKeepingPlacement([&] { m_AnchorMax = v; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    ChangeKeepingPlacement([&] {
        m_AnchorMin = min;
        m_AnchorMax = max;
    });
}
void RectTransform::SetPivot(Vec2 v) {
    ChangeKeepingPlacement([&] { m_Pivot = v; });
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == m_SizeDelta) return;
    ChangeKeepingPlacement([&] { m_SizeDelta = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    Vec2 sd = m_SizeDelta;
    if (axis == 0)
        sd.x = size - pr.width * (m_AnchorMax.x - m_AnchorMin.x);
    else
        sd.y = size - pr.height * (m_AnchorMax.y - m_AnchorMin.y);
    SetSizeDelta(sd);
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = LocalRect();
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.y, 0});
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const {
    Vec3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
    Vec3 s = LossyScale();
    if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f) return false;
    // Depth is never rotated or scaled, so the plane of the point does not change x and y.
    Vec3 p = InverseTransformPoint({world.x, world.y, 0});
    local = {p.x, p.y};
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, const Camera* camera) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, camera, local) && LocalRect().Contains(local);
}

void RectTransform::OnCreate() {
    m_placed = true;
    // Content sets the anchored position as a field; code-made transforms start at zero, so
    // applying it here changes nothing for them.
    SetAnchoredPosition(m_AnchoredPosition);
    TouchHierarchy();
}

void RectTransform::OnHierarchyChanged() { TouchHierarchy(); }

void RectTransform::OnBeforeParentChange() {
    m_rectBeforeReparent = LocalRect();
    m_anchoredBeforeReparent = AnchoredPosition();
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    // Inside a loader's creation batch OnCreate places it later from its fields.
    if (worldPositionStays || !m_placed) return;
    SetAnchoredPosition(m_anchoredBeforeReparent);
    RelayoutChildren(m_rectBeforeReparent);
}

void RectTransform::RegisterType(TypeRegistry& r) {
    r.Register<RectTransform>("RectTransform")
        .Base<Transform>()
        .Field("m_AnchorMin", &RectTransform::m_AnchorMin, &RectTransform::SetAnchorMin)
        .Field("m_AnchorMax", &RectTransform::m_AnchorMax, &RectTransform::SetAnchorMax)
        .Field("m_Pivot", &RectTransform::m_Pivot, &RectTransform::SetPivot)
        .Field("m_SizeDelta", &RectTransform::m_SizeDelta, &RectTransform::SetSizeDelta)
        .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace rt
