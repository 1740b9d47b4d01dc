// The tip and answer panels on their real templates and tables, bought through the rewarded
// video's outcome as the advert side reports it.

#include "app/frontend/Fonts.h"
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

// The helpers ask the manager for the controller on each call, and the tests take the view from
// it, because a view goes away with its level while the controller stays.
class HelpPanelsTest : public PanelsFixture {
protected:
    static TipPanelCtrl* Tip() { return dynamic_cast<TipPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::TipPanel)); }
    static AnswerPanelCtrl* Answer() {
        return dynamic_cast<AnswerPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::AnswerPanel));
    }
    static bool Shown(const rt::Component* c) { return c && c->Owner()->ActiveInHierarchy(); }
    // Plays the advert side's part: the panels learn of the outcome only through this event, with
    // true when the reward was earned.
    static void VideoEnds(bool earned) { Raise(BVADSManager::RewardedVideoOver_ADS, {rt::Value(earned)}); }
    // A level without a record reads as a default one here. Tests that must tell the two apart ask
    // GetLevelData directly.
    static UserLevelData Record(const std::string& id) { return Progress().GetLevelData(id).value_or(UserLevelData{}); }

};

TEST_F(HelpPanelsTest, TheTipPanelShowsTheThreeStoredStates) {
    Enter("s1");
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    // Gives the box time to pop in before its buttons are tapped.
    Step(30);
    TipPanel* v = Tip()->View();
    ASSERT_NE(v, nullptr) << log.Dump();
    ASSERT_TRUE(v->Bound());
    // Adopted by the HUD.
    EXPECT_EQ(v->Owner()->Parent(), dynamic_cast<GameUICtrl*>(GVUIMananger::SP()->GetUICtrl(1))->View()->Owner());
    // Nothing is bought yet: the tip is hidden, its button shows, and the answer button cannot be
    // pressed until the tip is owned.
    EXPECT_FALSE(v->tipBox->ActiveSelf());
    EXPECT_TRUE(Shown(v->getTipBtn.Get()));
    EXPECT_FALSE(v->getAnswerBtn->interactable());
    EXPECT_FALSE(Shown(v->showAnswerBtn.Get()));

    // Not earned: nothing changes. Earned: the tip shows and the answer can be bought.
    ASSERT_TRUE(Tap(v->getTipBtn.Get()));
    EXPECT_TRUE(AdsUtils::SP()->Waiting());
    ASSERT_TRUE(Tap(v->getTipBtn.Get()));  // ignored while the video runs
    // An unearned video also ends the waiting, otherwise the next tap would be ignored like the
    // one above.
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
    // Calls the handler directly, because on the last page the button is hidden and could not be
    // tapped a second time.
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
    // The video is still running when the view goes. The reward must be booked to the level that
    // was current at the press, without touching a view.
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
    // Replaces the whole progress while s2 stays the level being played, which leaves it without a
    // record.
    SetProgress({{"s1", 2}, {"s3", 1}});
    ASSERT_FALSE(Progress().GetLevelData("s2"));
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    Step(30);
    ASSERT_TRUE(Tap(Tip()->View()->getTipBtn.Get()));
    VideoEnds(true);
    ASSERT_TRUE(Progress().GetLevelData("s2"));
    EXPECT_TRUE(Record("s2").IsTip);
    // The new record starts as Open, so the reward does not pass the level off as won.
    EXPECT_EQ(Record("s2").Type, UserLevelData::Open);
    EXPECT_TRUE(Tip()->View()->tipBox->ActiveSelf());
    GameUI* hud = dynamic_cast<GameUICtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameUI))->View();
    // The reward reaches the HUD too: its tip button now shows the lit picture.
    EXPECT_EQ(hud->TipBtn->Owner()->GetComponent<rt::Image>()->GetSprite(), hud->TipLight);
}

