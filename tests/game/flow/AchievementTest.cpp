// Awards through the bus and the level action, the card, the gallery on tables of the tests, and
// the one-time hint.

#include "framework/ui/GVUIEvent.h"
#include "framework/ui/GVUIMananger.h"
#include "game/data/UIConfig.h"
#include "game/flow/AchievementCard.h"
#include "game/flow/AchievementMgr.h"
#include "game/flow/AchievementScene.h"
#include "game/flow/AchievementitemOne.h"
#include "game/flow/BVBus.h"
#include "game/panels/GameEndPanels.h"
#include "runtime/core/Prefs.h"
#include "runtime/input/Input.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "tests/game/flow/FlowFixture.h"

#include <fmt/format.h>

namespace bvtest {
namespace {

class AchievementTest : public FlowTest {
protected:
    // The base fixture is set up first, since Boot and the log used by the tests belong to it.
    void SetUp() override {
        FlowTest::SetUp();
        Boot();
    }
    void TearDown() override {
        // Some tests replace the table in the shared manager. Dropping it here, before the base
        // fixture is taken down, keeps a replaced table from reaching the next test.
        AchievementVoCfgMgr::ResetForTests();
        FlowTest::TearDown();
    }
    // An achievement table of n records with the shipped badges (ids 1..n).
    static void UseAchievements(int n) {
        // Ids run on while the badge numbers wrap after 12: id 12 uses Achb12, id 13 uses (13 - 1)
        // % 12 + 1 = 1. With n = 0 the text is [], a valid table without records.
        std::string text = "[";
        for (int i = 1; i <= n; ++i)
            text += fmt::format("{}{{\"ID\": {}, \"Path\": \"Achievements/Achb{}\"}}", i > 1 ? "," : "", i, (i - 1) % 12 + 1);
        text += "]";
        AchievementVoCfgMgr::ResetForTests();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(AchievementVoCfgMgr::SP()->Init(text));
    }
    // Counts saved ids, including those that have no record in the table, such as 99 below.
    static std::size_t Earned() { return Progress().Data().Achievements.size(); }
    void OpenGallery() {
        rt::Engine::Get().LoadScene("AchievementScene");
        Step(2);
    }
    // Null when the active scene has no Canvas or the Canvas has no gallery, so callers check the
    // result or rely on OpenGallery having run.
    static AchievementScene* Gallery() {
        rt::SceneObject* canvas = rt::SceneObject::Find("Canvas");
        return canvas ? canvas->GetComponent<AchievementScene>() : nullptr;
    }
};

TEST_F(AchievementTest, TheShippedTableHasTwelveAchievementsWhoseBadgesLoad) {
    const auto& list = AchievementVoCfgMgr::SP()->AchievementVoLists();
    ASSERT_EQ(list.size(), 12u);
    for (const auto& vo : list) EXPECT_TRUE(rt::Resources::Load<rt::Sprite>(vo->Path)) << vo->Path;
}

// The content validator's check of the table: one line per record whose picture does not load.
TEST_F(AchievementTest, TheValidatorNamesEachPictureThatDoesNotLoad) {
    std::vector<std::string> errors;
    // Record 1 loads and gives no line. Record 3 points at the same picture through a parent
    // folder and must still be refused, and an empty path counts as a picture that does not load.
    // The lines keep the order of the records.
    AchievementMgr::CheckPictures(R"([{"ID": 1, "Path": "Achievements/Achb1"}, {"ID": 2, "Path": "Achievements/Nope"},
                                      {"ID": 3, "Path": "../Achievements/Achb1"}, {"ID": 4, "Path": ""}])",
                                  errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"achievement 2: its picture \"Achievements/Nope\" does not load",
                                                "achievement 3: its picture \"../Achievements/Achb1\" does not load",
                                                "achievement 4: its picture \"\" does not load"}));
}

