#pragma once
// The panels shown when a level ends: an optional picture handed over by the level, a sound,
// the rectangle advert in place of the banner, and the ways on (level select, replay, and the
// next level or the tip panel). A choice goes through the level manager; the panel goes at the
// end of that frame.

#include "framework/input/GVButtonScale.h"
#include "framework/ui/GVUIBaseView.h"
#include "framework/ui/GVUICtrlTemplate.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/core/Registry.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Widgets.h"

#include <memory>

class GameWinPanel : public GVUIBaseView {
public:
    rt::Ref<GVButtonScale> HomeBtn;
    rt::Ref<GVButtonScale> NextBtn;
    rt::Ref<GVButtonScale> ResetBtn;
    rt::Ref<rt::RectTransform> AdsBox;
    rt::Ref<rt::Image> TagImg;
    std::shared_ptr<rt::AudioClip> audioClip;

    static void RegisterType(rt::TypeRegistry& registry);
};

class GameLosePanel : public GVUIBaseView {
public:
    rt::Ref<GVButtonScale> HomeBtn;
    rt::Ref<GVButtonScale> ResetBtn;
    rt::Ref<rt::Button> TipBtn;
    rt::Ref<rt::RectTransform> AdsBox;
    rt::Ref<rt::Image> TagImg;
    std::shared_ptr<rt::AudioClip> audioClip;

    static void RegisterType(rt::TypeRegistry& registry);
};

// What both end panels share: the show steps, the closing routine and the advert.
template <class TView>
class BVEndPanelCtrl : public GVUICtrlTemplate<TView> {
public:
    using GVUICtrlTemplate<TView>::GVUICtrlTemplate;

    void onClickHome();
    void onClickReset();
    // The rectangle advert at AdsBox, seen by the main camera.
    void ShowRectAds();

protected:
    void showed() override;
    void destoryed() override;
    // Raises "GVUIDestory" for this panel at the end of the current frame.
    void Close();
};

class GameWinPanelCtrl : public BVEndPanelCtrl<GameWinPanel> {
public:
    using BVEndPanelCtrl::BVEndPanelCtrl;
    void onClickNext();

protected:
    void created() override;
};

class GameLosePanelCtrl : public BVEndPanelCtrl<GameLosePanel> {
public:
    using BVEndPanelCtrl::BVEndPanelCtrl;
    void onClickTip();

protected:
    void created() override;
    void destoryed() override;
};
