// The game played as a new player would: from the level select with an empty data folder,
// every level in order through its walkthrough file (walks/<level id>.walk), with taps and
// drags on the device and headless frames. After each win the level is won in the progress
// store and the next one is open on the level select. A level that can be lost is lost first
// (walks/<level id>.lose.walk) and replayed from the lose panel. BREVANE_WALK_FROM=<level id>
// starts at that level, the ones before it counted as won. Frames drawn by the real front end are
// written to walkthrough-shots/ in the test's working folder; a stalled walk fails naming the
// level and the step, with a screenshot of that moment.
//
// Steps that need a part of the game that is not built yet (the bag, carried by the level's
// scene, for "+OK" and "drag", the HUD for "next" and "prev") end the walkthrough there as
// skipped, saying what is missing.

#include "app/frontend/Display.h"
#include "app/frontend/Fonts.h"
#include "app/frontend/FrameDrawer.h"
#include "app/frontend/Painter.h"
#include "app/frontend/UiLayer.h"
#include "framework/core/GVDirector.h"
#include "framework/ui/GVUIMananger.h"
#include "game/actions/BagPanel.h"
#include "runtime/ui/Widgets.h"
#include "game/BVGame.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/LevelVo.h"
#include "game/data/UIConfig.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelScene.h"
#include "game/flow/NumStageItem.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/fsm/FsmAction.h"
#include "runtime/render/Renderer.h"
#include "tests/game/walkthrough/Walk.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <memory>
#include <sstream>

namespace bvtest {
namespace {

namespace fs = std::filesystem;

rt::SceneObject* FindNamed(rt::SceneObject& o, std::string_view name) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (o.Name() == name) return &o;
    for (const auto& child : o.Children())
        if (rt::SceneObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// An active object by name anywhere in the active scene or among the kept objects; a dotted
// name walks into a panel ("LosePanel.Replay").
rt::SceneObject* FindNamed(std::string_view name) {
    std::string_view first = name.substr(0, name.find('.'));
    for (rt::Scene* scene : {rt::Engine::Get().ActiveScene(), rt::Engine::Get().PersistentScene()}) {
        if (!scene) continue;
        for (const auto& root : scene->Roots()) {
            rt::SceneObject* found = FindNamed(*root, first);
            if (!found) continue;
            if (first.size() == name.size()) return found;
            return FindNamed(*found, name.substr(first.size() + 1));
        }
    }
    return nullptr;
}

class Walkthrough : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Resources::SetContentRoot(BREVANE_SOURCE_DIR "/content");
        rt::Resources::ClearCache();
        rt::Device::SetScreenSize(kW, kH);
        // BREVANE_WALK_LANGUAGE=ChineseSimplified plays the game in that device language.
        if (const char* language = std::getenv("BREVANE_WALK_LANGUAGE"); language && *language) rt::Device::SetLanguage(language);
        rt::Application::SetPersistentDataPath(m_data.Path());
        ASSERT_TRUE(m_display.Open(app::DisplayConfig{true, kW, kH}));
        m_painter = std::make_unique<app::Painter>(m_display.Renderer());
        m_painter->SetFrameSize(kW, kH);
        m_drawer = std::make_unique<app::FrameDrawer>(*m_painter, m_fonts);
        m_drawer->SetCanvasLayer(&m_ui);
        BVRegisterGame();
        rt::SortingLayers::LoadFromContent();
        BVStartGame("StageScene");
        m_sceneChanges = rt::Engine::Get().OnActiveSceneChanged([this](rt::Scene&) { ++m_sceneLoads; });
        m_harness.Step(2);
        fs::create_directories(m_shots);
    }
    void TearDown() override {
        m_sceneChanges.Disconnect();
        m_display.FinishScreenshots();
        rt::RunState::Get().Reset();
        rt::Application::ResetPersistentDataPath();
    }

    void Shot(const std::string& name) {
        m_drawer->Draw();
        m_display.SaveScreenshot(m_shots / (name + ".png"));
        m_display.FinishScreenshots();
    }