TEST_F(AchievementTest, AnAwardIsSavedOnceAndTheLastNewOneWaitsForTheCard) {
    AchievementMgr& mgr = *AchievementMgr::SP();
    BVRaise("Achievement", {rt::Value(3)});
    EXPECT_TRUE(Progress().IsAchievement(3));
    // Reading the waiting award also clears it, which is why the result is kept in vo and a second
    // call gives null.
    auto vo = mgr.GetAchievementVo();
    ASSERT_TRUE(vo);
    EXPECT_EQ(vo->Path, "Achievements/Achb3");
    EXPECT_FALSE(mgr.GetAchievementVo());  // taken

    BVRaise("Achievement", {rt::Value(3)});  // earned already: nothing
    EXPECT_EQ(Earned(), 1u);
    EXPECT_FALSE(mgr.GetAchievementVo());

    BVRaise("Achievement", {rt::Value(1)});
    BVRaise("Achievement", {rt::Value(2)});
    // Both awards were raised with no read between them. Only one can wait for the card, but both
    // are saved.
    EXPECT_EQ(mgr.GetAchievementVo()->ID, 2);  // the second replaces the first
    EXPECT_TRUE(Progress().IsAchievement(1));

    BVRaise("Achievement", {rt::Value(99)});  // not in the table: saved, nothing to show
    EXPECT_TRUE(Progress().IsAchievement(99));
    EXPECT_FALSE(mgr.GetAchievementVo());

    // The counts are taken here so that the two bad calls below are measured alone.
    const std::size_t before = Earned();
    const std::size_t errors = log.Errors().size();
    // Text is not converted to a number, and a missing argument is not taken as 0. Each of the two
    // calls logs one error and saves nothing.
    BVRaise("Achievement", {rt::Value(std::string("4"))});
    BVRaise("Achievement");
    EXPECT_EQ(Earned(), before);
    EXPECT_EQ(log.Errors().size(), errors + 2);
}

TEST_F(AchievementTest, ALevelMachineAwardsByLiteralAndByVariable) {
    AddFixtureScene("Awards");
    rt::Engine::Get().LoadScene("Awards");
    Step(2);
    EXPECT_TRUE(Progress().IsAchievement(4));
    EXPECT_TRUE(Progress().IsAchievement(7));
    // Only the last new award waits, so finding 7 here means it was given after 4.
    EXPECT_EQ(AchievementMgr::SP()->GetAchievementVo()->ID, 7);
    EXPECT_TRUE(log.Errors().empty()) << log.Dump();
}

