/*
 * Adds paging to a scroll view: the content always comes to rest with one child page in place.
 * Init sets the starting page and builds the indicator. A drag is followed by the base scroll
 * view, and EndDrag decides whether it turns the page. GotoPage records the new page and its
 * target position, and OnAfterUpdate glides the content there and reports the arrival. The flags
 * m_drag and _enableUpdate decide whether the drag or the glide is in charge.
 */
#include "framework/input/GVPageView.h"

#include "framework/input/GVPageIndicator.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFlickTravel = 50.f;     // pixels along the axis
constexpr double kFlickSeconds = 0.2;    // real time from the start of the drag
}  // namespace

void GVPageView::OnEnable() {
    // A drag needs a raycast-target graphic on the view; an invisible one does.
    if (!GetComponent<rt::Graphic>()) {
        auto* image = Owner()->AddComponent<rt::Image>();
        image->SetColor({1, 1, 1, 0});
    }
    m_focus = rt::Application::OnFocus(rt::Delegate<void(bool)>(this, &GVPageView::OnFocus));
}

void GVPageView::OnDisable() {
    m_focus.Disconnect();
    // A view disabled in mid-drag ends the drag in the base class too, without turning the page.
    if (m_drag) AbandonDrag();
    rt::ScrollView::OnDisable();
}

bool GVPageView::HasRaycastGraphic() const {
    const rt::Graphic* g = GetComponent<rt::Graphic>();
    return g && g->RaycastTarget();
}

rt::Vec2 GVPageView::PageTarget(int page) const {
    rt::RectTransform* content = Content();
    auto* child = content ? dynamic_cast<rt::RectTransform*>(content->GetChild(page)) : nullptr;
    // The content moves opposite to the page: a child at (800, 0) needs the content at (-800, 0).
    // Without such a child the target stays where it was.
    return child ? child->AnchoredPosition() * -1.f : m_end;
}

GVPageView* GVPageView::Init(int page) {
    rt::RectTransform* content = Content();
    if (!content) {
        rt::Log::Errorf("GVPageView on \"{}\" has no content", Name());
        return this;
    }
    if (Horizontal())
        content->SetPivot({0, 0.5f});
    else if (Vertical())
        content->SetPivot({0.5f, 1});
    // This is the last page's index, not the count: three children give 2, and none give -1.
    m_totalPage = content->ChildCount() - 1;
    if (m_totalPage < 0) {
        // No page: nothing to show, nothing to move, no mark.
        m_currentPage = 0;
        _enableUpdate = false;
        return this;
    }
    m_currentPage = std::clamp(page, 0, m_totalPage);
    m_end = PageTarget(m_currentPage);
    content->SetAnchoredPosition(m_end);
    if (GVPageIndicator* indicator = pageIndicator.Get()) {
        indicator->SetiPage(this);
        indicator->Build(m_totalPage + 1);
        indicator->ShowPage(m_currentPage);
    }
    return this;
}

void GVPageView::GotoPage(int pageIndex, bool anim) {
    // Any drag ends here first, even if the page then turns out to be the current one or out of
    // range.
    m_drag = false;
    if (pageIndex == m_currentPage) return;
    if (pageIndex < 0 || pageIndex > m_totalPage) {
        rt::Log::Errorf("GVPageView on \"{}\": no page {} (pages 0..{})", Name(), pageIndex, m_totalPage);
        return;
    }
    m_currentPage = pageIndex;
    m_end = PageTarget(pageIndex);
    _enableUpdate = true;
    // Page and target are already set, so listeners read the new page, though the content has not
    // moved yet.
    onPageChange.Invoke();
    if (GVPageIndicator* indicator = pageIndicator.Get()) indicator->ShowPage(pageIndex);
    // A jump switches the glide off, so onScrollOver is not raised for it.
    if (!anim) {
        _enableUpdate = false;
        if (rt::RectTransform* content = Content()) content->SetAnchoredPosition(m_end);
    }
}

void GVPageView::NextPage() {
    if (HasNextPage()) GotoPage(m_currentPage + 1, true);
}

void GVPageView::PrevPage() {
    if (HasPrevPage()) GotoPage(m_currentPage - 1, true);
}

void GVPageView::HandleBeginDrag(rt::PointerEvent& e) {
    if (rt::Input::TouchCount() > 1 || !HasRaycastGraphic() || e.button != rt::PointerButton::Left) return;
    rt::RectTransform* content = Content();
    if (!content) return;
    // The glide is armed at the start of the drag. If the release turns no page, the content still
    // returns to the current page's position.
    _enableUpdate = true;
    m_drag = true;
    m_isIn = true;
    m_contentPos = content->AnchoredPosition();
    m_dragTime = rt::Time::Realtime();
    // A sample left from an earlier drag must not end this one if focus is lost before the first
    // move.
    m_dragEventData.reset();
    rt::ScrollView::HandleBeginDrag(e);
}

