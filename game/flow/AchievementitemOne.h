#pragma once
// The one-time hint beside the achievements button: it slides in on the first visit after
// installation and never again (the preference "Ach" remembers it).

#include "runtime/core/Component.h"

class AchievementitemOne : public rt::Component {
public:
    static constexpr std::string_view PrefKey = "Ach";
    static constexpr float ShownX = -80.f;

    void MoveAch();

    static void RegisterType(rt::TypeRegistry& r);
};
