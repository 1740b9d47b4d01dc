// The HUD and the end panels on their real templates, over level scenes built by the tests,
// pressed through the device's pointer.

#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "game/data/LevelVo.h"
#include "game/data/UIConfig.h"
#include "game/flow/BVHelpUtils.h"
#include "game/flow/LevelScene.h"
#include "game/flow/NumStageItem.h"
#include "game/panels/GameEndPanels.h"
#include "game/panels/GameUI.h"
#include "game/panels/HelpPanels.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Sprite.h"
#include "tests/game/panels/PanelsFixture.h"

namespace bvtest {
namespace {

// The tests put the HUD and the end panels through a level's life: Enter creates the level and
// steps two frames, then a test raises events or taps buttons and reads the result from the view
// or from the current LevelScene. Controllers are looked up by id in GVUIMananger, and the view is
// asked of them afresh, because it is gone once its level or panel is. Raised events take effect
// before Raise returns, so most checks follow at once; steps are there for scene changes, delayed
// destruction and animations.
class PanelsTest : public PanelsFixture {
protected:
    template <class TCtrl>
    static TCtrl* Ctrl(int id) {
        // Gives null both for an id without a controller and for a controller of another type, so
        // a wrong pairing of id and type shows up as a null pointer.
        return dynamic_cast<TCtrl*>(GVUIMananger::SP()->GetUICtrl(id));
    }
    static GameUICtrl* Hud() { return Ctrl<GameUICtrl>(BVUIConfig::GameUI); }
    static GameUI* HudView() { return Hud() ? Hud()->View() : nullptr; }
    // Counts the parents' state too, unlike ActiveSelf, which reads only the object's own flag. A
    // null component reads as inactive.
    static bool Active(const rt::Component* c) { return c && c->Owner()->ActiveInHierarchy(); }
};

TEST_F(PanelsTest, TheHudShowsOrderPlusOneInTheLayoutOfTheLanguage) {
    struct Case {
        const char* device;
        const char* level;
        bool zh;
        const char* number;
    };
    // French has no layout of its own here: it expects the English text object, as English does.
    for (const Case& c : {Case{"ChineseSimplified", "s1", true, "1"}, Case{"English", "s3", false, "3"},
                          Case{"French", "s2", false, "2"}}) {
        SCOPED_TRACE(c.device);
        // Set before Enter, so the language is in place when the level and its HUD come up.
        rt::Device::SetLanguage(c.device);
        Enter(c.level);
        GameUI* hud = HudView();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(Active(hud->LevelTxt_zh.Get()), c.zh);
        EXPECT_EQ(Active(hud->LevelTxt_en.Get()), !c.zh);
        // Both texts carry the number, the hidden one too; the language only decides which is
        // active.
        EXPECT_EQ(hud->LevelTxt_zh->GetText(), c.number);
        EXPECT_EQ(hud->LevelTxt_en->GetText(), c.number);
        EXPECT_EQ(BVHelpUtils::ItemDragLayer.Get(), hud->Owner()->GetComponent<rt::RectTransform>());
    }
    // Leaving the level must clear the shared ItemDragLayer along with the view, since it points
    // at the HUD's own RectTransform.
    LevelManager::SP()->BackLevelScene();
    Step(2);
    EXPECT_EQ(HudView(), nullptr);
    EXPECT_EQ(BVHelpUtils::ItemDragLayer.Get(), nullptr);
}

TEST_F(PanelsTest, EveryShippedLevelReadsItsNumber) {
    const auto& levels = LevelVoCfgMgr::SP()->LevelVoLists();
    // Every level of the table gets a progress record, because the fixture's own covers only s1 to
    // s3.
    std::map<std::string, int> open;
    for (const auto& level : levels) open[level->ID] = 1;
    SetProgress(open);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelVo& level = *levels[i];
        SCOPED_TRACE(level.ID);
        Enter(level.ID);
        ASSERT_NE(HudView(), nullptr);
        const std::string number = HudView()->LevelTxt_en->GetText();
        EXPECT_EQ(number, std::to_string(level.Order + 1));
        // The level select numbers by place: the two agree while no level before is missing.
        LevelManager::SP()->BackLevelScene();
        Step(2);
        std::vector<NumStageItem*> buttons;
        for (const auto& root : rt::Engine::Get().ActiveScene()->Roots()) root->GetComponentsInChildren<NumStageItem>(buttons);
        // Matched by level ID and not by position, so a gap in the orders cannot pair a level with
        // another one's button.
        const auto button = std::find_if(buttons.begin(), buttons.end(), [&](NumStageItem* b) { return b->LevelID() == level.ID; });
        ASSERT_NE(button, buttons.end());
        // With orders 0, 1, 3 the third level sits at index 2: its HUD reads 4 while its button,
        // numbered by place, reads 3. Such a level is left out of the comparison.
        if (level.Order == int(i)) {
            EXPECT_EQ((*button)->m_NumTxt->GetText(), number);
        }
    }
}

TEST_F(PanelsTest, StageButtonCodesShowTheArrows) {
    Enter("s3");
    GameUI* hud = HudView();
    ASSERT_NE(hud, nullptr);
    struct Case {
        int code;
        bool pre, next;
    };
    // 0 is the first stage (next only), 1 a middle one (both), 2 the last (previous only). -1 and
    // the unlisted 7 hide both arrows.
    for (const Case& c : {Case{-1, false, false}, Case{0, false, true}, Case{1, true, true}, Case{2, true, false},
                          Case{7, false, false}}) {
        SCOPED_TRACE(c.code);
        Raise(BVEvent::BVUI_GameUI_UpdateStageBtn, {rt::Value(c.code)});
        EXPECT_EQ(hud->PreStageBtn->Owner()->ActiveSelf(), c.pre);
        EXPECT_EQ(hud->NextStageBtn->Owner()->ActiveSelf(), c.next);
    }
    // Cleared so that the count of two below covers just the next two raises: one without its
    // argument, one with a number where AddChild cannot use it. Each must log one error naming its
    // event.
    log.Clear();
    Raise(BVEvent::BVUI_GameUI_UpdateStageBtn);
    Raise(BVEvent::BVUI_GameUI_AddChild, {rt::Value(3)});
    EXPECT_EQ(log.Errors().size(), 2u) << log.Dump();
    EXPECT_TRUE(log.Contains("BVUI_GameUI_UpdateStageBtn"));
    EXPECT_TRUE(log.Contains("BVUI_GameUI_AddChild"));
    // The bad raise leaves the arrows as code 7 set them, both hidden.
    EXPECT_FALSE(hud->NextStageBtn->Owner()->ActiveSelf());
}

TEST_F(PanelsTest, ArrowsStepTheStageHoldTheLevelsReasonAndObeyTheTouchBan) {
    Enter("s3");
    GameUI* hud = HudView();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Active(hud->NextStageBtn.Get()));
    // The default transition moves the camera inside the raise, so the box is back at once.
    ASSERT_TRUE(Tap(hud->NextStageBtn.Get()));
    EXPECT_EQ(LevelScene::Current()->CurStage(), 2);
    EXPECT_TRUE(hud->StageBtnBox->ActiveSelf());
    // VisbleTag collects the reasons to hide the box as bits; the box shows only while it is 0.
    EXPECT_EQ(Hud()->VisbleTag(), 0);
    // Stage 2 is the last one of s3, so the next arrow goes.
    EXPECT_FALSE(hud->NextStageBtn->Owner()->ActiveSelf());

