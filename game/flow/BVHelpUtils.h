#pragma once
// Statics the game's views and actions share.

#include "runtime/core/Object.h"

#include <string>

namespace rt {
class Fsm;
class RectTransform;
}  // namespace rt

class BVHelpUtils {
public:
    // Reason bits for hiding the HUD's stage-button box.
    static constexpr int StageVisbleBox_Switch_Mask = 1;  // a stage switch is under way
    static constexpr int StageVisbleBox_Camera_Mask = 2;  // a level's state machine hides it

    // The rectangle dragged bag items move under; set by the HUD while it exists. Weak: it reads
    // as null once the HUD is gone, whoever forgot to clear it.
    static inline rt::Ref<rt::RectTransform> ItemDragLayer;

    // The device language's code ("en", "zh-cn", "zh-hk", "jp", "ko"), worked out on every read.
    static std::string SystemLanguage();

    // A machine already initialised switches to the state now; one not yet initialised starts
    // in it. A state the machine lacks: one warning, nothing changes.
    static void ChangeFSMState(rt::Fsm* machine, const std::string& stateName);

    static void Reset() { ItemDragLayer.Reset(); }
};
