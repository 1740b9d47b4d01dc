// Every in-level panel and state as a player sees it, drawn by the real front end over shipped
// levels, in English and in Simplified Chinese, with the SDK stand-in's adverts: the HUD; the
// tip panel before the tip, after it and after the answer; both answer pages; the settings; the
// guide; the win panel of level 1 won and the lose panel of level 7 lost. The pictures go to
// $BREVANE_SHOT_DIR (else a temporary folder, removed afterwards), which the test prints; the
// checks read their pixels (the answer button grey until the tip is bought).

#include "app/frontend/NativeOverlay.h"
#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "game/data/UIConfig.h"
#include "game/panels/GameEndPanels.h"
#include "game/panels/HelpPanels.h"
#include "game/panels/SettingsPanels.h"
#include "runtime/core/Transform.h"
#include "tests/game/panels/PanelsFixture.h"
#include "tests/support/OffscreenFrame.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace bvtest {
namespace {

class PanelScreenshots : public StandInPanelsTest {
protected:
    void SetUp() override {
        StandInPanelsTest::SetUp();
        m_frame = std::make_unique<rt::test::OffscreenFrame>("brevane-panel-shots");
        shots = m_frame->shots;
        Start(native::AdOutcome::Rewarded);
    }
    void TearDown() override {
        m_frame.reset();
        StandInPanelsTest::TearDown();
    }
    void Shoot(const std::string& name) {
        m_frame->Shoot(name, [this] { overlay.Draw(*m_frame->painter, m_frame->fonts); });
    }
    // How far from grey the picture of a component is: the mean spread of its pixels' channels.
    int Colourfulness(const rt::Component* c) const {
        auto at = rt::test::Pointer::ScreenPointOf(*c->Owner());
        const SDL_Surface* frame = m_frame ? m_frame->frame : nullptr;
        if (!at || !frame) return -1;
        long sum = 0, n = 0;
        for (int dy = -30; dy <= 30; dy += 3)
            for (int dx = -30; dx <= 30; dx += 3) {
                const int x = int(at->x) + dx, y = frame->h - 1 - int(at->y) + dy;
                if (x < 0 || y < 0 || x >= frame->w || y >= frame->h) continue;
                const auto* p = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
                sum += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
                ++n;
            }
        return n ? int(sum / n) : -1;
    }
    template <class T>
    static T* Ctrl(int id) {
        return dynamic_cast<T*>(GVUIMananger::SP()->GetUICtrl(id));
    }
    static void Show(int id) { Raise(GVUIEvent::UIShow, {rt::Value(id)}); }
    static void Hide(int id) { Raise(GVUIEvent::UIHide, {rt::Value(id)}); }
    void Settle() { harness.StepSeconds(0.6f); }  // a panel pops in

    std::unique_ptr<rt::test::OffscreenFrame> m_frame;
    app::NativeOverlay overlay;
    std::filesystem::path shots;
};

TEST_F(PanelScreenshots, EveryPanelAndStateInEnglishAndChinese) {
    std::cout << "panel screenshots in " << shots.string() << std::endl;
    struct Language {
        const char* device;
        const char* code;
    };
    for (const Language& lang : {Language{"English", "en"}, Language{"ChineseSimplified", "zh-cn"}}) {
        SCOPED_TRACE(lang.code);
        const std::string p = std::string(lang.code) + "-";
        rt::Device::SetLanguage(lang.device);
        SetProgress({{"s1", 1}});  // nothing bought yet
        EnterAndWait("s1");
        Shoot(p + "1-hud");

        Show(BVUIConfig::TipPanel);
        Settle();
        auto* tip = Ctrl<TipPanelCtrl>(BVUIConfig::TipPanel);
        ASSERT_NE(tip->View(), nullptr);
        Shoot(p + "2-tip-before");
        // The answer cannot be bought before the tip: its button is grey.
        const int lockedAnswer = Colourfulness(tip->View()->getAnswerBtn.Get());
        EXPECT_LT(lockedAnswer, 12);
        ASSERT_TRUE(Tap(tip->View()->getTipBtn.Get()));
        harness.StepSeconds(8);  // the video runs and closes
        Shoot(p + "3-tip-after");
        EXPECT_GT(Colourfulness(tip->View()->getAnswerBtn.Get()), lockedAnswer + 30);
        ASSERT_TRUE(Tap(tip->View()->getAnswerBtn.Get()));
        harness.StepSeconds(8);
        auto* answer = Ctrl<AnswerPanelCtrl>(BVUIConfig::AnswerPanel);
        ASSERT_TRUE(answer->IsShow());
        Settle();
        Shoot(p + "4-answer-page1");
        ASSERT_TRUE(Tap(answer->View()->NextBtn.Get()));
        Settle();
        Shoot(p + "5-answer-page2");
        Hide(BVUIConfig::AnswerPanel);
        Show(BVUIConfig::TipPanel);
        Settle();
        Shoot(p + "6-tip-after-answer");
        Hide(BVUIConfig::TipPanel);

        Show(BVUIConfig::SetUpPanel);
        Settle();
        Shoot(p + "7-settings");
        ASSERT_TRUE(Tap(Ctrl<SetUpPanelCtrl>(BVUIConfig::SetUpPanel)->View()->HelpBtn.Get()));
        Settle();
        Shoot(p + "8-guide");
        Hide(BVUIConfig::GuidePanel);
        Hide(BVUIConfig::SetUpPanel);

        // Won as a player wins level 1, and lost as level 7 is lost when nothing is done.
        for (const char* object : {"Lamp", "Cat", "", "Door", ""}) {
            if (*object) {
                ASSERT_TRUE(finger->Tap(object)) << object;
            }
            harness.StepSeconds(2);
        }
        auto* win = Ctrl<GameWinPanelCtrl>(BVUIConfig::GameWinPanel);
        ASSERT_TRUE(win->IsShow());
        Shoot(p + "9-win");
        ASSERT_TRUE(Tap(win->View()->HomeBtn.Get()));
        harness.StepSeconds(1);
        SetProgress({{"s7", 1}});
        EnterAndWait("s7");
        harness.StepSeconds(16);
        auto* lose = Ctrl<GameLosePanelCtrl>(BVUIConfig::GameLosePanel);
        ASSERT_TRUE(lose->IsShow());
        Settle();
        Shoot(p + "10-lose");
        ASSERT_TRUE(Tap(lose->View()->HomeBtn.Get()));
        harness.StepSeconds(1);
        ASSERT_EQ(ActiveSceneName(), "StageScene");
    }
}

}  // namespace
}  // namespace bvtest