    // The level hides the box (bit 2); an arrow press sets and clears bit 1 meanwhile.
    Raise(BVEvent::BVUI_GameUI_VisbleStageBtnBox, {rt::Value(false), rt::Value(BVHelpUtils::StageVisbleBox_Camera_Mask)});
    EXPECT_FALSE(hud->StageBtnBox->ActiveSelf());
    // Called directly, because an arrow in a hidden box has no screen point and Tap would return
    // false.
    Hud()->onClickPreStage();
    EXPECT_EQ(LevelScene::Current()->CurStage(), 1);
    // The press must clear only its own bit. Resetting the whole tag to 0 would show the box while
    // the level still wants it hidden.
    EXPECT_EQ(Hud()->VisbleTag(), BVHelpUtils::StageVisbleBox_Camera_Mask);
    EXPECT_FALSE(hud->StageBtnBox->ActiveSelf());
    Raise(BVEvent::BVUI_GameUI_VisbleStageBtnBox, {rt::Value(true), rt::Value(BVHelpUtils::StageVisbleBox_Camera_Mask)});
    EXPECT_TRUE(hud->StageBtnBox->ActiveSelf());
    Step();

    // Banned arrows stay visible and ignore taps; the tip and menu buttons are not banned.
    Raise(BVEvent::GameTouchBan, {rt::Value(false)});
    ASSERT_TRUE(Active(hud->NextStageBtn.Get()));
    // Tap returns true here although the press is ignored: it reports only that the button could
    // be seen, so the stage number is what proves the ban.
    ASSERT_TRUE(Tap(hud->NextStageBtn.Get()));
    EXPECT_EQ(LevelScene::Current()->CurStage(), 1);
    EXPECT_TRUE(hud->TipBtn->Enabled());
    EXPECT_TRUE(hud->MenuBtn->Enabled());
    // The value says whether touch is allowed: false above set the ban, true lifts it, and the
    // same tap now moves from stage 1 to 2.
    Raise(BVEvent::GameTouchBan, {rt::Value(true)});
    ASSERT_TRUE(Tap(hud->NextStageBtn.Get()));
    EXPECT_EQ(LevelScene::Current()->CurStage(), 2);
}

