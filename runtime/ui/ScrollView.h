#pragma once
// A scroll view: content larger than its viewport, moved by dragging, with inertia and an
// elastic (or clamped) return to the viewport's edges.
//
// The viewport clips: graphics below it are hit only inside the viewport's rectangle (the
// scroll view is a raycast-location filter for everything under it), and the front end draws
// them clipped to ClipRect(). Without a viewport set, the scroll view's own rectangle is it.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/events/PointerHandlers.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/UIEvent.h"

namespace rt {

class RectTransform;

enum class ScrollMovement { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollView : public Component,
                   public RaycastLocationFilter,
                   public PotentialDragTarget,
                   public BeginDragTarget,
                   public DragTarget,
                   public EndDragTarget {
public:
    RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(RectTransform* r) { m_Content = r; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { m_Viewport = r; }
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool v) { m_Horizontal = v; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool v) { m_Vertical = v; }
    ScrollMovement MovementType() const { return m_MovementType; }
    void SetMovementType(ScrollMovement m) { m_MovementType = m; }
    // Seconds to settle back inside the bounds after an elastic overshoot.
    float Elasticity() const { return m_Elasticity; }
    void SetElasticity(float e) { m_Elasticity = e > 0 ? e : 0.01f; }
    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool v) { m_Inertia = v; }
    // Fraction of the speed kept after one second of free movement.
    float DecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float r) { m_DecelerationRate = r < 0 ? 0 : r > 1 ? 1 : r; }
    Vec2 Velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool Dragging() const { return m_dragging; }

    // 0..1 along each axis: 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    UIEventSink<>& OnValueChanged() { return m_OnValueChanged; }

    // The viewport in world space (x, y bottom-left; same space as RectTransform world
    // corners), the rectangle the front end clips the content to.
    Rect ClipRect() const;

    bool AcceptsRaycastAt(Vec2 screen, const Camera* camera) override;
    void HandlePotentialDrag(PointerEvent& e) override;
    void HandleBeginDrag(PointerEvent& e) override;
    void HandleDrag(PointerEvent& e) override;
    void HandleEndDrag(PointerEvent& e) override;

protected:
    void OnUpdate() override;
    void OnDisable() override;

public:
    static void RegisterType(TypeRegistry& registry);

private:
    Camera* EventCamera() const;
    // How far the content is outside the allowed range, in viewport units (0 when inside).
    Vec2 Offset(Vec2 anchoredPosition) const;
    bool LocalPointer(Vec2 screen, Vec2& local) const;
    void MoveContent(Vec2 anchoredPosition);

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    ScrollMovement m_MovementType = ScrollMovement::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    UIEvent<> m_OnValueChanged;

    Vec2 m_velocity{};
    Vec2 m_elasticSpeed{};
    bool m_dragging = false;
    Vec2 m_pointerStart{};
    Vec2 m_contentStart{};
    Vec2 m_prevPosition{};
};

}  // namespace rt
