#pragma once
// The settings panel of a level (music and sound volume, replay, home, the guide, the tip panel),
// adopted by the HUD, and the guide panel: wordless pictures of how the game is played, drawn
// above every other panel.

#include "framework/input/GVButtonScale.h"
#include "framework/input/GVButtonToggle.h"
#include "framework/ui/GVUIBaseView.h"
#include "game/panels/HelpPanels.h"
#include "runtime/core/Registry.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Widgets.h"

class SetUpPanel : public GVUIBaseView {
public:
    rt::Ref<rt::RectTransform> Box;
    rt::Ref<GVButtonToggle> SoundToggle;  // only shows whether the sound is off
    rt::Ref<rt::Slider> SoundSlider;
    rt::Ref<GVButtonScale> ReplayBtn;
    rt::Ref<GVButtonScale> HomeBtn;
    rt::Ref<GVButtonScale> HelpBtn;
    rt::Ref<GVButtonScale> AnswerBtn;

    void Show() override { BVShowAdopted(*this); }

    static void RegisterType(rt::TypeRegistry& registry);
};

class SetUpPanelCtrl : public BVHelpPanelCtrl<SetUpPanel> {
public:
    using BVHelpPanelCtrl::BVHelpPanelCtrl;

    // The volume of a slider value: value x 100, truncated, after a nudge of 0.001 so that a
    // value shown from a stored volume (0.53, 0.59 as floats) gives that volume back.
    static int VolumeOf(float value);

    bool SoundDirty() const { return m_soundDirty; }
    int Volume() const { return m_volume; }

    void onSoundValueChanged(float value);
    void onClickReplay();
    void onClickHome();
    void onClickHelp();
    void onClickAnswer();

protected:
    void created() override;
    void showed() override;
    void hided() override { SaveIfChanged(); }
    void destoryed() override { SaveIfChanged(); }

private:
    void SaveIfChanged() const;

    bool m_soundDirty = false;
    int m_volume = 0;
};

class GuidePanel : public GVUIBaseView {
public:
    static void RegisterType(rt::TypeRegistry& registry);
};

class GuidePanelCtrl : public BVHelpPanelCtrl<GuidePanel> {
public:
    using BVHelpPanelCtrl::BVHelpPanelCtrl;
};
