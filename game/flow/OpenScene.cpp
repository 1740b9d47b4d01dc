/*
 * Funnels the animation event, the tap and the timeout through AnimEnd, where m_done lets just the
 * first of them load the next scene.
 */
#include "game/flow/OpenScene.h"

#include "game/flow/LevelManager.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"

void OpenScene::AnimEnd() {
    if (m_done) return;
    m_done = true;
    BVLoadScene(NextScene);
}

namespace {

// A press counts in the frame it starts; a finger already held down is in another phase and is
// passed over.
bool TappedThisFrame() {
    if (rt::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < rt::Input::TouchCount(); ++i)
        if (rt::Input::GetTouch(i).phase == rt::TouchPhase::Began) return true;
    return false;
}

}  // namespace

void OpenScene::OnUpdate() {
    if (m_done) return;
    // Unscaled: a paused time scale must not keep the player on the opening for ever.
    m_elapsed += rt::Time::UnscaledDeltaTime();
    if (m_elapsed >= FallbackSeconds || TappedThisFrame()) AnimEnd();
}

void OpenScene::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<OpenScene>("OpenScene").Method("AnimEnd", &OpenScene::AnimEnd);
}
