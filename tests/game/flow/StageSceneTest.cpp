// The level select on its shipped scene and button template, with the progress of the tests.

#include "game/flow/NumStageItem.h"
#include "game/flow/StageScene.h"
#include "runtime/core/RunState.h"
#include "runtime/ui/RectTransform.h"
#include "tests/game/flow/FlowFixture.h"

namespace bvtest {
namespace {

// The Order values have gaps and differ from the order of the text: 5, 7 and 20 put the buttons as
// a, c, b. A label taken from Order or from the place in the table would therefore show up as
// wrong.
class StageSceneTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        AddScene("LA");
        AddScene("LB");
        AddScene("LC");
        Boot();
        UseLevels(R"([
          {"ID": "a", "Path": "LA", "Order": 5},
          {"ID": "b", "Path": "LB", "Order": 20},
          {"ID": "c", "Path": "LC", "Order": 7}
        ])");
    }

    void OpenSelect() {
        rt::Engine::Get().LoadScene("StageScene");
        Step(2);
    }
    // The buttons in the box, in display order.
    static std::vector<NumStageItem*> Buttons() {
        std::vector<NumStageItem*> out;
        rt::SceneObject* box = rt::SceneObject::Find("Canvas/Box");
        // A missing box gives an empty list, so the tests fail on the number of buttons and not on
        // a null pointer.
        if (!box) return out;
        for (const auto& child : box->Children())
            if (auto* item = child->GetComponent<NumStageItem>()) out.push_back(item);
        return out;
    }
    // Null when no button carries the ID. The pointer is good for the current visit only, since
    // opening the select again builds new buttons.
    static NumStageItem* ButtonOf(const std::string& id) {
        for (NumStageItem* b : Buttons())
            if (b->LevelID() == id) return b;
        return nullptr;
    }
    // Reads the image object's own active flag, which does not depend on whether its parents are
    // active.
    static bool RingShown(NumStageItem* b) { return b->m_SelectedImg->Owner()->ActiveSelf(); }
};

TEST_F(StageSceneTest, ButtonsAreNumberedByPositionInOrder) {
    OpenSelect();
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    std::vector<std::string> ids, numbers;
    for (NumStageItem* b : buttons) {
        ids.push_back(b->LevelID());
        numbers.push_back(b->m_NumTxt->GetText());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(ads.bannersHidden, 1);
}

TEST_F(StageSceneTest, WonLooksLikeOpenAndLockedUsesTheDisabledColour) {
    // One level in each condition: "a" won, "c" open, and "b" locked because progress does not
    // mention it.
    SetProgress({{"a", 2}, {"c", 1}});
    OpenSelect();
    NumStageItem* a = ButtonOf("a");
    NumStageItem* c = ButtonOf("c");
    NumStageItem* b = ButtonOf("b");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->m_NumTxt->GetColor(), a->m_NormaledColor);
    EXPECT_EQ(c->m_NumTxt->GetColor(), c->m_NormaledColor);
    EXPECT_EQ(b->m_NumTxt->GetColor(), b->m_DisableColor);
    // If the two colours were equal, the colour checks above could not tell a locked button from
    // an open one.
    EXPECT_NE(b->m_DisableColor, b->m_NormaledColor);
    for (NumStageItem* x : {a, b, c}) EXPECT_FALSE(RingShown(x));
    EXPECT_EQ(a->LockType(), StageItem::Won);
    EXPECT_EQ(b->LockType(), StageItem::Locked);
}

TEST_F(StageSceneTest, TapASelectsTapBMovesTheSelectionTapBAgainEntersB) {
    SetProgress({{"a", 1}, {"b", 2}});
    OpenSelect();
    NumStageItem* a = ButtonOf("a");
    NumStageItem* b = ButtonOf("b");
    // The first tap on an open button only selects it. Entering takes a second tap on the button
    // that is already selected.
    a->Click();
    EXPECT_EQ(a->SelectType(), 1);
    EXPECT_TRUE(RingShown(a));
    EXPECT_EQ(a->m_NumTxt->GetColor(), a->m_SelectedColor);
    b->Click();
    // Only one button is selected at a time: tapping "b" also takes the ring and the selected
    // colour off "a".
    EXPECT_EQ(a->SelectType(), 0);
    EXPECT_FALSE(RingShown(a));
    EXPECT_EQ(a->m_NumTxt->GetColor(), a->m_NormaledColor);
    EXPECT_TRUE(RingShown(b));
    EXPECT_EQ(ActiveSceneName(), "StageScene");
    b->Click();
    Step();
    EXPECT_EQ(ActiveSceneName(), "LB");
    EXPECT_EQ(LevelManager::SP()->CurLevelVo()->ID, "b");
}

TEST_F(StageSceneTest, ALockedTapKeepsTheSelection) {
    SetProgress({{"a", 1}});
    OpenSelect();
    NumStageItem* a = ButtonOf("a");
    NumStageItem* c = ButtonOf("c");
    a->Click();
    // Tapped twice because a second tap is what enters a level. A locked button must neither take
    // the selection nor enter.
    c->Click();
    c->Click();
    Step();
    EXPECT_EQ(ActiveSceneName(), "StageScene");
    EXPECT_EQ(a->SelectType(), 1);
    EXPECT_EQ(c->SelectType(), 0);
    EXPECT_FALSE(RingShown(c));
}

TEST_F(StageSceneTest, EveryVisitRebuildsTheButtonsFromProgressWithNoSelection) {
    SetProgress({{"a", 1}});
    OpenSelect();
    // Makes a selection that the next visit has to forget.
    ButtonOf("a")->Click();
    EXPECT_EQ(ButtonOf("c")->LockType(), StageItem::Locked);
    SetProgress({{"a", 1}, {"c", 1}});  // a win opened c
    OpenSelect();
    // Three and not six: the buttons of the first visit do not stay behind. Each button is looked
    // up again below because the earlier ones went with their scene.
    ASSERT_EQ(Buttons().size(), 3u);
    EXPECT_EQ(ButtonOf("c")->LockType(), StageItem::Open);
    EXPECT_EQ(ButtonOf("c")->m_NumTxt->GetColor(), ButtonOf("c")->m_NormaledColor);
    EXPECT_EQ(ButtonOf("a")->SelectType(), 0);
}

TEST_F(StageSceneTest, TheListIsBuiltOncePerRunUntilReset) {
    OpenSelect();
    UseLevels(R"([{"ID": "z", "Path": "LA", "Order": 0}])");  // UseLevels resets the list too
    OpenSelect();
    ASSERT_EQ(Buttons().size(), 1u);
    // Replaces the table but leaves the select's own list alone. The new table has two levels, yet
    // the next visit still shows the single button "z".
    LevelVoCfgMgr::ResetForTests();
    ASSERT_TRUE(LevelVoCfgMgr::SP()->Init(R"([{"ID": "y", "Path": "LA", "Order": 0}, {"ID": "x", "Path": "LB", "Order": 1}])"));
    OpenSelect();
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons()[0]->LevelID(), "z");
    // The run state's reset forgets it.
    rt::RunState::Get().Reset();
    // The list is built anew from the present table, which holds "y" and "x".
    EXPECT_EQ(StageScene::Lists().size(), 2u);
}

TEST_F(StageSceneTest, HomeGoesToTheTitleScene) {
    // Registered so that the home button has a scene to load.
    AddScene("Welcome");
    OpenSelect();
    rt::SceneObject* canvas = rt::SceneObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    canvas->GetComponent<StageScene>()->onClickHome();
    Step();
    EXPECT_EQ(ActiveSceneName(), "Welcome");
}

}  // namespace
}  // namespace bvtest
