#pragma once
// A scroll view that pages: the children of its content are pages, a drag or flick moves by one
// page, and the content then eases to the chosen page on its own (after all updates of the
// frame). The scroll view's own inertia and elasticity run only while a drag is in progress.
//
// Pages are read at their anchored positions: the page at (x, y) is shown with the content at
// (-x, -y). Without a graphic of its own the view adds a transparent one, so drags on empty
// parts of a page still reach it.

#include "framework/input/GVPageIndicator.h"
#include "framework/input/IGVPage.h"
#include "runtime/core/DispatchList.h"
#include "runtime/events/PointerEvent.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollView.h"

#include <optional>

class GVPageView : public rt::ScrollView, public IGVPage, public rt::PointerUpTarget, public rt::PointerExitTarget {
public:
    // Counts the pages, opens page (clamped into range) at once and builds the indicator.
    GVPageView* Init(int page);
    void GotoPage(int pageIndex, bool anim);
    void ShowPage(int index) override { GotoPage(index, true); }
    void NextPage();
    void PrevPage();
    bool HasNextPage() const { return m_currentPage < m_totalPage; }
    bool HasPrevPage() const { return m_currentPage > 0; }
    int totalPage() const { return m_totalPage; }
    int currentPage() const { return m_currentPage; }
    bool Easing() const { return _enableUpdate; }
    bool Dragging() const { return m_drag; }

    void HandleBeginDrag(rt::PointerEvent& e) override;
    void HandleDrag(rt::PointerEvent& e) override;
    void HandleEndDrag(rt::PointerEvent& e) override;
    void HandlePointerUp(rt::PointerEvent& e) override { HandleEndDrag(e); }
    void HandlePointerExit(rt::PointerEvent&) override { m_isIn = false; }

    rt::Ref<GVPageIndicator> pageIndicator;
    float pageDamp = 0.2f;
    bool dragEnableOutSide = true;
    bool autoInit = true;
    rt::UIEvent<> onScrollOver;
    rt::UIEvent<> onPageChange;

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override {}
    void OnAfterUpdate() override;

private:
    bool HasRaycastGraphic() const;
    rt::Vec2 PageTarget(int page) const;
    void OnFocus(bool focused);
    // Ends a drag without the flick and half-view rules: the content eases back to its page.
    void AbandonDrag();
    // What the end of a drag needs of a pointer event (kept without the event's lists).
    struct DragSample {
        rt::PointerButton button = rt::PointerButton::Left;
        rt::Vec2 position, pressPosition;
    };
    void EndDrag(const DragSample& e);

    double m_dragTime = 0;
    bool m_drag = false;
    rt::Vec2 m_end{};
    int m_totalPage = 0;
    int m_currentPage = 0;
    bool _enableUpdate = false;
    rt::Vec2 m_contentPos{};
    std::optional<DragSample> m_dragEventData;
    bool m_isIn = false;
    rt::Connection m_focus;
};
