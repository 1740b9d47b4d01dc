#pragma once
// A transform that also describes a rectangle placed relative to its parent's rectangle.
//
// Anchors (0..1 each) mark two points of the parent's rectangle; the rectangle's size is the
// distance between them plus sizeDelta, and anchoredPosition places the pivot relative to the
// reference point between the anchors. Units are those of the canvas: one unit is one design
// pixel (the canvas scales its root to the screen).
//
// The local position stays the one truth of where the object is, so code and tweens may keep
// moving it through rt::Transform; anchoredPosition is read back from it. Changing the size,
// the anchors or the pivot keeps the anchored position and re-places every rect-transform
// descendant so that their anchored positions are kept too.
//
// Without a rect-transform parent the parent rectangle is empty, so the rectangle is sizeDelta
// and the anchored position is the local position.

#include "runtime/core/Math.h"
#include "runtime/core/Transform.h"

namespace rt {

class Camera;

class RectTransform : public Transform {
public:
    Vec2 AnchorMin() const { return m_AnchorMin; }
    Vec2 AnchorMax() const { return m_AnchorMax; }
    Vec2 Pivot() const { return m_Pivot; }
    Vec2 SizeDelta() const { return m_SizeDelta; }
    Vec2 AnchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in local units, relative to the pivot (x, y is its bottom-left corner).
    Rect LocalRect() const;
    Vec2 Size() const {
        Rect r = LocalRect();
        return {r.width, r.height};
    }

    // Corners in world space: bottom-left, top-left, top-right, bottom-right. On an overlay
    // canvas world space is screen pixels; on a camera-drawn canvas it is the world the camera
    // sees, so Camera::WorldToScreenPoint gives pixels.
    void GetWorldCorners(Vec3 out[4]) const;

    // The screen point (pixels, bottom-left origin) in this rectangle's local units. camera is
    // the canvas's camera, or null for an overlay canvas (world = screen pixels). False when
    // the point cannot be mapped (degenerate scale).
    bool ScreenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen, const Camera* camera) const;

    // Every change of parent or sibling order anywhere under a canvas bumps this number, so a
    // canvas knows when its drawing order must be rebuilt.
    static unsigned long long HierarchyGeneration() { return s_generation; }
    static void TouchHierarchy() { ++s_generation; }

protected:
    void OnCreate() override;
    void OnHierarchyChanged() override;
    void OnBeforeParentChange() override;
    // Moved without keeping the world position (the UI's way of placing a panel), the
    // rectangle keeps its anchored position and its descendants are placed in the new size.
    void OnParentChanged(bool worldPositionStays) override;

public:
    static void RegisterType(TypeRegistry& registry);

private:
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;
    // Re-places children after this rectangle changed from oldRect to the current one.
    void RelayoutChildren(const Rect& oldRect);
    template <class F>
    void ChangeKeepingPlacement(F change);

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_SizeDelta{100, 100};
    // Written by content; applied to the local position when the transform is created.
    Vec2 m_AnchoredPosition{};
    bool m_placed = false;  // OnCreate applied m_AnchoredPosition
    Rect m_rectBeforeReparent{};
    Vec2 m_anchoredBeforeReparent{};

    static inline unsigned long long s_generation = 1;
};

}  // namespace rt