    // What a step needs that the game does not have yet; empty when it can be played. A part
    // seen earlier in the run is built: its absence now is the level's fault (a level that ended
    // before its walk did hides the bag), so the step is played and fails rather than skipped.
    std::string Missing(const WalkStep& step) {
        // The bag is there once the level scene carries its view (linked, so shown).
        const GVUIBaseCtrl* bagCtrl = GVUIMananger::SP()->GetUICtrl(BVUIConfig::BagPanel);
        const bool bag = rt::FsmActions::Find("BVPickUpItem") != nullptr && bagCtrl && bagCtrl->IsShow();
        const bool hud = GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameUI) != nullptr;
        m_bagSeen = m_bagSeen || bag;
        m_hudSeen = m_hudSeen || hud;
        if ((step.oks > 0 || step.verb == WalkStep::Verb::Drag) && !m_bagSeen) return "the bag (pick-up, close-up, drag)";
        if ((step.verb == WalkStep::Verb::Next || step.verb == WalkStep::Verb::Prev) && !m_hudSeen) return "the HUD's stage arrows";
        return {};
    }

    NumStageItem* LevelButton(const std::string& id) {
        rt::SceneObject* box = FindNamed("Canvas/Box") ? FindNamed("Canvas/Box") : rt::SceneObject::Find("Canvas/Box");
        if (!box) return nullptr;
        for (const auto& child : box->Children())
            if (auto* item = child->GetComponent<NumStageItem>(); item && item->LevelID() == id) return item;
        return nullptr;
    }

    bool TapObject(rt::SceneObject* o) {
        if (!o) return false;
        auto at = rt::test::Pointer::ScreenPointOf(*o);
        if (!at) return false;
        if (!m_stepTo) m_stepTo = at;
        m_finger.Tap(*at);
        return true;
    }

    static BagItemPanelCtrl* CloseUp() {
        return dynamic_cast<BagItemPanelCtrl*>(GVUIMananger::SP()->GetUICtrl(BVUIConfig::BagItemPanel));
    }