TEST_F(HelpPanelsTest, TheLevelStandsStillWhileAHelpPanelIsOpen) {
    Enter("s1");
    struct Timer {
        int fired = 0;
        void Fire(float) { ++fired; }
    } timer;
    // The schedule keeps a pointer to this local object, so it has to be removed before the test
    // ends.
    GVSchedule::SP()->AddScheduleTimer(GVLoopHandler(&timer, &Timer::Fire), &timer, 0.5f, false);
    for (int id : {BVUIConfig::TipPanel, BVUIConfig::AnswerPanel, BVUIConfig::SetUpPanel, BVUIConfig::GuidePanel}) {
        SCOPED_TRACE(id);
        timer.fired = 0;
        Raise(GVUIEvent::UIShow, {rt::Value(id)});
        // 60 frames are one second, twice the timer's interval, so a running clock would have
        // fired it.
        Step(60);
        EXPECT_EQ(rt::Time::TimeScale(), 0.f);
        EXPECT_EQ(timer.fired, 0);
        Raise(GVUIEvent::UIHide, {rt::Value(id)});
        // No frame is stepped in between: hiding the panel restores the time scale at once.
        EXPECT_EQ(rt::Time::TimeScale(), 1.f);
        Step(60);
        EXPECT_GE(timer.fired, 1);
    }
    // The panels themselves move on real time: the tip box popped in while the level stood.
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    Step(30);
    // The 30 frames ran with a time scale of 0, so an animation on game time would still be at its
    // starting size.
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
    // Longer than the level's 20 seconds, so the level would be lost here if its clock ran on
    // behind the panel.
    harness.StepSeconds(30);
    EXPECT_FALSE(GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameLosePanel)->IsShow());
    Tip()->View()->CloseView();
    // 25 seconds again exceed the full 20, so the loss must come even if none of the time had been
    // used up before the panel opened.
    harness.StepSeconds(25);
    EXPECT_TRUE(GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameLosePanel)->IsShow());
}

TEST_F(HelpPanelsTest, BackClosesTheTopmostPanelFirst) {
    int exits = 0;
    struct Exit {
        int* n;
        void Press() { ++*n; }
    } exit{&exits};
    // Stands in for the exit dialog: it counts the presses that no open panel has taken.
    GVDirector::EscapeButtonMethod.Add(EscapeButtonHandle(&exit, &Exit::Press));
    // Press and release get a frame each, so the next call counts as a new press and not as a key
    // held down.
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
    // With the lose panel open the tip panel becomes its child and not the HUD's. The order of
    // closing below depends on this.
    ASSERT_EQ(Tip()->View()->Owner()->Parent()->GetComponent<GVUIBaseView>()->UIID(), BVUIConfig::GameLosePanel);
    // Taken just before the press, so that the one banner more can only come from closing the tip
    // panel.
    const int advertsBefore = ads.bannersShown;
    back();
    EXPECT_FALSE(shown(BVUIConfig::TipPanel));
    EXPECT_EQ(ads.bannersShown, advertsBefore + 1);
    EXPECT_TRUE(shown(BVUIConfig::GameLosePanel));
    back();
    Step(2);
    EXPECT_EQ(ActiveSceneName(), "StageScene");
    EXPECT_FALSE(shown(BVUIConfig::GameLosePanel));
    // Still the one press from before: none of those that closed a panel reached the exit handler.
    EXPECT_EQ(exits, 1);
    // A handle made anew from the same object and method matches the one added. It must go before
    // the local object does.
    GVDirector::EscapeButtonMethod.Remove(EscapeButtonHandle(&exit, &Exit::Press));
}

