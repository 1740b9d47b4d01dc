// The level grid on the real level table, with a grid built by the test.

#include "game/levels/ItemSpecification.h"
#include "runtime/ui/Widgets.h"
#include "tests/game/flow/FlowFixture.h"

namespace bvtest {
namespace {

// Builds a grid of four group marks and a row of level buttons, with three achievement cards
// beside it, and fills the table with thirty levels, "s1" to "s30". Everything the grid component
// is expected to switch starts in the opposite state, so a passing check shows that the component
// did it.
class ItemSpecificationTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        AddScene("Grid", [this] {
            auto* grid = rt::SceneObject::Create("Grid");
            // The groups have to be the first four children of the grid, because GroupShown finds
            // them by index. They start hidden.
            for (int g = 0; g < 4; ++g) rt::SceneObject::Create("Group" + std::to_string(g), grid->GetTransform())->SetActive(false);
            auto* lev = rt::SceneObject::Create("Lev", grid->GetTransform());
            // Reads cells when the scene is built and not during set-up, so a test can still
            // change the number before it opens the grid.
            for (int i = 0; i < cells; ++i) {
                auto* b = rt::SceneObject::Create("L" + std::to_string(i + 1), lev->GetTransform());
                b->AddComponent<rt::Button>()->SetInteractable(false);
                // The only child of its button; the tests reach it as child 0.
                rt::SceneObject::Create("Won", b->GetTransform())->SetActive(false);
            }
            auto* ach = rt::SceneObject::Create("Ach");
            for (int i = 0; i < 3; ++i) {
                auto* c = rt::SceneObject::Create("A" + std::to_string(i + 1), ach->GetTransform());
                rt::SceneObject::Create("Picture", c->GetTransform());
                // Second after the picture, so the lock is child 1 of its card. It starts visible.
                rt::SceneObject::Create("Lock", c->GetTransform());
            }
            auto* levelGrid = grid->AddComponent<ItemSpecification>();
            levelGrid->Lev = rt::Ref<rt::Transform>(lev->GetTransform());
            levelGrid->Ach = rt::Ref<rt::Transform>(ach->GetTransform());
        });
        Boot();
        // Orders run from 1 to 30 and match the number in the ID, so level "s1" belongs to the
        // button at index 0.
        std::string levels = "[";
        for (int n = 1; n <= 30; ++n)
            levels += (n > 1 ? "," : "") + std::string(R"({"ID": "s)") + std::to_string(n) + R"(", "Path": "Grid", "Order": )" +
                      std::to_string(n) + "}";
        UseLevels(levels + "]");
    }
    void OpenGrid() {
        rt::Engine::Get().LoadScene("Grid");
        Step(2);
    }
    static bool Shown(const char* path) {
        rt::SceneObject* o = rt::SceneObject::Find(path);
        return o && o->ActiveSelf();
    }
    static bool GroupShown(int g) {
        auto* grid = rt::SceneObject::Find("Grid");
        return grid->GetTransform()->GetChild(g)->Owner()->ActiveSelf();
    }
    int cells = 30;
};

TEST_F(ItemSpecificationTest, WonLevelsShowTheirMarkAndACompleteGroupItsMarkAlone) {
    // Covers a won level, an open one, a locked one ("s3", which is not listed) and four wins,
    // "s16" to "s19", that complete the group at index 2. Group 0 has just one win and must stay
    // without its mark.
    SetProgress({{"s1", 2}, {"s2", 1}, {"s16", 2}, {"s17", 2}, {"s18", 2}, {"s19", 2}});
    Progress().SetAchievement(2);
    OpenGrid();
    auto* lev = rt::SceneObject::Find("Grid/Lev");
    ASSERT_NE(lev, nullptr) << ActiveSceneName() << log.Dump();
    auto button = [&](int i) { return lev->GetTransform()->GetChild(i)->Owner(); };
    EXPECT_TRUE(button(0)->GetTransform()->GetChild(0)->Owner()->ActiveSelf());
    // A won level can still be played again, so its button is enabled along with its mark; an open
    // level gets the button without the mark.
    EXPECT_TRUE(button(0)->GetComponent<rt::Button>()->Interactable());
    EXPECT_TRUE(button(1)->GetComponent<rt::Button>()->Interactable());
    EXPECT_FALSE(button(1)->GetTransform()->GetChild(0)->Owner()->ActiveSelf());
    EXPECT_FALSE(button(2)->GetComponent<rt::Button>()->Interactable());
    EXPECT_EQ((std::vector<bool>{GroupShown(0), GroupShown(1), GroupShown(2), GroupShown(3)}),
              (std::vector<bool>{false, false, true, false}));
    rt::Transform* ach = rt::SceneObject::Find("Ach")->GetTransform();
    // An achievement value of 2 removes the lock of the second card only; the first card keeps its
    // lock.
    EXPECT_TRUE(ach->GetChild(0)->GetChild(1)->Owner()->ActiveSelf());
    EXPECT_FALSE(ach->GetChild(1)->GetChild(1)->Owner()->ActiveSelf());
    EXPECT_GE(ads.bannersHidden, 1);
}

TEST_F(ItemSpecificationTest, FewerButtonsThanLevelsAreSkipped) {
    // Level "s20" is won but has no button among ten. It has to be passed over without an error,
    // while "s1" still gets its mark.
    cells = 10;
    SetProgress({{"s1", 2}, {"s20", 2}});
    OpenGrid();
    EXPECT_TRUE(rt::SceneObject::Find("Grid/Lev/L1/Won")->ActiveSelf());
    EXPECT_TRUE(log.Errors().empty()) << log.Dump();
}

TEST_F(ItemSpecificationTest, LevelOverLoadsTheLevelSelect) {
    // Static, so it works straight after the boot with no grid in the scene.
    ItemSpecification::LevelOver();
    Step(2);
    EXPECT_EQ(ActiveSceneName(), "StageScene");
}

}  // namespace
}  // namespace bvtest
