/*
 * Takes the pending achievement from AchievementMgr on the card's first frame, loads its picture
 * and starts the slide to ShownX. With nothing pending, or no picture, it returns before the slide
 * and Shown() stays false. A tap asks for the gallery scene first and then has the director run
 * the routine that closes the panels.
 */
#include "game/flow/AchievementCard.h"

#include "framework/core/GVDirector.h"
#include "framework/input/GVEventTriggerListener.h"
#include "framework/ui/GVUIEvent.h"
#include "game/flow/AchievementMgr.h"
#include "game/flow/AchievementScene.h"
#include "game/flow/BVBus.h"
#include "game/flow/LevelManager.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Routine.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Image.h"

namespace {
rt::Routine CloseAllPanelsAtFrameEnd() {
    // Waiting for the end of the frame lets the tap handler finish before the panels, this card's
    // own among them, are told to go.
    co_await rt::WaitEndOfFrame{};
    BVRaise(GVUIEvent::UIDestoryAll);
}
}  // namespace

void AchievementCard::OnFirstFrame() {
    rt::Image* img = m_Img.Get();
    if (img) {
        img->SetRaycastTarget(true);
        GVEventTriggerListener::Get(img->Owner())->OnClick.Add({this, &AchievementCard::onClickImg});
    }
    // Taking the achievement also clears it in the manager, so a card created later does not show
    // it again.
    const std::shared_ptr<AchievementVo> vo = AchievementMgr::SP()->GetAchievementVo();
    if (!vo) return;
    rt::Log::Info("AchievementCard: " + vo->Path);
    const std::shared_ptr<rt::Sprite> sprite = rt::Resources::Load<rt::Sprite>(vo->Path);
    if (!sprite) {
        // Without its badge the card stays where it is, off screen.
        rt::Log::Warning("AchievementCard: no picture at \"" + vo->Path + "\"");
        return;
    }
    if (img) img->SetSprite(sprite);
    rt::TweenSpec slide;
    slide.property = rt::TweenProperty::LocalPosition;
    // Only x is animated; y and z keep the values the card was placed with.
    const rt::Vec3 at = GetTransform()->LocalPosition();
    slide.to = {ShownX, at.y, at.z};
    slide.duration = 0.5f;
    slide.delay = 0.05f;
    slide.ease = rt::Ease::OutQuart;
    rt::Tweener::Start(*Owner(), slide);
    // Set when the slide starts, not when it ends about 0.55 s later (0.05 delay plus 0.5
    // duration).
    m_shown = true;
}

void AchievementCard::onClickImg(rt::SceneObject*, rt::PointerEvent&) {
    BVLoadScene(AchievementScene::SceneName);
    // The routine belongs to the director because the card sits in one of the panels being closed.
    if (GVDirector* director = GVDirector::SP()) director->StartWaitingRoutine(CloseAllPanelsAtFrameEnd(), "AchievementCard");
}

void AchievementCard::RegisterType(rt::TypeRegistry& r) {
    r.Register<AchievementCard>("AchievementCard").Field("m_Img", &AchievementCard::m_Img);
}
