#pragma once
// The title scene: hides the banner, plays the title music, shows the sound toggle in the look
// of the stored setting and starts the level select.

#include "framework/input/GVButtonToggle.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

#include <string_view>

namespace rt {
class TypeRegistry;
}

class Welcome : public rt::Component {
public:
    static constexpr std::string_view Music = "BGM/vdmbgm";
    static constexpr std::string_view StartScene = "StageScene";
    // Switching sound back on always restores this volume.
    static constexpr int SoundOnVolume = 60;

    // The sound toggle; its disabled look means muted.
    rt::Ref<GVButtonToggle> m_SoundBtn;

    // Bound to the start button.
    void ClickStart();
    // The toggle's click handler; muted is its new state.
    void OnClickSound(bool muted);

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
};
