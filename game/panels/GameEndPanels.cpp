/*
 * Runs the win and lose panels from showing to closing. The shared template controller applies the
 * picture, sound and advert when a panel is shown, and takes the advert down when it is destroyed.
 * A button first asks the level manager for the next step and then calls Close, which defers the
 * destroy event to the end of the frame. The two derived controllers wire their own buttons, and
 * the lose panel also listens on the event bus until it is destroyed.
 */
#include "game/panels/GameEndPanels.h"

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVDirector.h"
#include "framework/core/GVEventManager.h"
#include "game/ads/BVADSManager.h"
#include "game/data/BVEvent.h"
#include "game/data/UIConfig.h"
#include "game/flow/BVBus.h"
#include "game/flow/LevelManager.h"
#include "game/panels/GameUI.h"
#include "runtime/core/Log.h"
#include "runtime/core/Routine.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

namespace {

// The id is taken by value, so the suspended routine needs nothing from the controller.
rt::Routine RaiseAtEndOfFrame(int uiID) {
    co_await rt::WaitEndOfFrame{};
    BVRaise(GVUIEvent::UIDestory, rt::Args{rt::Value(uiID)});
}

// Next and Replay need a level; from a scene opened on its own they lead to the level select
// rather than to nothing.
bool HasLevel() { return LevelManager::SP()->CurLevelVo() != nullptr; }

}  // namespace

template <class TView>
void BVEndPanelCtrl<TView>::showed() {
    TView* view = this->View();
    if (!view) return;
    rt::Image* img = view->TagImg.Get();
    const rt::Value& data = this->UserData();
    if (img) {
        // Without user data the picture is hidden. With data that holds no sprite, the image stays
        // enabled and keeps the sprite it had.
        img->SetEnabled(!data.IsNone());
        if (std::shared_ptr<rt::Sprite> sprite = data.template Share<rt::Sprite>()) img->SetSprite(std::move(sprite));
    }
    // The banner goes before the rectangle advert is requested, so the one replaces the other.
    BVADSManager::HideBanner(BVADSManager::BannerAdsID);
    ShowRectAds();
    if (view->audioClip)
        if (GVAudioManager* audio = GVAudioManager::SP()) audio->PlaySound(view->audioClip, false);
    // The picture belongs to this showing only; clearing it keeps a later one from reusing it and
    // releases this reference.
    this->SetUserData(rt::Value());
}

// Does nothing without a view or an AdsBox. The position is read at each call, so a repeated call
// uses where the box is now.
template <class TView>
void BVEndPanelCtrl<TView>::ShowRectAds() {
    TView* view = this->View();
    rt::RectTransform* box = view ? view->AdsBox.Get() : nullptr;
    if (!box) return;
    const rt::Vec3 p = box->Owner()->GetTransform()->Position();
    GVDirector* director = GVDirector::SP();
    BVADSManager::ShowBanner(BVADSManager::RectAdsID, rt::Vec2{p.x, p.y}, director ? director->MainCamera() : nullptr);
}

template <class TView>
void BVEndPanelCtrl<TView>::destoryed() {
    BVADSManager::HideBanner(BVADSManager::RectAdsID);
}

template <class TView>
void BVEndPanelCtrl<TView>::onClickHome() {
    LevelManager::SP()->BackLevelScene();
    Close();
}

// Without a current level there is nothing to replay, so this acts like the home button.
template <class TView>
void BVEndPanelCtrl<TView>::onClickReset() {
    if (HasLevel())
        LevelManager::SP()->ResetLevel();
    else
        LevelManager::SP()->BackLevelScene();
    Close();
}

template <class TView>
void BVEndPanelCtrl<TView>::Close() {
    // The panel is about to go, so the wait runs on the director, which outlives every scene.
    if (GVDirector* director = GVDirector::SP())
        director->StartWaitingRoutine(RaiseAtEndOfFrame(this->UIVo().UIID), "BVEndPanelClose");
    else
        BVRaise(GVUIEvent::UIDestory, rt::Args{rt::Value(this->UIVo().UIID)});
}

// The member templates are defined in this source file, so these instantiations are what other
// sources link against, such as the back button code calling onClickHome. A new end panel view
// needs its own line here.
template class BVEndPanelCtrl<GameWinPanel>;
template class BVEndPanelCtrl<GameLosePanel>;

void GameWinPanelCtrl::created() {
    GameWinPanel* view = View();
    BVOnClick(view->HomeBtn, [this] { onClickHome(); });
    BVOnClick(view->NextBtn, [this] { onClickNext(); });
    BVOnClick(view->ResetBtn, [this] { onClickReset(); });
}

void GameWinPanelCtrl::onClickNext() {
    if (HasLevel())
        LevelManager::SP()->NextLevel();
    else
        LevelManager::SP()->BackLevelScene();
    Close();
}

void GameLosePanelCtrl::created() {
    GameLosePanel* view = View();
    if (GVEventManager* bus = GVEventManager::SP()) {
        // `this` is also the owner key, which lets destoryed remove both listeners with one call.
        bus->AddEvent(
            BVEvent::BVUI_GameUI_AddChild,
            [this](std::string_view tag, const rt::Args& a) { BVAdoptView(View(), tag, a); }, this);
        bus->AddEvent(
            BVEvent::ShowRectADS, [this](std::string_view, const rt::Args&) { ShowRectAds(); }, this);
    }
    BVOnClick(view->HomeBtn, [this] { onClickHome(); });
    BVOnClick(view->ResetBtn, [this] { onClickReset(); });
    // TipBtn is a plain rt::Button, so BVOnClick, which takes a GVButtonScale, cannot be used for
    // it.
    if (rt::Button* tip = view->TipBtn.Get()) tip->OnClick().AddListener(std::function<void()>([this] { onClickTip(); }));
}

// The lose panel stays open under the tip. Its advert is taken down here and comes back when
// ShowRectADS is raised.
void GameLosePanelCtrl::onClickTip() {
    BVADSManager::HideBanner(BVADSManager::RectAdsID);
    BVRaise(GVUIEvent::UIShow, rt::Args{rt::Value(BVUIConfig::TipPanel)});
}

// The base call hides the advert. The bus listeners capture `this`, so they must go before the
// controller does.
void GameLosePanelCtrl::destoryed() {
    BVEndPanelCtrl::destoryed();
    if (GVEventManager* bus = GVEventManager::SP()) bus->RemoveAllEvent(this);
}

// The strings are the names the registry knows the members by; the template check reports unset
// fields under the same names.
void GameWinPanel::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<GameWinPanel>("GameWinPanel")
        .Base<GVUIBaseView>()
        .Field("HomeBtn", &GameWinPanel::HomeBtn)
        .Field("NextBtn", &GameWinPanel::NextBtn)
        .Field("ResetBtn", &GameWinPanel::ResetBtn)
        .Field("AdsBox", &GameWinPanel::AdsBox)
        .Field("TagImg", &GameWinPanel::TagImg)
        .Field("audioClip", &GameWinPanel::audioClip);
}

void GameLosePanel::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<GameLosePanel>("GameLosePanel")
        .Base<GVUIBaseView>()
        .Field("HomeBtn", &GameLosePanel::HomeBtn)
        .Field("ResetBtn", &GameLosePanel::ResetBtn)
        .Field("TipBtn", &GameLosePanel::TipBtn)
        .Field("AdsBox", &GameLosePanel::AdsBox)
        .Field("TagImg", &GameLosePanel::TagImg)
        .Field("audioClip", &GameLosePanel::audioClip);
}