TEST_F(HelpPanelsTest, PageButtonsFollowTheNumberOfPages) {
    // Level 1's answer as one page, then as three.
    struct Case {
        int pages;
        std::vector<std::pair<bool, bool>> buttons;  // (previous, next) on pages 0, 1, ...
    };
    // A single page has neither button. With three pages the first has only next, the middle one
    // both and the last only previous.
    for (const Case& c : {Case{1, {{false, false}}}, Case{3, {{false, true}, {true, true}, {true, false}}}}) {
        SCOPED_TRACE(c.pages);
        // Builds the table as JSON with one row per page. The rows share LevelID 1, and their
        // order is the order of the pages, so row 2 must read "Page 2".
        std::string table = "[";
        for (int k = 1; k <= c.pages; ++k)
            table += std::string(k > 1 ? "," : "") + R"({"LevelID": 1, "TipImg": "Answers/a1_1", "LangTxt": {"en": "Page )" +
                     std::to_string(k) + R"("}})";
        // The table is a singleton that is already loaded, so it is dropped before the rows of
        // this case go in.
        AnswerVoCfgMgr::ResetForTests();
        ASSERT_TRUE(AnswerVoCfgMgr::SP()->Init(table + "]"));
        Enter("s1");
        Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::AnswerPanel)});
        Step(30);  // popped in
        AnswerPanel* v = Answer()->View();
        ASSERT_NE(v, nullptr);
        for (int page = 0; page < c.pages; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(Answer()->Page(), page);
            EXPECT_EQ(v->TipText->GetText(), "Page " + std::to_string(page + 1));
            EXPECT_NE(v->TipImg->GetSprite(), nullptr);
            EXPECT_EQ(v->PreBtn->Owner()->ActiveSelf(), c.buttons[std::size_t(page)].first);
            EXPECT_EQ(v->NextBtn->Owner()->ActiveSelf(), c.buttons[std::size_t(page)].second);
            // The last page has no next button to tap.
            if (page + 1 < c.pages) {
                ASSERT_TRUE(Tap(v->NextBtn.Get()));
            }
            Step();
        }
    }
    // Puts the real table back, since later tests in the same process read it.
    AnswerVoCfgMgr::ResetForTests();
    AnswerVoCfgMgr::SP()->Init(rt::Resources::LoadText(AnswerVoCfgMgr::ResourcePath));
}

TEST_F(HelpPanelsTest, TextsInTheLanguageElseInEnglish) {
    // With the tip already owned its text shows at once and no advert is needed.
    Progress().ChangeLevelDataTip("s1");
    struct Case {
        const char* device;
        const char* tip;
        const char* page;
    };
    // Japanese has no text of its own in the tables, so the tip and the page both fall back to
    // English.
    for (const Case& c : {Case{"ChineseSimplified", "太黑了，看不清谁睡在门口。", "先点台灯，再点猫咪。"},
                          Case{"Japanese", "It is too dark to see who sleeps by the door.", "Tap the lamp, then the cat."}}) {
        SCOPED_TRACE(c.device);
        rt::Device::SetLanguage(c.device);
        Enter("s1");
        Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
        EXPECT_EQ(Tip()->View()->tipTxt->GetText(), c.tip);
        Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::AnswerPanel)});
        EXPECT_EQ(Answer()->View()->TipText->GetText(), c.page);
    }
}

TEST_F(HelpPanelsTest, EveryTipAndCaptionFitsItsBoxInBothLanguages) {
    app::Fonts fonts;
    // Without both fonts the widths measured below would mean nothing for one of the languages.
    ASSERT_TRUE(fonts.HasLatin() && fonts.HasCjk());
    Progress().ChangeLevelDataTip("s1");
    Enter("s1");
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::TipPanel)});
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::AnswerPanel)});
    const rt::Text* boxes[] = {Tip()->View()->tipTxt.Get(), Answer()->View()->TipText.Get()};
    for (const char* lang : {"en", "zh-cn"}) {
        SCOPED_TRACE(lang);
        // Pairs each text with the box that will show it, so one loop can measure tips and answer
        // pages alike.
        std::vector<std::pair<const rt::Text*, std::string>> texts;
        for (const auto& [id, tip] : TipVoCfgMgr::SP()->ItemTable()) texts.emplace_back(boxes[0], tip->GetLang(lang));
        for (const auto& [id, pages] : AnswerVoCfgMgr::SP()->ItemTable())
            for (const auto& page : pages) texts.emplace_back(boxes[1], page->GetLang(lang));
        for (const auto& [box, text] : texts) {
            SCOPED_TRACE(text);
            const rt::Vec2 size = static_cast<const rt::RectTransform*>(box->GetTransform())->Size();
            const int px = box->FontSize();
            // Keeps a text from being made to fit by shrinking the font until it is hard to read.
            EXPECT_GE(px, 28);
            const std::vector<std::string> lines = fonts.BreakLines(text, px, size.x);
            // The height needed is the number of wrapped lines times the line height. The width is
            // checked line by line as well, since a piece that cannot be broken may still stick
            // out.
            EXPECT_LE(float(lines.size() * std::size_t(fonts.LineHeight(px))), size.y);
            for (const std::string& line : lines) EXPECT_LE(float(fonts.MeasureLine(line, px)), size.x);
        }
    }
}

}  // namespace
}  // namespace bvtest
