#pragma once
// One slot of the achievement gallery: the badge when earned, a greyed empty slot under the lock
// mask when not.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

#include <string>

namespace rt {
class Image;
}

class AchievementItem : public rt::Component {
public:
    // A path shows the slot earned (picture loaded from it, white, no mask); empty, unearned. A
    // picture that does not load is one warning and the slot shows none.
    void SetAchievementImage(const std::string& path);

    rt::Color m_DisableColor{0.5f, 0.5f, 0.5f, 1};
    rt::Ref<rt::Image> m_Img;
    rt::Ref<rt::Image> m_Mask;

    static void RegisterType(rt::TypeRegistry& r);
};