    // Frames until the condition holds, at most the given seconds; whether it came.
    template <class F>
    bool StepUntil(F holds, float seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (holds()) return true;
            m_harness.Step();
        }
        return holds();
    }

    // The close-up's OK, pressed once the box has popped in, as a player would.
    bool PressOK(std::string& why) {
        auto shown = [] { return CloseUp() && CloseUp()->IsShow() && CloseUp()->View() && CloseUp()->View()->okBtn; };
        if (!StepUntil(shown, 2)) {
            why = "no close-up came up to press OK on";
            return false;
        }
        m_harness.Step(20);
        if (!TapObject(CloseUp()->View()->okBtn->Owner())) {
            why = "the close-up's OK cannot be seen";
            return false;
        }
        m_harness.Step(10);
        return true;
    }

    // The bag slot holding the item with this id, as the strip shows it.
    static rt::SceneObject* BagSlot(int itemID) {
        rt::SceneObject* content = FindNamed("BagPanel.Content");
        if (!content) return nullptr;
        for (const auto& child : content->Children())
            if (const BagItem* item = child->ActiveSelf() ? child->GetComponent<BagItem>() : nullptr; item && item->ID() == itemID)
                return child.get();
        return nullptr;
    }

    // Plays one step; false with the reason when it cannot.
    bool Play(const WalkStep& step, std::string& why) {
        switch (step.verb) {
            case WalkStep::Verb::Wait: m_harness.StepSeconds(step.seconds); return true;
            case WalkStep::Verb::Tap:
                if (!TapObject(FindNamed(step.target))) {
                    why = "no visible object \"" + step.target + "\"";
                    return false;
                }
                m_harness.Step();
                for (int k = 0; k < step.oks; ++k)
                    if (!PressOK(why)) return false;
                return true;
            case WalkStep::Verb::Drag: {
                rt::SceneObject* slot = BagSlot(step.item);
                rt::SceneObject* target = FindNamed(step.target);
                auto from = slot ? rt::test::Pointer::ScreenPointOf(*slot) : std::nullopt;
                auto to = target ? rt::test::Pointer::ScreenPointOf(*target) : std::nullopt;
                if (!from || !to) {
                    why = !from ? "no item #" + std::to_string(step.item) + " in the bag" : "no visible object \"" + step.target + "\"";
                    return false;
                }
                m_stepFrom = from;
                m_stepTo = to;
                m_finger.Drag(*from, *to, 12);
                m_harness.Step();
                return true;
            }
            case WalkStep::Verb::Swipe: {
                // A finger drawn 100 px to the right across the object, as the designs say.
                rt::SceneObject* target = FindNamed(step.target);
                auto at = target ? rt::test::Pointer::ScreenPointOf(*target) : std::nullopt;
                if (!at) {
                    why = "no visible object \"" + step.target + "\"";
                    return false;
                }
                m_stepFrom = rt::Vec2{at->x - 50, at->y};
                m_stepTo = rt::Vec2{at->x + 50, at->y};
                m_finger.Drag(*m_stepFrom, *m_stepTo, 10);
                m_harness.Step();
                return true;
            }
            case WalkStep::Verb::Next:
            case WalkStep::Verb::Prev: {
                const char* arrow = step.verb == WalkStep::Verb::Next ? "GameUI.NextStageBtn" : "GameUI.PreStageBtn";
                const int stage = LevelScene::Current() ? LevelScene::Current()->CurStage() : 0;
                if (!TapObject(FindNamed(arrow))) {
                    why = std::string("no visible ") + arrow;
                    return false;
                }
                // The camera slides over; a player waits for it before tapping on.
                if (!StepUntil([&] { return LevelScene::Current() && LevelScene::Current()->CurStage() != stage; }, 1)) {
                    why = "the arrow did not change the stage";
                    return false;
                }
                m_harness.StepSeconds(1);
                return true;
            }
            default: why = "the step cannot be played"; return false;
        }
    }

    // The steps of a walk file; nothing when the file is not there. What does not read is
    // left in `error`.
    static std::optional<std::vector<WalkStep>> ReadWalk(const fs::path& path, std::string& error) {
        std::ifstream file(path);
        if (!file) return std::nullopt;
        std::stringstream text;
        text << file.rdbuf();
        std::string why;
        auto steps = ParseWalk(text.str(), why);
        if (!steps) error = path.filename().string() + ": " + why;
        return steps;
    }

    static bool IsReplay(const WalkStep& step) { return step.verb == WalkStep::Verb::Tap && step.target == kReplay; }

    static GVUIBaseCtrl* LosePanel() {
        GVUIBaseCtrl* panel = GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameLosePanel);
        return panel && panel->IsShow() ? panel : nullptr;
    }

    // After a lose walk (whose last step is `after`): the lose panel must come up; its replay
    // starts the level again. Fails naming the level and the step, with a screenshot, when the
    // level was not lost.
    void ReplayFromLosePanel(const LevelVo& level, const WalkStep* after) {
        const std::string where = after ? "step " + std::to_string(after->line) + " (" + after->text + ")" : "its start";
        if (!StepUntil([] { return LosePanel() != nullptr; }, 3)) {
            Shot("stalled-" + level.ID + "-lose");
            FAIL() << "level " << level.ID << ", " << level.ID << ".lose.walk: not lost after " << where
                   << "; screenshot " << (m_shots / ("stalled-" + level.ID + "-lose.png")) << "\n"
                   << m_log.Dump();
        }
        // The panel pops in first; a player taps once it is there.
        m_harness.StepSeconds(1);
        Shot(level.ID + "-lost");
        const int loads = m_sceneLoads;
        if (!TapObject(FindNamed(kReplayButton))) {
            Shot("stalled-" + level.ID + "-lose");
            FAIL() << "level " << level.ID << ": no visible replay button \"" << kReplayButton << "\" on the lose panel";
        }
        if (!StepUntil([&] { return m_sceneLoads > loads && !LosePanel(); }, 2)) {
            Shot("stalled-" + level.ID + "-lose");
            FAIL() << "level " << level.ID << ": the lose panel's replay did not start the level again";
        }
        m_harness.Step(2);
        ASSERT_EQ(rt::Engine::Get().ActiveScene()->Name(), level.Path);
    }

    // Plays the steps of one walk of the level (suffix "" or ".lose"); `played` levels came
    // before it. Fails or skips as the file's header says.
    void PlaySteps(const LevelVo& level, const std::vector<WalkStep>& steps, const std::string& suffix, std::size_t played) {
        const std::string walk = level.ID + suffix;
        Shot(walk + "-step0");
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const WalkStep& step = steps[k];
            m_stepTo.reset();
            m_stepFrom.reset();
            if (IsReplay(step)) {
                ReplayFromLosePanel(level, k > 0 ? &steps[k - 1] : nullptr);
                if (HasFatalFailure()) return;
                LogStep(walk, k + 1, step);  // where the replay button was, for a picture of the lose panel
                continue;
            }
            // Checked in the level, whose scene carries the bag.
            if (std::string missing = Missing(step); !missing.empty())
                GTEST_SKIP() << "the walkthrough stops in " << walk << ".walk (" << step.line << ". " << step.text
                             << "): " << missing << " is not built yet; " << played << " level(s) played";
            std::string why;
            if (!Play(step, why)) {
                if (LosePanel()) why += " (the level was already lost)";
                Shot("stalled-" + walk);
                FAIL() << "level " << level.ID << ", " << walk << ".walk step " << step.line << " (" << step.text << "): " << why
                       << "; screenshot " << (m_shots / ("stalled-" + walk + ".png")) << "\n"
                       << m_log.Dump();
            }
            Shot(walk + "-step" + std::to_string(k + 1));
            LogStep(walk, k + 1, step);
            if (level.ID == "s3" && LevelScene::Current() && LevelScene::Current()->CurStage() == 2) Shot("L3-stage2");
        }
    }

    // One line per step in walkthrough-shots/steps.tsv: the walk, the step, its verb and text, then
    // the screen point it acted on and, for a drag, where it started (pixels from the top left;
    // empty when it acted on nothing). tools/answers frames the answer pictures with it.
    void LogStep(const std::string& walk, std::size_t k, const WalkStep& step) {
        if (!m_steps.is_open()) m_steps.open(m_shots / "steps.tsv");
        auto point = [](const std::optional<rt::Vec2>& p) {
            return p ? std::to_string(static_cast<int>(p->x)) + "\t" + std::to_string(kH - static_cast<int>(p->y)) : std::string("\t");
        };
        m_steps << walk << '\t' << k << '\t' << static_cast<int>(step.verb) << '\t' << step.text << '\t' << point(m_stepTo) << '\t'
                << point(m_stepFrom) << '\n';
        m_steps.flush();
    }

    // The design's name of the lose panel's replay, and the button it is.
    static constexpr std::string_view kReplay = "LosePanel.Replay";
    static constexpr std::string_view kReplayButton = "GameLosePanel.ResetBtn";
    static constexpr int kW = 640, kH = 1136;
    rt::test::Harness m_harness{BREVANE_SOURCE_DIR "/content"};
    rt::test::LogCapture m_log;
    rt::test::TempDir m_data{"brevane-walk"};
    rt::test::Pointer m_finger{m_harness};
    app::Display m_display;
    app::Fonts m_fonts;
    std::unique_ptr<app::Painter> m_painter;
    std::unique_ptr<app::FrameDrawer> m_drawer;
    app::UiLayer m_ui;
    fs::path m_shots = fs::current_path() / "walkthrough-shots";
    bool m_bagSeen = false, m_hudSeen = false;
    std::ofstream m_steps;
    std::optional<rt::Vec2> m_stepTo, m_stepFrom;
    rt::Connection m_sceneChanges;
    int m_sceneLoads = 0;
};