TEST_F(PanelsTest, WithTheScriptedTransitionTheArrowsComeBackAtItsMiddle) {
    SetProgress({{"s19", 1}});
    Enter("s19");  // its stage change fades out, moves the view at the middle, fades in
    GameUI* hud = HudView();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Active(hud->NextStageBtn.Get()));
    ASSERT_TRUE(Tap(hud->NextStageBtn.Get()));
    int hiddenFrames = 0;
    // The limit of 120 frames ends the loop if the box never comes back; the check after it then
    // fails instead of the test hanging.
    while (!hud->StageBtnBox->ActiveSelf() && hiddenFrames < 120) {
        // The stage number changes with the tap itself, well before the view has moved.
        EXPECT_EQ(LevelScene::Current()->CurStage(), 2);
        Step();
        ++hiddenFrames;
    }
    EXPECT_TRUE(hud->StageBtnBox->ActiveSelf());
    EXPECT_GT(hiddenFrames, 5) << "the box came back before the middle of the transition";
    EXPECT_EQ(Hud()->VisbleTag(), 0);
}

TEST_F(PanelsTest, ABoughtTipLightsTheTipButtonAtOnce) {
        Enter("s1");
    GameUI* hud = HudView();
    ASSERT_NE(hud, nullptr);
    rt::Image* image = hud->TipBtn->Owner()->GetComponent<rt::Image>();
    ASSERT_NE(hud->TipLight, nullptr);
    // Checked first, or the equality at the end would also hold for a button that was lit from the
    // start.
    EXPECT_NE(image->GetSprite(), hud->TipLight);
    // No step follows: the change of the record has to reach the button within this call.
    Progress().ChangeLevelDataTip("s1");
    EXPECT_EQ(image->GetSprite(), hud->TipLight);
}

TEST_F(PanelsTest, NextOnTheLastLevelRunsTheLevelOverActionAndThePanelGoesAtTheEndOfTheFrame) {
    // The last level of the table, whichever that is while levels are added.
    Enter(LevelVoCfgMgr::SP()->LevelVoLists().back()->ID);
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::GameWinPanel)});
    Raise(BVEvent::GameOver);
    Step(2);
    auto* win = Ctrl<GameWinPanelCtrl>(BVUIConfig::GameWinPanel);
    ASSERT_NE(win->View(), nullptr);
    EXPECT_FALSE(win->View()->TagImg->Enabled());  // no picture handed over
    ASSERT_TRUE(Tap(win->View()->NextBtn.Get()));
    // The view is still there right after the tap and is destroyed at the end of the frame, so the
    // checks need these steps.
    Step(2);
    EXPECT_EQ(win->View(), nullptr);
    EXPECT_EQ(ActiveSceneName(), "StageScene");
}

