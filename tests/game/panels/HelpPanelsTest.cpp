// The tip and answer panels on their real templates and tables, bought through the rewarded
// video's outcome as the advert side reports it.

#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "game/ads/AdsUtils.h"
#include "game/ads/BVADSManager.h"
#include "game/data/UIConfig.h"
#include "game/panels/GameUI.h"
#include "game/panels/HelpPanels.h"
#include "framework/core/GVSchedule.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "tests/game/panels/PanelsFixture.h"

namespace bvtest {
namespace {

class HelpPanelsTest : public PanelsFixture {
protected:
    static TipPanelCtrl* Tip() { return dynamic_cast<TipPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::TipPanel)); }
    static AnswerPanelCtrl* Answer() {
        return dynamic_cast<AnswerPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::AnswerPanel));
    }
    static bool Shown(const rt::Component* c) { return c && c->Owner()->ActiveInHierarchy(); }
    static void VideoEnds(bool earned) { Raise(BVADSManager::RewardedVideoOver_ADS, {rt::Value(earned)}); }
    static UserLevelData Record(const std::string& id) { return Progress().GetLevelData(id).value_or(UserLevelData{}); }

};

TEST_F(HelpPanelsTest, TheTipPanelShowsTheThreeStoredStates) {
    Enter("s1");
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    Step(30);
    TipPanel* v = Tip()->View();
    ASSERT_NE(v, nullptr) << log.Dump();
    ASSERT_TRUE(v->Bound());
    // Adopted by the HUD.
    EXPECT_EQ(v->Owner()->Parent(), dynamic_cast<GameUICtrl*>(GVUIMananger::SP()->GetUICtrl(1))->View()->Owner());
    EXPECT_FALSE(v->tipBox->ActiveSelf());
    EXPECT_TRUE(Shown(v->getTipBtn.Get()));
    EXPECT_FALSE(v->getAnswerBtn->interactable());
    EXPECT_FALSE(Shown(v->showAnswerBtn.Get()));

    // Not earned: nothing changes. Earned: the tip shows and the answer can be bought.
    ASSERT_TRUE(Tap(v->getTipBtn.Get()));
    EXPECT_TRUE(AdsUtils::SP()->Waiting());
    ASSERT_TRUE(Tap(v->getTipBtn.Get()));  // ignored while the video runs
    VideoEnds(false);
    EXPECT_FALSE(Record("s1").IsTip);
    ASSERT_TRUE(Tap(v->getTipBtn.Get()));
    VideoEnds(true);
    EXPECT_TRUE(Record("s1").IsTip);
    EXPECT_TRUE(v->tipBox->ActiveSelf());
    EXPECT_EQ(v->tipTxt->GetText(), "It is too dark to see who sleeps by the door.");
    EXPECT_FALSE(Shown(v->getTipBtn.Get()));
    EXPECT_TRUE(v->getAnswerBtn->interactable());

    // Buying the answer swaps the tip panel for the answer panel.
    Step(30);
    ASSERT_TRUE(Tap(v->getAnswerBtn.Get()));
    VideoEnds(true);
    EXPECT_TRUE(Record("s1").IsAnswer);
    EXPECT_FALSE(Tip()->IsShow());
    ASSERT_NE(Answer()->View(), nullptr);
    EXPECT_TRUE(Answer()->IsShow());

    // Later the tip panel offers the show-answer button, which needs no advert.
    Raise(GVUIEvent::UIHide, {rt::Value(BVUIConfig::AnswerPanel)});
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    Step(30);
    EXPECT_TRUE(Shown(v->showAnswerBtn.Get()));
    EXPECT_FALSE(Shown(v->getAnswerBtn.Get()));
    ASSERT_TRUE(Tap(v->showAnswerBtn.Get()));
    EXPECT_FALSE(AdsUtils::SP()->Waiting());
    EXPECT_TRUE(Answer()->IsShow());
}

TEST_F(HelpPanelsTest, PagesStepWithinTheAnswerAndReopeningKeepsThePage) {
    Enter("s1");  // two pages
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::AnswerPanel)});
    AnswerPanel* v = Answer()->View();
    ASSERT_NE(v, nullptr) << log.Dump();
    EXPECT_EQ(Answer()->Page(), 0);
    EXPECT_TRUE(v->NextBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(v->PreBtn->Owner()->ActiveSelf());
    EXPECT_EQ(v->TipText->GetText(), "Tap the lamp, then the cat.");
    Answer()->onClickNextBtn();
    EXPECT_EQ(Answer()->Page(), 1);
    EXPECT_FALSE(v->NextBtn->Owner()->ActiveSelf());
    EXPECT_TRUE(v->PreBtn->Owner()->ActiveSelf());
    Answer()->onClickNextBtn();  // pulled back into range
    EXPECT_EQ(Answer()->Page(), 1);
    Raise(GVUIEvent::UIHide, {rt::Value(BVUIConfig::AnswerPanel)});
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::AnswerPanel)});
    EXPECT_EQ(Answer()->Page(), 1);
    EXPECT_EQ(v->TipText->GetText(), "When the cat has moved, tap the door.");
}

TEST_F(HelpPanelsTest, ARewardAfterTheViewWentStillCountsForTheLevelPressed) {
    Enter("s1");
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    Step(30);
    ASSERT_TRUE(Tap(Tip()->View()->getTipBtn.Get()));
    ASSERT_TRUE(AdsUtils::SP()->Waiting());
    LevelManager::SP()->BackLevelScene();  // the HUD, and the tip panel in it, go
    Step(2);
    EXPECT_EQ(Tip()->View(), nullptr);
    VideoEnds(true);
    EXPECT_TRUE(Record("s1").IsTip);
}

