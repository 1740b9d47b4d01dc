/*
 * Slides the hint in sideways on the first MoveAch call, and a stored preference turns later calls
 * into no-ops.
 */
#include "game/flow/AchievementitemOne.h"

#include "runtime/core/Prefs.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/RectTransform.h"

void AchievementitemOne::MoveAch() {
    if (rt::Prefs::HasKey(PrefKey)) return;
    // Stored before the slide starts, so the hint counts as shown even if the scene is left
    // halfway through it.
    rt::Prefs::SetInt(PrefKey, 1);
    auto* rect = dynamic_cast<rt::RectTransform*>(GetTransform());
    rt::TweenSpec slide;
    slide.property = rt::TweenProperty::AnchoredPosition;
    const rt::Vec2 at = rect ? rect->AnchoredPosition() : rt::Vec2{};
    // Only x changes; y is taken from the current anchored position.
    slide.to = {ShownX, at.y, 0};
    slide.duration = 0.5f;
    slide.delay = 0.05f;
    slide.ease = rt::Ease::OutQuart;
    rt::Tweener::Start(*Owner(), slide);
}

void AchievementitemOne::RegisterType(rt::TypeRegistry& r) {
    r.Register<AchievementitemOne>("AchievementitemOne").Method("MoveAch", &AchievementitemOne::MoveAch);
}
