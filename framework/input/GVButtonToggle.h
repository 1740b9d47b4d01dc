#pragma once
// A two-state button: a click (primary button, while Interactable) flips isDisable, shows
// m_disableSp over the image's sprite in the disabled state, and raises onValueChange then
// onClick with the new state. Setting isDisable from code raises onValueChange only.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/events/PointerHandlers.h"
#include "runtime/ui/UIEvent.h"

#include <memory>

namespace rt {
class Image;
class Sprite;
}  // namespace rt

class GVButtonToggle : public rt::Component, public rt::PointerClickTarget {
public:
    using SButtonToggleEvent = rt::UIEvent<bool>;

    bool isDisable() const { return m_isDisable; }
    void SetisDisable(bool value);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }

    SButtonToggleEvent& onClick() { return m_onClick; }
    SButtonToggleEvent& onValueChange() { return m_onValueChange; }

    void HandlePointerClick(rt::PointerEvent& e) override;

    static void RegisterType(rt::TypeRegistry& r);

private:
    void toggle();
    void doSpriteSwap();

    bool m_interactable = true;
    std::shared_ptr<rt::Sprite> m_disableSp;
    SButtonToggleEvent m_onClick;
    SButtonToggleEvent m_onValueChange;
    rt::Ref<rt::Image> m_image;
    bool m_isDisable = false;
};
