#pragma once
// The generic controller of one view type: loads the view template on demand, shows, hides and
// destroys it. Panel controllers derive from it and fill the hooks created(), destoryed(),
// showed() and hided().

#include "framework/core/GVEventManager.h"
#include "framework/ui/GVUIBaseCtrl.h"
#include "framework/ui/GVUIBaseView.h"
#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIViewLoader.h"
#include "framework/ui/GVUIVo.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"

#include <string>
#include <type_traits>

template <class TView>
class GVUICtrlTemplate : public GVUIBaseCtrl {
    static_assert(std::is_base_of_v<GVUIBaseView, TView>, "the view type derives from GVUIBaseView");

public:
    explicit GVUICtrlTemplate(GVUIVo vo) : m_uivo(std::move(vo)) {}
    // A controller that goes away first leaves its view without a controller, never dangling.
    ~GVUICtrlTemplate() override {
        if (TView* v = m_view.Get()) v->CtrlDestroy();
    }

    bool IsUILoaded() const { return m_view.Get() != nullptr; }
    TView* View() const { return m_view.Get(); }
    const GVUIVo& UIVo() const { return m_uivo; }

    void CreateUI() override {
        if (!m_isLoadingRes && !IsUILoaded()) loadUI();
    }

    bool Show() override {
        m_isLogicShow = true;
        TView* v = m_view.Get();
        if (m_isLoadingRes || !v) return false;
        m_isShow = true;
        v->Show();
        showed();
        return true;
    }

    void Hide() override {
        m_isShow = false;
        m_isLogicShow = false;
        hided();
        if (TView* v = m_view.Get()) v->Hide();
    }

    void DestoryUI() override {
        TView* v = m_view.Get();
        // The hooks and the canvas may raise tags that come back here ("UIDestoryAll" from a
        // destoryed() hook); the view is still held until the end, so a nested call must not
        // start the same teardown again.
        if (!v || m_isDestroying) return;
        m_isDestroying = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{m_isDestroying};
        Raise(GVUIEvent::UIRemoveCanvas, rt::Value(static_cast<GVUIBaseView*>(v)));
        v->CtrlDestroy();
        destoryed();
        m_isShow = false;
        m_isLogicShow = false;
        m_isLoadingRes = false;
        m_userData = rt::Value();
        m_view = nullptr;
        rt::Destroy(v->Owner());
    }

    void Link(rt::SceneObject* obj) override {
        TView* v = obj ? obj->GetComponent<TView>() : nullptr;
        if (!v) {
            rt::Log::Errorf("UI {}: the linked object has no view of the controller's type", m_uivo.UIID);
            return;
        }
        if (m_view.Get() && m_view.Get() != v) DestoryUI();
        m_isLoadingRes = false;
        m_isShow = true;
        m_isLogicShow = true;
        m_view = v;
        v->Init(this, m_uivo);
        created();
    }

    bool CompareView(const GVUIBaseView* view) const override {
        return view && view == static_cast<const GVUIBaseView*>(m_view.Get());
    }

    virtual void clickCloseUI() { Raise(GVUIEvent::UIHide, rt::Value(m_uivo.UIID)); }

protected:
    virtual void created() {}
    virtual void destoryed() {}
    virtual void showed() {}
    virtual void hided() {}
    virtual void loadUI() {
        m_isLoadingRes = true;
        loadOver(m_uivo.Url);
    }

    // Loading is synchronous, so a show asked for before the view existed completes inside
    // this call.
    void loadOver(const std::string& templatePath) {
        m_isLoadingRes = false;
        std::string error;
        rt::SceneObject* obj = GVUIViewLoader::Load(templatePath, error);
        TView* v = obj ? obj->GetComponent<TView>() : nullptr;
        if (!v) {
            if (obj) {
                error = "the template's root has no view of the controller's type";
                rt::Destroy(obj);
            }
            rt::Log::Errorf("UI {}: cannot create the view from \"{}\": {}", m_uivo.UIID, templatePath, error);
            // No view will come of this request, so the panel is not reported as shown and a
            // hide does not run hided() for a panel that never appeared. A later show tries again.
            m_isLogicShow = false;
            return;
        }
        m_view = v;
        v->Init(this, m_uivo);
        created();
        if (m_isLogicShow) Raise(GVUIEvent::UIShow, rt::Value(m_uivo.UIID));
    }

    GVUIVo m_uivo;
    rt::Ref<TView> m_view;

private:
    bool m_isDestroying = false;

    static void Raise(std::string_view tag, rt::Value arg) {
        if (auto* bus = GVEventManager::SP()) bus->ExecuteEvent(tag, rt::Args{std::move(arg)});
    }
};
