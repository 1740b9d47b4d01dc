// The scene "LevelGrid" as a player meets it: the real scene and art on a level table of 30,
// some levels won and some badges earned, device taps through the achievement page and its
// detail overlay, in English and in Chinese. The real front end draws what the player sees into
// $BREVANE_SHOT_DIR when set (else a temporary folder).

#include "app/frontend/Display.h"
#include "app/frontend/Fonts.h"
#include "app/frontend/FrameDrawer.h"
#include "app/frontend/Painter.h"
#include "app/frontend/UiLayer.h"
#include "framework/input/GVButtonScale.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/game/flow/FlowFixture.h"

#include <cstdlib>
#include <optional>

namespace bvtest {
namespace {

class LevelGridTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        rt::Device::SetScreenSize(screen.x, screen.y);
        Boot("StageScene");
        std::string levels = "[";
        for (int n = 1; n <= 30; ++n)
            levels += (n > 1 ? "," : "") + std::string(R"({"ID": "s)") + std::to_string(n) + R"(", "Path": "Level1", "Order": )" +
                      std::to_string(n) + "}";
        UseLevels(levels + "]");
        // Levels 1-4 (the first group) and 16-19 (the third) won, 5 and 20 open; two badges.
        std::map<std::string, int> progress{{"s5", 1}, {"s20", 1}};
        for (int n : {1, 2, 3, 4, 16, 17, 18, 19}) progress["s" + std::to_string(n)] = 2;
        SetProgress(progress);
        Progress().SetAchievement(1);
        Progress().SetAchievement(3);
        finger.emplace(harness);
        ASSERT_TRUE(display.Open(app::DisplayConfig{true, screen.x, screen.y}));
        painter = std::make_unique<app::Painter>(display.Renderer());
        painter->SetFrameSize(screen.x, screen.y);
        drawer = std::make_unique<app::FrameDrawer>(*painter, fonts);
        drawer->SetCanvasLayer(&ui);
        const char* dir = std::getenv("BREVANE_SHOT_DIR");
        shots = dir && *dir ? std::filesystem::path(dir) : shotDir.Path();
    }
    void TearDown() override {
        display.FinishScreenshots();
        FlowTest::TearDown();
    }
    void Open(const char* language) {
        rt::Device::SetLanguage(language);
        rt::Engine::Get().LoadScene("LevelGrid");
        Step(2);
        ASSERT_EQ(ActiveSceneName(), "LevelGrid") << log.Dump();
    }
    void Shot(const std::string& name) {
        drawer->Draw();
        display.SaveScreenshot(shots / (name + ".png"));
        display.FinishScreenshots();
    }
    // A tap on a visible object, then the frames of the button's press.
    bool Tap(std::string_view path) {
        if (!finger->Tap(path)) return false;
        Step(2);
        return true;
    }
    static bool Shown(const std::string& path) {
        rt::SceneObject* o = rt::SceneObject::Find(path);
        return o && o->ActiveInHierarchy();
    }
    static bool Clickable(int level) {
        auto* o = rt::SceneObject::Find("Canvas/BG/Groups/Lev/Level" + std::to_string(level));
        return o && o->GetComponent<GVButtonScale>()->interactable();
    }