TEST_F(PanelsTest, APictureShowsOnceAndTheSecondShowWithoutOneHidesIt) {
    Enter("s1");
    // An empty sprite will do, since only its identity is compared and nothing is drawn.
    auto sprite = std::make_shared<rt::Sprite>("pic", nullptr, rt::Rect{0, 0, 1, 1});
    // Handed over before the show, which uses it up: the second show below finds none and disables
    // the image.
    Raise(GVUIEvent::UIUserData, {rt::Value(BVUIConfig::GameLosePanel), rt::Value(std::static_pointer_cast<rt::Boxed>(sprite))});
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::GameLosePanel)});
    auto* lose = Ctrl<GameLosePanelCtrl>(BVUIConfig::GameLosePanel);
    ASSERT_NE(lose->View(), nullptr);
    EXPECT_TRUE(lose->View()->TagImg->Enabled());
    EXPECT_EQ(lose->View()->TagImg->GetSprite(), sprite);
    Raise(GVUIEvent::UIHide, {rt::Value(BVUIConfig::GameLosePanel)});
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::GameLosePanel)});
    EXPECT_FALSE(lose->View()->TagImg->Enabled());
}

TEST_F(PanelsTest, TheTipPanelFromTheLosePanelSitsInItAndTakesTheRectangleAdvertAway) {
    // Where the rectangle advert is put, and when it is taken away.
    struct PlacedAds : FakeAds {
        using FakeAds::FakeAds;
        void ShowBanner(const std::string& id, rt::Vec2 at, const rt::Camera* cam) override {
            FakeAds::ShowBanner(id, at, cam);
            // Other banners pass through to FakeAds uncounted, so the totals below speak of the
            // rectangle advert alone.
            if (id == BVADSManager::RectAdsID) shown.push_back(at);
        }
        void HideBanner(const std::string& id) override {
            FakeAds::HideBanner(id);
            hidden += id == BVADSManager::RectAdsID;
        }
        std::vector<rt::Vec2> shown;
        int hidden = 0;
    };
    auto owned = std::make_unique<PlacedAds>(ads);
    // Taken before the move, because the manager owns the object afterwards and the test still
    // reads its counters.
    PlacedAds& placed = *owned;
    BVADSManager::Init(std::move(owned));
    Enter("s1");
    Raise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::GameLosePanel)});
    Raise(BVEvent::GameOver);
    // Gives the panel time to pop in, after which the advert must have been placed exactly once.
    Step(30);
    auto* lose = Ctrl<GameLosePanelCtrl>(BVUIConfig::GameLosePanel);
    ASSERT_EQ(placed.shown.size(), 1u);
    ASSERT_TRUE(Tap(lose->View()->TipBtn.Get()));
    auto* tip = Ctrl<TipPanelCtrl>(BVUIConfig::TipPanel);
    ASSERT_NE(tip->View(), nullptr);
    EXPECT_EQ(tip->View()->Owner()->Parent(), lose->View()->Owner());
    EXPECT_EQ(placed.hidden, 1);
    Step(30);
    rt::Transform* close = tip->View()->GetTransform()->Find("Box/Frame/CloseBtn");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(Tap(close));
    EXPECT_FALSE(tip->IsShow());
    // Closing the tip panel puts the advert back, at exactly the point of the first time.
    ASSERT_EQ(placed.shown.size(), 2u);
    EXPECT_EQ(placed.shown[1].x, placed.shown[0].x);
    EXPECT_EQ(placed.shown[1].y, placed.shown[0].y);
}

TEST_F(PanelsTest, ReplayAndNextWithoutACurrentLevelLeadToTheLevelSelect) {
    // No Enter comes before this, so there is no current level to replay or to follow.
    for (int id : {BVUIConfig::GameWinPanel, BVUIConfig::GameLosePanel}) {
        SCOPED_TRACE(id);
        Raise(GVUIEvent::UIShow, {rt::Value(id)});
        Step();
        if (id == BVUIConfig::GameWinPanel)
            Ctrl<GameWinPanelCtrl>(id)->onClickNext();
        else
            Ctrl<GameLosePanelCtrl>(id)->onClickReset();
        Step(2);
        EXPECT_EQ(ActiveSceneName(), "StageScene");
        EXPECT_FALSE(GVUIMananger::SP()->GetUICtrl(id)->IsShow());
    }
}

}  // namespace
}  // namespace bvtest
