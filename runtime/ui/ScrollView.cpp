/*
 * Moves a content rectangle under a viewport by dragging, inertia and a return to the edges. The
 * drag handlers remember where pointer and content started and place the content from those two
 * points, while OnUpdate measures the speed during a drag and afterwards applies the spring or the
 * coasting. Both paths ask Offset for the correction back to the edges and finish in MoveContent,
 * which holds disabled axes still and fires the change event. A drag moves nothing until
 * HandleBeginDrag has accepted it.
 */
#include "runtime/ui/ScrollView.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

template <>
struct EnumNames<ScrollMovement> {
    // The table is built on the first call and handed out by reference; a new movement type needs
    // its pair here to have a name.
    static const std::vector<std::pair<std::string_view, ScrollMovement>>& Get() {
        static const std::vector<std::pair<std::string_view, ScrollMovement>> n{{"Unrestricted", ScrollMovement::Unrestricted},
                                                                                {"Elastic", ScrollMovement::Elastic},
                                                                                {"Clamped", ScrollMovement::Clamped}};
        return n;
    }
};

namespace {
float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// How far the content follows a pull beyond its edge: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    // An empty view would divide by zero below, so it allows no stretch.
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the pull and stays below viewSize: a pull of 100 in a view of
    // 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.f - 1.f / (std::fabs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

// A critically damped approach to target taking about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make
    // the motion blow up.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; landing exactly on it with
    // no speed prevents oscillation around the edge.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollView::Viewport() const {
    // Without a set viewport the own transform serves, and that is null when it is not a
    // RectTransform, so callers check the result.
    if (RectTransform* v = m_Viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

Camera* ScrollView::EventCamera() const {
    auto* canvas = Owner() ? Owner()->GetComponentInParent<Canvas>() : nullptr;
    return canvas ? canvas->EventCamera() : nullptr;
}

Rect ScrollView::ClipRect() const {
    RectTransform* v = Viewport();
    if (!v) return {};
    Vec3 c[4];
    v->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal; taking min and max keeps the size positive when a negative
    // scale swaps them.
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ScrollView::AcceptsRaycastAt(Vec2 screen, const Camera* camera) {
    RectTransform* v = Viewport();
    return !v || v->ContainsScreenPoint(screen, camera);
}

// Returns the correction to add to the anchored position, not the distance travelled. With a view
// from 0 to 100 and content 300 long, a low edge at 20 gives -20, and one at -250 (high edge at
// 50) gives +50.
Vec2 ScrollView::Offset(Vec2 anchored) const {
    RectTransform* content = m_Content.Get();
    RectTransform* view = Viewport();
    if (!content || !view) return {};
    // The content's bounds in its parent's space (the viewport, in the usual set-up) at the
    // given anchored position.
    const Vec2 shift = anchored - content->AnchoredPosition();
    const Rect cr = content->LocalRect();
    const Vec3 s = content->LocalScale();
    const Vec3 lp = content->LocalPosition();
    const Vec2 cmin{lp.x + shift.x + cr.x * s.x, lp.y + shift.y + cr.y * s.y};
    const Vec2 csize{cr.width * s.x, cr.height * s.y};
    const Rect vr = view->LocalRect();
    const Vec2 vmin{vr.x, vr.y}, vsize{vr.width, vr.height};
    Vec2 off{};
    const bool enabled[2] = {m_Horizontal, m_Vertical};
    for (int a = 0; a < 2; ++a) {
        // A disabled axis keeps a zero offset, so neither spring nor clamp acts on it.
        if (!enabled[a]) continue;
        const float lo = Axis(cmin, a), hi = lo + Axis(csize, a);
        const float vlo = Axis(vmin, a), vhi = vlo + Axis(vsize, a);
        // Tested first because content shorter than the view can lie inside both edges and would
        // otherwise get no correction.
        if (Axis(csize, a) <= Axis(vsize, a)) {
            // Shorter content rests at the start: the left edge, or the top edge.
            Axis(off, a) = a == 0 ? vlo - lo : vhi - hi;
        } else if (lo > vlo) {
            Axis(off, a) = vlo - lo;
        } else if (hi < vhi) {
            Axis(off, a) = vhi - hi;
        }
    }
    return off;
}

bool ScrollView::LocalPointer(Vec2 screen, Vec2& local) const {
    RectTransform* view = Viewport();
    return view && view->ScreenPointToLocalPoint(screen, EventCamera(), local);
}

// OnUpdate calls this even when nothing moves, so the equality test is what limits the event to
// real changes. Listeners run after the new position is set.
void ScrollView::MoveContent(Vec2 anchored) {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    Vec2 now = content->AnchoredPosition();
    if (!m_Horizontal) anchored.x = now.x;
    if (!m_Vertical) anchored.y = now.y;
    if (anchored == now) return;
    content->SetAnchoredPosition(anchored);
    m_OnValueChanged.Invoke();
}

// Pressing on coasting content stops it, even if no drag follows.
void ScrollView::HandlePotentialDrag(PointerEvent&) { m_velocity = {}; }

void ScrollView::HandleBeginDrag(PointerEvent& e) {
    RectTransform* content = m_Content.Get();
    if (!content || e.button != PointerButton::Left || !IsActiveAndEnabled()) return;
    // A pointer that cannot be mapped leaves the drag unstarted, since m_dragging is set only at
    // the end.
    if (!LocalPointer(e.position, m_pointerStart)) return;
    m_contentStart = content->AnchoredPosition();
    // The first speed measurement in OnUpdate starts from here instead of from an older position.
    m_prevPosition = m_contentStart;
    m_velocity = {};
    m_dragging = true;
}

void ScrollView::HandleDrag(PointerEvent& e) {
    Vec2 local;
    if (!m_dragging || !m_Content.Get() || !LocalPointer(e.position, local)) return;
    // Computed from the start of the drag and not from the last event, so clamping and rubber do
    // not add up and the content meets the pointer again when it comes back.
    Vec2 pos = m_contentStart + (local - m_pointerStart);
    const Vec2 off = Offset(pos);
    // Now at the edge, which is final for Clamped. Elastic gives part of the pull back: 100 beyond
    // the edge of a 100-unit view ends about 35.5 beyond it. Unrestricted undoes the correction.
    pos += off;
    if (m_MovementType == ScrollMovement::Elastic) {
        RectTransform* view = Viewport();
        const Vec2 vsize = view ? view->Size() : Vec2{};
        for (int a = 0; a < 2; ++a)
            if (Axis(off, a) != 0) Axis(pos, a) -= RubberDelta(Axis(off, a), Axis(vsize, a));
    } else if (m_MovementType == ScrollMovement::Unrestricted) {
        pos -= off;
    }
    MoveContent(pos);
}

void ScrollView::HandleEndDrag(PointerEvent& e) {
    // The velocity is kept, so OnUpdate can coast on with it.
    if (e.button == PointerButton::Left) m_dragging = false;
}

void ScrollView::OnDisable() {
    m_dragging = false;
    m_velocity = {};
}

void ScrollView::OnUpdate() {
    RectTransform* content = m_Content.Get();
    const float dt = Time::UnscaledDeltaTime();
    // Leaving on a zero time step also protects the division by dt below.
    if (!content || dt <= 0) return;
    Vec2 pos = content->AnchoredPosition();
    if (m_dragging) {
        if (m_Inertia) {
            const Vec2 frameVelocity = (pos - m_prevPosition) / dt;
            // The blend smooths uneven frames: 0.02 seconds gives k = 0.2, and from 0.1 seconds on
            // the new speed replaces the old. Holding the pointer still lets the speed fade, so a
            // late release does not fling the content.
            const float k = std::min(1.f, dt * 10.f);
            m_velocity = m_velocity + (frameVelocity - m_velocity) * k;
        }
        m_prevPosition = pos;
        // HandleDrag alone places the content during a drag; spring and inertia wait for the
        // release.
        return;
    }
    const Vec2 off = Offset(pos);
    for (int a = 0; a < 2; ++a) {
        float& p = Axis(pos, a);
        float& v = Axis(m_velocity, a);
        if (m_MovementType == ScrollMovement::Elastic && Axis(off, a) != 0) {
            float& speed = Axis(m_elasticSpeed, a);
            // p plus its offset is the edge. The speed lives in m_elasticSpeed between frames, and
            // the spring replaces inertia on this axis.
            p = SmoothDamp(p, p + Axis(off, a), speed, m_Elasticity, dt);
            v = 0;
            continue;
        }
        Axis(m_elasticSpeed, a) = 0;
        if (m_Inertia && v != 0) {
            // The power of dt makes the decay independent of frame rate: at 0.135, one second
            // keeps 13.5% of the speed, in one step or many.
            v *= std::pow(m_DecelerationRate, dt);
            // Exponential decay would not reach zero by itself, so speeds under one unit per
            // second end here.
            if (std::fabs(v) < 1) v = 0;
            p += v * dt;
        } else {
            v = 0;
        }
    }
    if (m_MovementType == ScrollMovement::Clamped) {
        // Measured again because inertia has just moved pos; an axis that hit an edge loses its
        // speed.
        const Vec2 o = Offset(pos);
        pos += o;
        if (o.x != 0) m_velocity.x = 0;
        if (o.y != 0) m_velocity.y = 0;
    }
    m_prevPosition = pos;
    MoveContent(pos);
}

Vec2 ScrollView::NormalizedPosition() const {
    RectTransform* content = m_Content.Get();
    RectTransform* view = Viewport();
    if (!content || !view) return {};
    const Rect cr = content->LocalRect();
    const Vec3 lp = content->LocalPosition();
    const Rect vr = view->LocalRect();
    Vec2 out{};
    const float cmin[2] = {lp.x + cr.x, lp.y + cr.y};
    const float csize[2] = {cr.width, cr.height};
    const float vmin[2] = {vr.x, vr.y};
    const float vsize[2] = {vr.width, vr.height};
    for (int a = 0; a < 2; ++a) {
        const float range = csize[a] - vsize[a];
        // With content 300 and view 100 the range is 200; a left edge 50 before the view's gives
        // 50 / 200 = 0.25. Content that fits reports 0.
        Axis(out, a) = range > 0 ? (vmin[a] - cmin[a]) / range : 0.f;
    }
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    RectTransform* content = m_Content.Get();
    RectTransform* view = Viewport();
    if (!content || !view) return;
    const Vec2 now = NormalizedPosition();
    const Rect cr = content->LocalRect();
    const Rect vr = view->LocalRect();
    Vec2 pos = content->AnchoredPosition();
    const float range[2] = {cr.width - vr.width, cr.height - vr.height};
    for (int a = 0; a < 2; ++a)
        if (range[a] > 0) Axis(pos, a) -= (Axis(p, a) - Axis(now, a)) * range[a];
    // Leftover speed would carry the content away from the requested position.
    m_velocity = {};
    MoveContent(pos);
}

void ScrollView::RegisterType(TypeRegistry& r) {
    r.Register<ScrollView>("ScrollView")
        .Field("m_Content", &ScrollView::m_Content)
        .Field("m_Viewport", &ScrollView::m_Viewport)
        .Field("m_Horizontal", &ScrollView::m_Horizontal)
        .Field("m_Vertical", &ScrollView::m_Vertical)
        .Field("m_MovementType", &ScrollView::m_MovementType)
        .Field("m_Elasticity", &ScrollView::m_Elasticity)
        .Field("m_Inertia", &ScrollView::m_Inertia)
        .Field("m_DecelerationRate", &ScrollView::m_DecelerationRate)
        .Field("m_OnValueChanged", &ScrollView::m_OnValueChanged)
        .Method("StopMovement", &ScrollView::StopMovement);
}

}  // namespace rt
