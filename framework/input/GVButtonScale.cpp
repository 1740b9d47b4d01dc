/*
 * Turns pointer events into a press scale, a click event and a repeated hold event. Down and up
 * set m_isDown, which the scheduled onLoop reads; that schedule entry is made in OnEnable when
 * m_isLongPress is set and removed in OnDisable. Grey is a keyword on the image's material, so
 * OnCreate sees to that material first.
 */
#include "framework/input/GVButtonScale.h"

#include "framework/core/GVSchedule.h"
#include "framework/input/GVGrayMaterial.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/ClickFeedback.h"
#include "runtime/ui/Image.h"

void GVButtonScale::OnCreate() {
    // An image assigned beforehand is kept; otherwise the one on this object is adopted. With
    // neither, Setinteractable still changes the flag but draws nothing grey.
    if (rt::Image* image = m_image.Get()) {
        GVOwnMaterial(*image);
        return;
    }
    rt::Image* image = GetComponent<rt::Image>();
    if (!image) return;
    m_image = image;
    image->SetMaterial(GVNewUIMaterial());
}

void GVButtonScale::OnEnable() {
    m_isDown = false;
    if (m_isLongPress)
        if (GVSchedule* s = GVSchedule::SP()) {
            s->AddScheduleEntry(GVLoopHandler(this, &GVButtonScale::onLoop), this, false);
            // Remembered apart from m_isLongPress, which may change while enabled; OnDisable must
            // undo what was actually registered.
            m_looping = true;
        }
}

void GVButtonScale::OnDisable() {
    // A hold cut short by disabling must not go on raising onLongPress after the next enabling.
    m_isDown = false;
    if (m_looping)
        if (GVSchedule* s = GVSchedule::SP()) s->RemoveSchedule(GVLoopHandler(this, &GVButtonScale::onLoop), this);
    m_looping = false;
}

void GVButtonScale::Setinteractable(bool value) {
    if (value == m_Interactable) return;
    m_Interactable = value;
    rt::Image* image = m_image.Get();
    if (!image) return;
    const auto& material = image->GetMaterial();
    if (value)
        material->DisableKeyword(GVGrayKeyword);
    else
        material->EnableKeyword(GVGrayKeyword);
}

bool GVButtonScale::Reacts(const rt::PointerEvent& e) const { return e.button == rt::PointerButton::Left && m_Interactable; }

void GVButtonScale::HandlePointerDown(rt::PointerEvent& e) {
    if (!Reacts(e)) return;
    // With the default 1.1 the button grows by a tenth in x and y.
    GetTransform()->SetLocalScale({scale, scale, 1});
    m_isDown = true;
}

void GVButtonScale::HandlePointerUp(rt::PointerEvent& e) {
    if (!Reacts(e)) return;
    // Returns to exactly 1, so the resting scale is taken to be 1.
    GetTransform()->SetLocalScale({1, 1, 1});
    m_isDown = false;
}

void GVButtonScale::HandlePointerClick(rt::PointerEvent& e) {
    if (!Reacts(e)) return;
    m_onClick.Invoke();
    rt::ClickFeedback::Clicked();
}

void GVButtonScale::onLoop(float) {
    // No hold time is measured: the first loop call after the press already raises the event.
    if (m_isDown) m_onLongPress.Invoke();
}

void GVButtonScale::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVButtonScale>("GVButtonScale")
        .Field("scale", &GVButtonScale::scale)
        .Field("m_isLongPress", &GVButtonScale::m_isLongPress)
        .Field("onClick", &GVButtonScale::m_onClick)
        .Field("onLongPress", &GVButtonScale::m_onLongPress)
        .Field("m_image", &GVButtonScale::m_image)
        .Field("m_Interactable", &GVButtonScale::m_Interactable)
        .Method("Setinteractable", &GVButtonScale::Setinteractable);
}