TEST_F(HelpPanelsTest, ARewardInALevelWithoutARecordGivesItOne) {
    Enter("s2");  // played without a record: the progress holds s1 and s3 only
    Progress().ChangeLevelDataType("s1");
    ASSERT_TRUE(Progress().GetLevelData("s2"));  // the win of s1 opened it; take it away again
    SetProgress({{"s1", 2}, {"s3", 1}});
    ASSERT_FALSE(Progress().GetLevelData("s2"));
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    Step(30);
    ASSERT_TRUE(Tap(Tip()->View()->getTipBtn.Get()));
    VideoEnds(true);
    ASSERT_TRUE(Progress().GetLevelData("s2"));
    EXPECT_TRUE(Record("s2").IsTip);
    EXPECT_EQ(Record("s2").Type, UserLevelData::Open);
    EXPECT_TRUE(Tip()->View()->tipBox->ActiveSelf());
    GameUI* hud = dynamic_cast<GameUICtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameUI))->View();
    EXPECT_EQ(hud->TipBtn->Owner()->GetComponent<rt::Image>()->GetSprite(), hud->TipLight);
}

TEST_F(HelpPanelsTest, TheLevelStandsStillWhileAHelpPanelIsOpen) {
    Enter("s1");
    struct Timer {
        int fired = 0;
        void Fire(float) { ++fired; }
    } timer;
    GVSchedule::SP()->AddScheduleTimer(GVLoopHandler(&timer, &Timer::Fire), &timer, 0.5f, false);
    for (int id : {BVUIConfig::TipPanel, BVUIConfig::AnswerPanel, BVUIConfig::SetUpPanel, BVUIConfig::GuidePanel}) {
        SCOPED_TRACE(id);
        timer.fired = 0;
        Raise(GVUIEvent::UIShow, {rt::Value(id)});
        Step(60);
        EXPECT_EQ(rt::Time::TimeScale(), 0.f);
        EXPECT_EQ(timer.fired, 0);
        Raise(GVUIEvent::UIHide, {rt::Value(id)});
        EXPECT_EQ(rt::Time::TimeScale(), 1.f);
        Step(60);
        EXPECT_GE(timer.fired, 1);
    }
    // The panels themselves move on real time: the tip box popped in while the level stood.
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    Step(30);
    EXPECT_FLOAT_EQ(Tip()->View()->box->LocalScale().x, 1.f);
    // A panel that goes with its level lets the clock run again.
    LevelManager::SP()->ResetLevel();
    Step(2);
    EXPECT_EQ(rt::Time::TimeScale(), 1.f);
    GVSchedule::SP()->RemoveAllSchedule(&timer);
}

TEST_F(HelpPanelsTest, ATimedLevelIsNotLostWhileTheTipIsRead) {
    SetProgress({{"s7", 1}});
    Enter("s7");  // the milk boils over after 20 seconds
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    harness.StepSeconds(30);
    EXPECT_FALSE(GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameLosePanel)->IsShow());
    Tip()->View()->CloseView();
    harness.StepSeconds(25);
    EXPECT_TRUE(GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameLosePanel)->IsShow());
}

TEST_F(HelpPanelsTest, BackClosesTheTopmostPanelFirst) {
    int exits = 0;
    struct Exit {
        int* n;
        void Press() { ++*n; }
    } exit{&exits};
    GVDirector::EscapeButtonMethod.Add(EscapeButtonHandle(&exit, &Exit::Press));
    auto back = [this] {
        rt::Input::ReportKey(rt::Key::Escape, true);
        Step();
        rt::Input::ReportKey(rt::Key::Escape, false);
        Step();
    };
    auto shown = [](int id) { return GVUIMananger::SP()->GetUICtrl(id)->IsShow(); };
    Enter("s1");
    // The guide opened from the settings, over them.
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::SetUpPanel)});
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::GuidePanel)});
    back();
    EXPECT_FALSE(shown(BVUIConfig::GuidePanel));
    EXPECT_TRUE(shown(BVUIConfig::SetUpPanel));
    back();
    EXPECT_FALSE(shown(BVUIConfig::SetUpPanel));
    EXPECT_EQ(exits, 0);
    back();  // nothing open but the HUD: the exit dialog's turn
    EXPECT_EQ(exits, 1);

    // The tip panel inside the lose panel closes first (the rectangle advert comes back), then
    // the lose panel leads to the level select.
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::GameLosePanel)});
    Raise(BVEvent::GameOver);
    Step(2);
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    ASSERT_EQ(Tip()->View()->Owner()->Parent()->GetComponent<GVUIBaseView>()->UIID(), BVUIConfig::GameLosePanel);
    const int advertsBefore = ads.bannersShown;
    back();
    EXPECT_FALSE(shown(BVUIConfig::TipPanel));
    EXPECT_EQ(ads.bannersShown, advertsBefore + 1);
    EXPECT_TRUE(shown(BVUIConfig::GameLosePanel));
    back();
    Step(2);
    EXPECT_EQ(ActiveSceneName(), "StageScene");
    EXPECT_FALSE(shown(BVUIConfig::GameLosePanel));
    EXPECT_EQ(exits, 1);
    GVDirector::EscapeButtonMethod.Remove(EscapeButtonHandle(&exit, &Exit::Press));
}

}  // namespace
}  // namespace bvtest
