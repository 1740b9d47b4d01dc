/*
 * Keeps a two-state flag and its picture in step. Clicks and SetisDisable both go through
 * toggle(), which swaps the sprite before raising onValueChange, so listeners find the new look in
 * place.
 */
#include "framework/input/GVButtonToggle.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/ClickFeedback.h"
#include "runtime/ui/Image.h"

void GVButtonToggle::SetisDisable(bool value) {
    // Setting the current state raises nothing, so a listener that writes the same value back does
    // not recurse.
    if (value == m_isDisable) return;
    m_isDisable = value;
    toggle();
}

void GVButtonToggle::HandlePointerClick(rt::PointerEvent& e) {
    if (e.button != rt::PointerButton::Left || !m_interactable) return;
    m_isDisable = !m_isDisable;
    toggle();
    // The flag is read again here, so a change made by an onValueChange listener is what onClick
    // reports.
    m_onClick.Invoke(m_isDisable);
    // after the handler: a toggle that switches the sound on is answered at the new volume
    rt::ClickFeedback::Clicked();
}

void GVButtonToggle::toggle() {
    doSpriteSwap();
    m_onValueChange.Invoke(m_isDisable);
}

void GVButtonToggle::doSpriteSwap() {
    // The image is looked up when first needed and then kept; without one the events still fire.
    if (!m_image.Get()) m_image = GetComponent<rt::Image>();
    rt::Image* image = m_image.Get();
    if (!image) return;
    // A null override brings back the image's own sprite.
    image->SetOverrideSprite(m_isDisable ? m_disableSp : nullptr);
}

void GVButtonToggle::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVButtonToggle>("GVButtonToggle")
        .Field("m_interactable", &GVButtonToggle::m_interactable)
        .Field("m_disableSp", &GVButtonToggle::m_disableSp)
        .Field("onClick", &GVButtonToggle::m_onClick)
        .Field("onValueChange", &GVButtonToggle::m_onValueChange)
        .Field("m_image", &GVButtonToggle::m_image)
        .Field("m_isDisable", &GVButtonToggle::m_isDisable)
        .Method("SetisDisable", &GVButtonToggle::SetisDisable);
}
