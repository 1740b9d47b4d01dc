#pragma once
// The card that slides in with the badge of the achievement just earned (it sits in the win
// panel, off screen until then). A tap opens the achievement gallery and closes every panel.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

namespace rt {
class Image;
class PointerEvent;
class SceneObject;
}  // namespace rt

class AchievementCard : public rt::Component {
public:
    static constexpr float ShownX = -165.f;

    void onClickImg(rt::SceneObject* source, rt::PointerEvent& data);
    bool Shown() const { return m_shown; }

    rt::Ref<rt::Image> m_Img;

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnFirstFrame() override;

private:
    bool m_shown = false;
};
