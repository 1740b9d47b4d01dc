#pragma once
// A push button that grows while pressed, raises onClick, can raise onLongPress on every frame
// while held, and is drawn grey while not interactable. Only the primary button (left mouse
// button or a touch) counts; nothing happens while not interactable.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/events/PointerHandlers.h"
#include "runtime/ui/UIEvent.h"

namespace rt {
class Image;
}

class GVButtonScale : public rt::Component, public rt::PointerDownTarget, public rt::PointerUpTarget, public rt::PointerClickTarget {
public:
    bool interactable() const { return m_Interactable; }
    // Grey while false: the keyword goes on the image's own material instance.
    void Setinteractable(bool value);
    bool isLongPress() const { return m_isLongPress; }
    // Takes effect at the next enabling.
    void SetisLongPress(bool value) { m_isLongPress = value; }
    bool IsDown() const { return m_isDown; }

    rt::UIEvent<>& onClick() { return m_onClick; }
    rt::UIEvent<>& onLongPress() { return m_onLongPress; }

    void HandlePointerDown(rt::PointerEvent& e) override;
    void HandlePointerUp(rt::PointerEvent& e) override;
    void HandlePointerClick(rt::PointerEvent& e) override;

    float scale = 1.1f;

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void onLoop(float dt);
    bool Reacts(const rt::PointerEvent& e) const;

    bool m_isLongPress = false;
    rt::UIEvent<> m_onClick;
    rt::UIEvent<> m_onLongPress;
    rt::Ref<rt::Image> m_image;
    bool m_Interactable = true;
    bool m_isDown = false;
    bool m_looping = false;  // onLoop is registered
};
