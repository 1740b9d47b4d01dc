#pragma once
// The view half of a UI panel: a component on the root of the panel's scene object.

#include "framework/ui/GVUIVo.h"
#include "runtime/core/Component.h"

class GVUIBaseCtrl;

class GVUIBaseView : public rt::Component {
public:
    int Oder() const { return m_Oder; }
    int UIID() const { return m_uiID; }
    GVUIBaseCtrl* Ctrl() const { return m_ctrl; }

    void Init(GVUIBaseCtrl* ctrl, const GVUIVo& vo);
    // A fresh instance (no parent yet) is handed to the canvas, which keeps it as the template
    // made it; later shows activate the object.
    virtual void Show();
    virtual void Hide();
    // Asks for this panel to be hidden through the bus, so the controller's state follows.
    virtual void CloseView();
    void CtrlDestroy() { m_ctrl = nullptr; }

protected:
    // A view destroyed by anything but its controller (a linked view going with its scene)
    // tells the controller, which then holds no view.
    void OnDestroy() override;

    int m_uiID = 0;
    GVUIBaseCtrl* m_ctrl = nullptr;
    int m_Oder = 0;

private:
    friend void GVRegisterUITypes();
};
