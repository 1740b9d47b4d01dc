// The settings and guide panels on their real templates in a shipped level: the volume from
// the slider, what is saved and when, and the guide drawn above the other panels.

#include "framework/audio/GVAudioManager.h"
#include "framework/ui/GVUICanvas.h"
#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "game/data/UIConfig.h"
#include "game/panels/GameUI.h"
#include "game/panels/SettingsPanels.h"
#include "runtime/core/Transform.h"
#include "tests/game/panels/PanelsFixture.h"

#include <filesystem>

namespace bvtest {
namespace {

class SettingsPanelsTest : public PanelsFixture {
protected:
    static SetUpPanelCtrl* Settings() {
        return dynamic_cast<SetUpPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::SetUpPanel));
    }
    static const GVUIBaseCtrl* Ctrl(int id) { return GVUIMananger::SP()->GetUICtrl(id); }
    SetUpPanel* Open() {
        Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::SetUpPanel)});
        Step(30);
        return Settings()->View();
    }
    std::filesystem::path SaveFile() const { return m_data.Path() / std::string(BVUserDataManager::DefaultDataName); }
    // The volume the next run of the game reads.
    static int StoredVolume() {
        BVUserDataManager::ResetForTests();
        BVUserDataManager::SP()->Init();
        return Progress().SoundVolume();
    }
};

TEST_F(SettingsPanelsTest, TheSliderSetsMusicAndSoundsAndTheMuteState) {
    Enter("s1");
    SetUpPanel* v = Open();
    ASSERT_NE(v, nullptr) << log.Dump();
    // Adopted by the HUD.
    EXPECT_EQ(v->Owner()->Parent(), dynamic_cast<const GameUICtrl*>(Ctrl(BVUIConfig::GameUI))->View()->Owner());
    struct Case {
        float value;
        int volume;
        bool off;
    };
    for (const Case& c : {Case{0.555f, 55, false}, Case{0.f, 0, true}, Case{0.01f, 1, false}, Case{1.f, 100, false}}) {
        SCOPED_TRACE(c.value);
        v->SoundSlider->SetValue(c.value);
        EXPECT_EQ(Settings()->Volume(), c.volume);
        EXPECT_EQ(Progress().SoundVolume(), c.volume);
        EXPECT_EQ(Progress().IsSound(), c.off);
        EXPECT_EQ(v->SoundToggle->isDisable(), c.off);
        EXPECT_EQ(GVAudioManager::SP()->MusicVolume(), c.volume);
        EXPECT_EQ(GVAudioManager::SP()->SoundVolume(), c.volume);  // silent at 0, sounds too
    }
    // The sound button only shows the state.
    ASSERT_TRUE(Tap(v->SoundToggle.Get()));
    EXPECT_FALSE(v->SoundToggle->isDisable());
}

TEST_F(SettingsPanelsTest, AStoredVolumeComesBackAsItWasStored) {
    for (int volume = 0; volume <= 100; ++volume) EXPECT_EQ(SetUpPanelCtrl::VolumeOf(float(volume) / 100.f), volume);
    Enter("s1");
    for (int volume : {53, 59}) {
        SCOPED_TRACE(volume);
        Progress().SetSoundVolume(volume);
        SetUpPanel* v = Open();
        ASSERT_NE(v, nullptr);
        // Shown, then handed back by the slider as a user would (a drag ending where it began).
        v->SoundSlider->SetValue(v->SoundSlider->GetValue() + 0.002f);
        v->SoundSlider->SetValue(float(volume) / 100.f);
        EXPECT_EQ(Progress().SoundVolume(), volume);
        Raise(GVUIEvent::UIHide, {rt::Value(BVUIConfig::SetUpPanel)});
    }
}

TEST_F(SettingsPanelsTest, OnlyAChangedVolumeIsSavedAndHomeSavesIt) {
    Enter("s1");
    Step(2);
    std::filesystem::remove(SaveFile());
    // Opened and closed untouched: no save.
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Settings()->SoundDirty());
    Raise(GVUIEvent::UIHide, {rt::Value(BVUIConfig::SetUpPanel)});
    Step(3);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));

    // Changed, then Home: the settings view goes with the HUD, and the volume is saved.
    SetUpPanel* v = Open();
    v->SoundSlider->SetValue(0.35f);
    ASSERT_TRUE(Tap(v->HomeBtn.Get()));
    Step(3);
    EXPECT_EQ(ActiveSceneName(), "Welcome");
    EXPECT_EQ(Settings()->View(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    // Once: nothing more is written afterwards.
    std::filesystem::remove(SaveFile());
    Step(3);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    Progress().SaveUserData();
    EXPECT_EQ(StoredVolume(), 35);
}

TEST_F(SettingsPanelsTest, TheGuideFromTheSettingsIsDrawnAboveEveryPanel) {
    Enter("s1");
    SetUpPanel* v = Open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(Tap(v->HelpBtn.Get()));
    Step();
    // An end panel that comes up later still goes below the guide.
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::GameLosePanel)});
    const auto* guide = dynamic_cast<const GuidePanelCtrl*>(Ctrl(BVUIConfig::GuidePanel));
    ASSERT_TRUE(guide && guide->View()) << log.Dump();
    EXPECT_TRUE(Settings()->IsShow());  // stays open below
    // The canvas draws its children in order: the guide comes after the HUD and the lose panel.
    rt::Transform* canvas = guide->View()->Owner()->GetTransform()->Parent();
    ASSERT_NE(canvas->Owner()->GetComponent<GVUICanvas>(), nullptr);
    const int guideAt = guide->View()->GetTransform()->SiblingIndex();
    for (int id : {BVUIConfig::GameUI, BVUIConfig::GameLosePanel}) {
        SCOPED_TRACE(id);
        const GVUIBaseView* other = nullptr;
        for (const auto& child : canvas->Owner()->Children())
            if (auto* view = child->GetComponent<GVUIBaseView>(); view && view->UIID() == id) other = view;
        ASSERT_NE(other, nullptr);
        EXPECT_LT(other->GetTransform()->SiblingIndex(), guideAt);
    }
    // Its close button closes it.
    rt::Transform* close = guide->View()->GetTransform()->Find("Box/Frame/CloseBtn");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(Tap(close));
    EXPECT_FALSE(guide->IsShow());
}

}  // namespace
}  // namespace bvtest
