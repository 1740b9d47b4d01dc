#pragma once
// The opening scene: its animation ends in an event calling AnimEnd, which goes on to the title
// scene. The title also comes when the event never does (after FallbackSeconds) and when the
// player taps; whichever is first loads "Welcome" once.

#include "runtime/core/Component.h"

#include <string_view>

namespace rt {
class TypeRegistry;
}

class OpenScene : public rt::Component {
public:
    static constexpr std::string_view NextScene = "Welcome";
    static constexpr float FallbackSeconds = 3.0f;

    void AnimEnd();
    bool Done() const { return m_done; }

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnUpdate() override;

private:
    float m_elapsed = 0;
    bool m_done = false;
};