// The achievement each level awards on its way to the win (shared/LEVELS.md, the achievements
// table): level id, achievement id. Level 22 awards only at its lucky stop, which its walk takes.
constexpr std::pair<std::string_view, int> kAwards[] = {
    {"s1", 1}, {"s5", 2}, {"s6", 3}, {"s8", 4}, {"s13", 5}, {"s15", 6},
    {"s17", 7}, {"s20", 8}, {"s22", 9}, {"s25", 10}, {"s28", 11}, {"s30", 12},
};

TEST_F(Walkthrough, EveryLevelFromTheLevelSelectToTheWin) {
    const fs::path walks = BREVANE_SOURCE_DIR "/tests/game/walkthrough/walks";
    const auto& levels = LevelVoCfgMgr::SP()->LevelVoLists();
    ASSERT_FALSE(levels.empty());
    BVUserDataManager& progress = *BVUserDataManager::SP();
    auto type = [&](const std::string& id) {
        auto entry = progress.GetLevelData(id);
        return entry ? entry->Type : 0;
    };
    ASSERT_EQ(type(levels[0]->ID), 1) << "an empty data folder opens the first level";
    Shot("select-before-first-win");
    std::vector<std::string> played;

    // BREVANE_WALK_FROM=sN: the levels before sN count as won, and the walk starts at sN.
    std::size_t first = 0;
    if (const char* from = std::getenv("BREVANE_WALK_FROM"); from && *from) {
        while (first < levels.size() && levels[first]->ID != from) ++first;
        ASSERT_LT(first, levels.size()) << "BREVANE_WALK_FROM=" << from << " names no level of the level table";
        for (std::size_t n = 0; n < first; ++n) progress.ChangeLevelDataType(levels[n]->ID);
        LevelManager::SP()->BackLevelScene();
        m_harness.Step(2);
        ASSERT_EQ(rt::Engine::Get().ActiveScene()->Name(), "StageScene");
    }

    for (std::size_t n = first; n < levels.size(); ++n) {
        const LevelVo& level = *levels[n];
        std::string error;
        const auto steps = ReadWalk(walks / (level.ID + ".walk"), error);
        const auto lose = ReadWalk(walks / (level.ID + ".lose.walk"), error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_TRUE(steps) << "no walkthrough file for level " << level.ID;
        // Enter it from the level select: the first tap selects, the second enters.
        NumStageItem* button = LevelButton(level.ID);
        ASSERT_NE(button, nullptr) << level.ID;
        ASSERT_NE(button->LockType(), StageItem::Locked) << level.ID << " is not open";
        ASSERT_TRUE(TapObject(button->Owner()));
        // The first tap may have hit something else that left the level select: look again.
        button = LevelButton(level.ID);
        ASSERT_NE(button, nullptr) << "the first tap on " << level.ID << "'s button left the level select";
        ASSERT_TRUE(TapObject(button->Owner()));
        m_harness.Step(2);
        ASSERT_EQ(rt::Engine::Get().ActiveScene()->Name(), level.Path);
        Shot(level.ID + "-start");
        // The first level ever entered opens the guide; a player closes it before playing.
        if (n == first) {
            const GVUIBaseCtrl* guide = GVUIMananger::SP()->GetUICtrl(BVUIConfig::GuidePanel);
            ASSERT_TRUE(guide && guide->IsShow()) << "no guide on the first level entered, " << level.ID;
            ASSERT_TRUE(TapObject(FindNamed("GuidePanel.CloseBtn"))) << "no visible close button on the guide";
            m_harness.Step();
            ASSERT_FALSE(guide->IsShow()) << "the guide's close button did not close it";
        }

        if (lose) {
            // Lost first, then from the lose panel's replay to the win.
            PlaySteps(level, *lose, ".lose", n);
            if (HasFatalFailure() || IsSkipped()) return;
            if (lose->empty() || !IsReplay(lose->back())) {
                ReplayFromLosePanel(level, lose->empty() ? nullptr : &lose->back());
                if (HasFatalFailure()) return;
            }
            ASSERT_NE(type(level.ID), 2) << level.ID << " was won on its lose walk";
            Shot(level.ID + "-replayed");
        }
        PlaySteps(level, *steps, "", n);
        if (HasFatalFailure() || IsSkipped()) return;
        if (type(level.ID) != 2) {
            Shot("stalled-" + level.ID);
            FAIL() << "level " << level.ID << " is not won after its walkthrough; screenshot "
                   << (m_shots / ("stalled-" + level.ID + ".png")) << "\n"
                   << m_log.Dump();
        }
        if (!level.NextID.empty()) {
            EXPECT_EQ(type(level.NextID), 1) << "the win opens " << level.NextID;
        }
        played.push_back(level.ID);
        Shot(level.ID + "-won");
        for (const auto& line : m_log.Errors()) ADD_FAILURE() << level.ID << ": " << line;
        m_log.Clear();

        // Back to the level select (through the win panel's home button once the panels exist).
        if (GVUIMananger::SP()->GetUICtrl(BVUIConfig::GameWinPanel)) {
            // The panel pops in first; a player taps home once it is there.
            m_harness.StepSeconds(1);
            ASSERT_TRUE(TapObject(FindNamed("GameWinPanel.HomeBtn"))) << "no home button on the win panel of " << level.ID;
        } else {
            LevelManager::SP()->BackLevelScene();
        }
        m_harness.Step(2);
        ASSERT_EQ(rt::Engine::Get().ActiveScene()->Name(), "StageScene");
        if (n == 0) Shot("select-after-first-win");
        if (!level.NextID.empty()) {
            NumStageItem* next = LevelButton(level.NextID);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->LockType(), StageItem::Open);
            EXPECT_EQ(next->m_NumTxt->GetColor(), next->m_NormaledColor);
        }
    }

    // Every achievement of a level played to its win has been earned.
    std::string missing;
    for (const auto& [levelID, achievement] : kAwards)
        if (std::find(played.begin(), played.end(), levelID) != played.end() && !progress.IsAchievement(achievement))
            missing += " " + std::to_string(achievement) + " (level " + std::string(levelID) + ")";
    EXPECT_TRUE(missing.empty()) << "achievements not earned:" << missing;
}

}  // namespace
}  // namespace bvtest