    struct Size {
        int x, y;
    };
    Size screen{640, 1136};
    std::optional<rt::test::Pointer> finger;
    app::Display display;
    app::Fonts fonts;
    std::unique_ptr<app::Painter> painter;
    std::unique_ptr<app::FrameDrawer> drawer;
    app::UiLayer ui;
    rt::test::TempDir shotDir{"brevane-grid-shots"};
    std::filesystem::path shots;
};

TEST_F(LevelGridTest, WonLevelsCompleteGroupsAndTheButtonsAPlayerCanPress) {
    Open("English");
    for (int g = 1; g <= 4; ++g)
        EXPECT_EQ(Shown("Canvas/BG/Groups/Done" + std::to_string(g)), g == 1 || g == 3) << "group " << g;
    for (int n = 1; n <= 30; ++n) {
        const bool won = n <= 4 || (n >= 16 && n <= 19);
        EXPECT_EQ(Shown("Canvas/BG/Groups/Lev/Level" + std::to_string(n) + "/Won"), won) << n;
        EXPECT_EQ(Clickable(n), won || n == 5 || n == 20) << n;
    }
    EXPECT_FALSE(Shown("Canvas/BG1"));
    Shot("levelgrid");
    // A locked level does not answer; an open one is entered.
    ASSERT_TRUE(Tap("Canvas/BG/Groups/Lev/Level6"));
    EXPECT_EQ(ActiveSceneName(), "LevelGrid");
    ASSERT_TRUE(Tap("Canvas/BG/Groups/Lev/Level5"));
    EXPECT_EQ(ActiveSceneName(), "Level1");
    ASSERT_NE(LevelManager::SP()->CurLevelVo(), nullptr);
    EXPECT_EQ(LevelManager::SP()->CurLevelVo()->ID, "s5");
    EXPECT_TRUE(log.Errors().empty()) << log.Dump();
}

// The achievement page and the detail of an earned badge; the name shows only under the
// Chinese title, and a locked cell opens nothing.
TEST_F(LevelGridTest, TheAchievementPageAndItsDetailFollowTheLanguage) {
    const struct {
        const char* device;
        const char* title;
        bool name;
    } cases[] = {{"English", "cj_biaoti_en", false}, {"ChineseSimplified", "cj_biaoti_zh", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        Open(c.device);
        ASSERT_TRUE(Tap("Canvas/BG/Cj"));
        ASSERT_TRUE(Shown("Canvas/BG1"));
        EXPECT_EQ(rt::SceneObject::Find("Canvas/BG1/Title")->GetComponent<rt::Image>()->ActiveSprite()->Name(), c.title);
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(Shown("Canvas/BG1/Ach/Ach" + std::to_string(i) + "/Lock"), i != 1 && i != 3) << i;
        const std::string suffix = std::string(c.name ? "zh-cn" : "en");
        Shot("levelgrid-achievements-" + suffix);

        ASSERT_TRUE(Tap("Canvas/BG1/Ach/Ach2/Lock"));
        EXPECT_FALSE(Shown("Canvas/BG1/mask")) << "a locked badge opens nothing";
        ASSERT_TRUE(Tap("Canvas/BG1/Ach/Ach3/Badge"));
        ASSERT_TRUE(Shown("Canvas/BG1/mask"));
        EXPECT_EQ(rt::SceneObject::Find("Canvas/BG1/mask/Card/Picture")->GetComponent<rt::Image>()->ActiveSprite()->Name(), "Achb3");
        EXPECT_EQ(Shown("Canvas/BG1/mask/Name"), c.name);
        if (c.name) {
            EXPECT_EQ(rt::SceneObject::Find("Canvas/BG1/mask/Name")->GetComponent<rt::Text>()->GetText(), "赶猪能手");
        }
        Shot("levelgrid-detail-" + suffix);
        ASSERT_TRUE(Tap("Canvas/BG1/mask/Close"));
        EXPECT_FALSE(Shown("Canvas/BG1/mask"));
        ASSERT_TRUE(Tap("Canvas/BG1/Back"));
        EXPECT_FALSE(Shown("Canvas/BG1"));
        EXPECT_TRUE(log.Errors().empty()) << log.Dump();
    }
    ASSERT_TRUE(Tap("Canvas/BG/Home"));
    EXPECT_EQ(ActiveSceneName(), "Welcome");
}

// A phone taller than the design: the grid matches the width, so the outer columns stay whole.
class TallLevelGridTest : public LevelGridTest {
protected:
    void SetUp() override {
        screen = {720, 1600};
        LevelGridTest::SetUp();
    }
};

TEST_F(TallLevelGridTest, TheOuterColumnsStayOnScreen) {
    Open("English");
    Shot("levelgrid-720x1600");
    for (int n : {5, 10, 20, 25}) {
        const auto at = finger->ScreenPointOf("Canvas/BG/Groups/Lev/Level" + std::to_string(n));
        ASSERT_TRUE(at) << n;
        // A button is about 100 pixels wide here: its middle lies at least half of that inside.
        EXPECT_GT(at->x, 50.f) << n;
        EXPECT_LT(at->x, 720.f - 50.f) << n;
    }
}

}  // namespace
}  // namespace bvtest