void GVPageView::HandleDrag(rt::PointerEvent& e) {
    if (rt::Input::TouchCount() > 1 || (!dragEnableOutSide && !m_isIn)) return;
    // The values are copied because OnFocus may need them later, when it has no pointer event at
    // hand.
    m_dragEventData = DragSample{e.button, e.position, e.pressPosition};
    if (HasRaycastGraphic()) rt::ScrollView::HandleDrag(e);
}

void GVPageView::HandleEndDrag(rt::PointerEvent& e) { EndDrag(DragSample{e.button, e.position, e.pressPosition}); }

void GVPageView::EndDrag(const DragSample& e) {
    if (!HasRaycastGraphic() || e.button != rt::PointerButton::Left || !m_drag) return;
    m_drag = false;
    // A fresh event is built from the sample, so a real release and a loss of focus take the same
    // path.
    rt::PointerEvent end;
    end.button = e.button;
    end.position = e.position;
    end.pressPosition = e.pressPosition;
    rt::ScrollView::HandleEndDrag(end);
    rt::RectTransform* content = Content();
    rt::RectTransform* view = Viewport();
    if (!content || !view) return;
    const bool horizontal = Horizontal();
    const int axis = horizontal ? 0 : 1;
    auto along = [axis](rt::Vec2 v) { return axis == 0 ? v.x : v.y; };
    const float travel = along(e.position - e.pressPosition);
    int step = 0;  // -1 previous page, +1 next page
    // A quick flick counts by finger travel, a slower drag by how far the content moved. In a
    // horizontal view 800 wide, a flick of -60 pixels in 0.1 s goes to the next page, and so does
    // a slow drag that moves the content by -450, past half the width. In a vertical view the
    // signs are reversed.
    if (std::fabs(travel) > kFlickTravel && rt::Time::Realtime() - m_dragTime < kFlickSeconds) {
        if (travel >= 0.5f) step = horizontal ? -1 : 1;
        if (travel <= -0.5f) step = horizontal ? 1 : -1;
    } else {
        const float moved = along(content->AnchoredPosition() - m_contentPos);
        const float half = along(view->Size()) / 2;
        if (moved > half) step = horizontal ? -1 : 1;
        if (moved < -half) step = horizontal ? 1 : -1;
    }
    if (step < 0 && HasPrevPage()) GotoPage(m_currentPage - 1, true);
    if (step > 0 && HasNextPage()) GotoPage(m_currentPage + 1, true);
}

void GVPageView::AbandonDrag() {
    m_drag = false;
    rt::PointerEvent end;
    rt::ScrollView::HandleEndDrag(end);
}

void GVPageView::OnFocus(bool focused) {
    if (focused || !m_drag) return;
    // The last sample can still turn the page; a drag that never moved is simply dropped.
    if (m_dragEventData)
        EndDrag(*m_dragEventData);
    else
        AbandonDrag();
}

void GVPageView::OnAfterUpdate() {
    if (autoInit) {
        autoInit = false;
        Init(0);
    }
    // While a drag is held the base update runs and the glide waits.
    if (m_drag) {
        rt::ScrollView::OnUpdate();
        return;
    }
    if (!_enableUpdate) return;
    rt::RectTransform* content = Content();
    if (!content) return;
    const rt::Vec2 pos = content->AnchoredPosition();
    const float gap = Horizontal() ? m_end.x - pos.x : m_end.y - pos.y;
    if (std::fabs(gap) > 1.f) {
        // Each update covers the fraction pageDamp of what remains. At 0.2 a gap of 100 shrinks to
        // 80, then 64, until it is 1 or less and the content snaps to the target.
        content->SetAnchoredPosition(pos + (m_end - pos) * pageDamp);
        return;
    }
    content->SetAnchoredPosition(m_end);
    // The flag is cleared before the event, so a listener that calls GotoPage starts a new glide
    // that is not switched off here.
    _enableUpdate = false;
    onScrollOver.Invoke();
}

void GVPageView::RegisterType(rt::TypeRegistry& r) {
    // Some hosts register the framework's input types without the runtime's UI types.
    if (!r.Find<rt::ScrollView>()) rt::ScrollView::RegisterType(r);
    r.Register<GVPageView>("GVPageView")
        .Base<rt::ScrollView>()
        .Field("pageIndicator", &GVPageView::pageIndicator)
        .Field("pageDamp", &GVPageView::pageDamp)
        .Field("dragEnableOutSide", &GVPageView::dragEnableOutSide)
        .Field("autoInit", &GVPageView::autoInit)
        .Field("onScrollOver", &GVPageView::onScrollOver)
        .Field("onPageChange", &GVPageView::onPageChange)
        .Method("NextPage", &GVPageView::NextPage)
        .Method("PrevPage", &GVPageView::PrevPage)
        .Method("ShowPage", &GVPageView::ShowPage);
}
