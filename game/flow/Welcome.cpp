/*
 * Sets up the title screen and carries a change of the sound toggle to the audio manager, the
 * stored user data and the save handler. The flag behind IsSound and SetIsSound is true when sound
 * is muted, the same sense as the toggle's disabled look, so it is passed both ways without
 * negation.
 */
#include "game/flow/Welcome.h"

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVExecuteMgr.h"
#include "game/ads/BVADSManager.h"
#include "game/data/BVEvent.h"
#include "game/data/BVUserDataManager.h"
#include "game/flow/LevelManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"

void Welcome::OnFirstFrame() {
    BVADSManager::HideBanner(BVADSManager::BannerAdsID);
    if (GVAudioManager* audio = GVAudioManager::SP()) audio->PlayMusic(Music);
    GVButtonToggle* toggle = m_SoundBtn.Get();
    if (!toggle) {
        rt::Log::Error("Welcome: the title scene has no sound toggle (m_SoundBtn)");
        return;
    }
    toggle->SetisDisable(BVUserDataManager::SP()->IsSound());
    toggle->onClick().AddListener(GVButtonToggle::SButtonToggleEvent::Listener(this, &Welcome::OnClickSound));
}

void Welcome::OnClickSound(bool muted) {
    BVUserDataManager* data = BVUserDataManager::SP();
    data->SetIsSound(muted);
    // Muted gives 0 and unmuted 60, for music and sounds alike. The number is also stored before
    // the save handler runs.
    const int volume = muted ? 0 : SoundOnVolume;
    if (GVAudioManager* audio = GVAudioManager::SP()) {
        audio->SetMusicVolume(volume);
        audio->SetSoundVolume(volume);
    }
    data->SetSoundVolume(volume);
    GVExecuteMgr::SP()->ExecuteHandler(BVExecuteTag::SaveUserData);
}

void Welcome::ClickStart() { BVLoadScene(StartScene); }

void Welcome::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<Welcome>("Welcome")
        .Field("m_SoundBtn", &Welcome::m_SoundBtn)
        .Method("ClickStart", &Welcome::ClickStart)
        .Method("OnClickSound", &Welcome::OnClickSound);
}
