// The tip and answer panels on their real templates and tables, bought through the rewarded
// video's outcome as the advert side reports it.

#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "game/ads/AdsUtils.h"
#include "game/ads/BVADSManager.h"
#include "game/data/UIConfig.h"
#include "game/panels/GameUI.h"
#include "game/panels/HelpPanels.h"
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

}  // namespace
}  // namespace bvtest