TEST_F(AchievementTest, TheGalleryPagesByTwelveAndShowsEarnedAndLockedSlots) {
    // n is the number of records, pages the expected number of slots on each page.
    struct Case {
        int n;
        std::vector<int> pages;
    };
    // 25 records leave one slot on a third page, 24 fill two pages exactly and must not add an
    // empty one, and 0 gives no page at all.
    for (const Case& c : {Case{25, {12, 12, 1}}, Case{24, {12, 12}}, Case{0, {}}}) {
        SCOPED_TRACE(c.n);
        UseAchievements(c.n);
        // Written straight to the progress, before the gallery opens and reads it. With an empty
        // table the saved id 2 has no slot, and the gallery must cope with that.
        Progress().SetAchievement(2);
        OpenGallery();
        AchievementScene* gallery = Gallery();
        ASSERT_TRUE(gallery);
        rt::Transform* content = gallery->m_PageView->Content();
        std::vector<int> pages;
        for (int i = 0; i < content->ChildCount(); ++i) pages.push_back(content->GetChild(i)->ChildCount());
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(gallery->m_Items.size(), std::size_t(c.n));
        // totalPage() is the index of the last page, not a count: three pages give 2, and an empty
        // gallery gives -1.
        EXPECT_EQ(gallery->m_PageView->totalPage(), int(c.pages.size()) - 1);
        // Pages side by side, one view wide; the first page and its arrow state from the start.
        if (c.n > 0) {
            // Reading child 1 needs at least two pages, which both cases with records have.
            EXPECT_EQ(static_cast<rt::RectTransform*>(content->GetChild(1))->AnchoredPosition().x,
                      gallery->m_PageView->Viewport()->Size().x);
            EXPECT_FALSE(gallery->m_PreBtn->interactable());
            EXPECT_TRUE(gallery->m_NextBtn->interactable());
            // Items are in table order counted from 0, so index 1 is id 2, the earned one, and
            // index 0 is id 1, still locked.
            AchievementItem* earned = gallery->m_Items[1].Get();
            AchievementItem* locked = gallery->m_Items[0].Get();
            EXPECT_TRUE(earned->m_Img->GetSprite());
            EXPECT_EQ(earned->m_Img->GetColor(), rt::Color::White());
            EXPECT_FALSE(earned->m_Mask->Owner()->ActiveSelf());
            EXPECT_FALSE(locked->m_Img->GetSprite());
            EXPECT_EQ(locked->m_Img->GetColor(), locked->m_DisableColor);
            EXPECT_TRUE(locked->m_Mask->Owner()->ActiveSelf());
            // The lock cover covers its own slot, not its neighbours.
            const rt::Rect slot = static_cast<rt::RectTransform*>(locked->GetTransform())->LocalRect();
            const rt::Rect cover = locked->m_Mask->Rect()->LocalRect();
            EXPECT_EQ(cover.width, slot.width);
            EXPECT_EQ(cover.height, slot.height);
            // With 25 records the two calls go from page 0 to page 2. With 24 the first call
            // already reaches the last page, and the second must not move past it.
            gallery->NextPage();
            gallery->NextPage();
            EXPECT_TRUE(gallery->m_PreBtn->interactable());
            EXPECT_FALSE(gallery->m_NextBtn->interactable());
        }
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Dump();
}

TEST_F(AchievementTest, ABadgeThatDoesNotLoadWarnsAndShowsNothing) {
    AchievementVoCfgMgr::ResetForTests();
    ASSERT_TRUE(AchievementVoCfgMgr::SP()->Init(R"([{"ID": 1, "Path": "Achievements/Nope"}])"));
    AddScene("Win", [] { rt::Content::Instantiate("AchievementCard"); });
    // Raised before the scene loads, so the award is already waiting when the card is created.
    BVRaise("Achievement", {rt::Value(1)});
    rt::Engine::Get().LoadScene("Win");
    Step(60);
    AchievementCard* card = rt::SceneObject::Find("AchievementCard")->GetComponent<AchievementCard>();
    EXPECT_FALSE(card->Shown());
    // 4000 is the resting place off screen. After 60 steps a card that was going to slide in would
    // have left it.
    EXPECT_EQ(card->GetTransform()->LocalPosition().x, 4000.f);
    EXPECT_NE(card->m_Img->GetSprite(), nullptr);  // the template's picture stays
    OpenGallery();
    AchievementItem* slot = Gallery()->m_Items.at(0).Get();
    EXPECT_EQ(slot->m_Img->GetSprite(), nullptr);
    // The award was saved even though its picture is missing, so the slot counts as earned: no
    // lock cover, and no picture either.
    EXPECT_FALSE(slot->m_Mask->Owner()->ActiveSelf());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "\"Achievements/Nope\""));
}

TEST_F(AchievementTest, ASlotCountBelowOneIsAnErrorAndTwelveIsUsed) {
    AddScene("Broken", [] {
        auto* o = rt::SceneObject::CreateWith<rt::RectTransform>("Canvas");
        // The bad value is set while the scene is being built. The gallery replaces it with 12
        // later, when it starts, and logs the error.
        o->AddComponent<AchievementScene>()->m_Num = 0;
    });
    rt::Engine::Get().LoadScene("Broken");
    Step(2);
    EXPECT_EQ(rt::SceneObject::Find("Canvas")->GetComponent<AchievementScene>()->m_Num, 12);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "m_Num 0 is below 1"));
}

TEST_F(AchievementTest, BackAndEscapeReturnToTheLevelSelect) {
    OpenGallery();
    // Press and release are both reported before the next step, so a short tap of the key within
    // one step must still be noticed.
    rt::Input::ReportKey(rt::Key::Escape, true);
    rt::Input::ReportKey(rt::Key::Escape, false);
    Step(2);
    EXPECT_EQ(ActiveSceneName(), "StageScene");
}

