#pragma once
// The controller half of a UI panel: the logic registered once under a UI id. The base does
// nothing; GVUICtrlTemplate implements loading, showing, hiding and destroying a view.

#include "runtime/core/Value.h"

class GVUIBaseView;

namespace rt {
class SceneObject;
}

class GVUIBaseCtrl {
public:
    virtual ~GVUIBaseCtrl() = default;

    // Shown, or showing is wanted while the view is still being made.
    bool IsShow() const { return m_isShow || m_isLogicShow; }
    bool IsLogicShow() const { return m_isLogicShow; }
    // Handed over with "GVUIUserData"; cleared when the view is destroyed.
    const rt::Value& UserData() const { return m_userData; }
    void SetUserData(rt::Value data) { m_userData = std::move(data); }

    virtual void CreateUI() {}
    virtual void DestoryUI() {}
    virtual bool Show() { return false; }
    virtual void Hide() {}
    virtual void Link(rt::SceneObject* obj) { (void)obj; }
    virtual bool CompareView(const GVUIBaseView* view) const {
        (void)view;
        return false;
    }

protected:
    bool m_isShow = false;
    bool m_isLogicShow = false;
    bool m_isLoadingRes = false;
    rt::Value m_userData;
};
