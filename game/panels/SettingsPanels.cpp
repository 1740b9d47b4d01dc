#include "game/panels/SettingsPanels.h"

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVDirector.h"
#include "framework/core/GVExecuteMgr.h"
#include "game/data/BVEvent.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/UIConfig.h"
#include "game/flow/BVBus.h"
#include "game/flow/LevelManager.h"
#include "game/panels/GameUI.h"

#include <algorithm>
#include <cmath>

int SetUpPanelCtrl::VolumeOf(float value) {
    if (!(value > 0)) return 0;  // NaN too
    return std::min(100, static_cast<int>(value * 100.f + 0.001f));
}

void SetUpPanelCtrl::created() {
    SetUpPanel* view = View();
    // The sound button only shows the state: a click on it must not flip what it shows.
    if (GVButtonToggle* toggle = view->SoundToggle.Get()) toggle->SetInteractable(false);
    if (rt::Slider* slider = view->SoundSlider.Get())
        slider->OnValueChanged().AddListener([this](float value) { onSoundValueChanged(value); });
    BVOnClick(view->ReplayBtn, [this] { onClickReplay(); });
    BVOnClick(view->HomeBtn, [this] { onClickHome(); });
    BVOnClick(view->HelpBtn, [this] { onClickHelp(); });
    BVOnClick(view->AnswerBtn, [this] { onClickAnswer(); });
}

void SetUpPanelCtrl::showed() {
    m_soundDirty = false;
    SetUpPanel* view = View();
    if (!view) return;
    const BVUserDataManager* progress = BVUserDataManager::SP();
    m_volume = progress->SoundVolume();
    if (GVButtonToggle* toggle = view->SoundToggle.Get()) toggle->SetisDisable(progress->IsSound());
    // Placing the slider on the stored volume is no change: opening and closing saves nothing.
    if (rt::Slider* slider = view->SoundSlider.Get()) slider->SetValueWithoutNotify(float(m_volume) / 100.f);
    BVPopIn(view->Box.Get());
}

void SetUpPanelCtrl::onSoundValueChanged(float value) {
    m_soundDirty = true;
    m_volume = VolumeOf(value);
    const bool off = m_volume <= 0;
    // Music and sounds together: the stored volume sets both at the next start, and a volume of
    // 0 shows the sound as off, so no sound may go on playing.
    if (GVAudioManager* audio = GVAudioManager::SP()) {
        audio->SetMusicVolume(m_volume);
        audio->SetSoundVolume(m_volume);
    }
    if (SetUpPanel* view = View())
        if (GVButtonToggle* toggle = view->SoundToggle.Get()) toggle->SetisDisable(off);
    BVUserDataManager* progress = BVUserDataManager::SP();
    progress->SetSoundVolume(m_volume);
    progress->SetIsSound(off);
}

void SetUpPanelCtrl::SaveIfChanged() const {
    if (m_soundDirty) GVExecuteMgr::SP()->ExecuteHandler(BVExecuteTag::SaveUserData);
}

void SetUpPanelCtrl::onClickReplay() {
    // Without a level (a scene opened on its own) replay leads to the level select.
    if (LevelManager::SP()->CurLevelVo())
        LevelManager::SP()->ResetLevel();
    else
        LevelManager::SP()->BackLevelScene();
}

void SetUpPanelCtrl::onClickHome() {
    if (GVDirector* director = GVDirector::SP()) director->LoadScene("Welcome");
}

void SetUpPanelCtrl::onClickHelp() { BVRaise(GVUIEvent::UIShow, rt::Args{rt::Value(BVUIConfig::GuidePanel)}); }

void SetUpPanelCtrl::onClickAnswer() {
    BVRaise(GVUIEvent::UIShow, rt::Args{rt::Value(BVUIConfig::TipPanel)});
    BVRaise(GVUIEvent::UIHide, rt::Args{rt::Value(BVUIConfig::SetUpPanel)});
}

void SetUpPanel::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<SetUpPanel>("SetUpPanel")
        .Base<GVUIBaseView>()
        .Field("Box", &SetUpPanel::Box)
        .Field("SoundToggle", &SetUpPanel::SoundToggle)
        .Field("SoundSlider", &SetUpPanel::SoundSlider)
        .Field("ReplayBtn", &SetUpPanel::ReplayBtn)
        .Field("HomeBtn", &SetUpPanel::HomeBtn)
        .Field("HelpBtn", &SetUpPanel::HelpBtn)
        .Field("AnswerBtn", &SetUpPanel::AnswerBtn)
        .Method("CloseView", &SetUpPanel::CloseView);
}

void GuidePanel::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<GuidePanel>("GuidePanel").Base<GVUIBaseView>().Method("CloseView", &GuidePanel::CloseView);
}