TEST_F(AchievementTest, TheCardSlidesInWithANewAwardAndATapOpensTheGallery) {
    AddScene("Win", [] { rt::Content::Instantiate("AchievementCard"); });
    Recorder rec;
    rec.Listen(GVUIEvent::UIDestoryAll);
    // The pass without an award comes first, while nothing is waiting. In the second pass the
    // award is raised before the scene loads again and creates a new card.
    for (const bool award : {false, true}) {
        SCOPED_TRACE(award);
        if (award) BVRaise("Achievement", {rt::Value(5)});
        rt::Engine::Get().LoadScene("Win");
        Step(60);
        AchievementCard* card = rt::SceneObject::Find("AchievementCard")->GetComponent<AchievementCard>();
        EXPECT_EQ(card->Shown(), award);
        EXPECT_EQ(card->GetTransform()->LocalPosition().x, award ? AchievementCard::ShownX : 4000.f);
        if (award) {
            EXPECT_EQ(card->m_Img->GetSprite()->Name(), "Achb5");
            // The handler is called directly with an empty event, so this checks what a tap does
            // and not whether it reaches the picture. The win panel test below goes through the
            // pointer.
            rt::PointerEvent tap;
            card->onClickImg(card->m_Img->Owner(), tap);
            Step(2);
            EXPECT_EQ(ActiveSceneName(), "AchievementScene");
            // The recorder covers both passes, so a count of 1 also shows that the pass without an
            // award sent nothing.
            EXPECT_EQ(rec.Of(GVUIEvent::UIDestoryAll).size(), 1u);
        }
    }
}

// The card as the game carries it: inside the win panel of a level, off screen without a new
// award, slid in with one, and a tap on it (through the device) opens the gallery.
TEST_F(AchievementTest, TheWinPanelCarriesTheCard) {
    rt::test::Pointer finger(harness);
    for (const bool award : {false, true}) {
        SCOPED_TRACE(award);
        LevelManager::SP()->CreateLevel("s1");
        Step(2);
        // The award must come before the panel is shown, because the card inside it looks for a
        // waiting award when it appears.
        if (award) BVRaise("Achievement", {rt::Value(2)});
        BVRaise(GVUIEvent::UIShow, {rt::Value(BVUIConfig::GameWinPanel)});
        Step(60);
        auto* win = dynamic_cast<GameWinPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameWinPanel));
        ASSERT_TRUE(win && win->View());
        rt::SceneObject* cardObject = nullptr;
        // Looks at the direct children of the panel only, so the card has to sit right under the
        // panel's root.
        for (const auto& child : win->View()->Owner()->Children())
            if (child->Name() == "AchievementCard") cardObject = child.get();
        ASSERT_NE(cardObject, nullptr);
        AchievementCard* card = cardObject->GetComponent<AchievementCard>();
        EXPECT_EQ(card->Shown(), award);
        const auto at = rt::test::Pointer::ScreenPointOf(*card->m_Img->Owner());
        ASSERT_TRUE(at);
        // The test screen is 640 by 1136, and a point exactly on the far edge already counts as
        // outside.
        const bool onScreen = at->x >= 0 && at->x < 640 && at->y >= 0 && at->y < 1136;
        EXPECT_EQ(onScreen, award) << "the card is on screen only with an award";
        if (!award) {
            // Removes the panel of the first pass, so the second pass gets a new panel with a new
            // card that can find the award.
            BVRaise(GVUIEvent::UIDestoryAll);
            Step(2);
            continue;
        }
        EXPECT_EQ(card->m_Img->GetSprite()->Name(), "Achb2");
        finger.Tap(*at);
        Step(2);
        EXPECT_EQ(ActiveSceneName(), "AchievementScene");
        // The controller outlives its panel, so win may still be used here; only its view is gone.
        EXPECT_EQ(win->View(), nullptr) << "the panels are gone after the tap's frame";
    }
}

TEST_F(AchievementTest, TheHintRunsOncePerInstallation) {
    // Each load of this scene builds a new hint, so whatever stops the second run has to be
    // remembered outside the object.
    AddScene("Hint", [] { rt::SceneObject::CreateWith<rt::RectTransform>("Hint")->AddComponent<AchievementitemOne>(); });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        rt::Engine::Get().LoadScene("Hint");
        Step();
        auto* hint = rt::SceneObject::Find("Hint");
        auto* rect = static_cast<rt::RectTransform*>(hint->GetTransform());
        // A known starting place: if the hint stays still, x is still 300 at the end.
        rect->SetAnchoredPosition({300, 0});
        hint->GetComponent<AchievementitemOne>()->MoveAch();
        Step(60);
        // The first run slides to ShownX. The second makes the same call on a new object and must
        // leave it at 300.
        EXPECT_EQ(rect->AnchoredPosition().x, run == 0 ? AchievementitemOne::ShownX : 300.f);
        EXPECT_TRUE(rt::Prefs::Save());
    }
}

}  // namespace
}  // namespace bvtest
