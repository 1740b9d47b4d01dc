#pragma once
// One answer to every button press: each UI button calls Clicked() after a click has taken effect
// (on an interactable button, with the primary button), so that a game gives all its buttons the
// same feedback, its click sound, without every button carrying it. Unset, presses are silent.
// Part of the run state (a reset removes the answer). Main thread only.

#include <functional>

namespace rt {

class ClickFeedback {
public:
    // Replaces the answer; an empty function removes it.
    static void Set(std::function<void()> answer);
    static void Clicked();
};

}  // namespace rt
