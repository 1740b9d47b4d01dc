/*
 * Shows and hides a panel's object and keeps its controller informed: a view without a parent goes
 * to the canvas over the bus, and closing is requested there too.
 */
#include "framework/ui/GVUIBaseView.h"

#include "framework/core/GVEventManager.h"
#include "framework/ui/GVUIBaseCtrl.h"
#include "framework/ui/GVUIEvent.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"

void GVUIBaseView::Init(GVUIBaseCtrl* ctrl, const GVUIVo& vo) {
    m_ctrl = ctrl;
    m_uiID = vo.UIID;
    m_Oder = vo.Order;
}

void GVUIBaseView::Show() {
    if (!Owner()) return;
    if (!Owner()->Parent()) {
        if (auto* bus = GVEventManager::SP())
            bus->ExecuteEvent(GVUIEvent::UIAddCanvas, rt::Args{rt::Value(this)});
        else
            rt::Log::Errorf("GVUIBaseView: no event bus; view \"{}\" stays off the canvas", Name());
        return;
    }
    Owner()->SetActive(true);
}

void GVUIBaseView::Hide() {
    if (Owner()) Owner()->SetActive(false);
}

void GVUIBaseView::CloseView() {
    if (auto* bus = GVEventManager::SP()) bus->ExecuteEvent(GVUIEvent::UIHide, rt::Args{rt::Value(m_uiID)});
}

void GVUIBaseView::OnDestroy() {
    GVUIBaseCtrl* ctrl = m_ctrl;
    // When GVUICtrlTemplate itself destroys the view, it calls CtrlDestroy first, so m_ctrl is
    // null here and the teardown is not entered again.
    if (ctrl && ctrl->CompareView(this)) ctrl->DestoryUI();
    m_ctrl = nullptr;
}
