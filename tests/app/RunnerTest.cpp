// A whole headless run through RunGame, as brevane does it.

#include "app/frontend/Runner.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What a game's start does, on an empty scene, with a look at every drawn frame.
void StartEmptyScene(const std::string& scene, std::function<void()> onRender) {
    // The first function says whether the source has a scene of that name, the second fills it.
    // Both return true, so whatever name is booted gives a scene with no objects. The source and
    // the hook are added before Boot so that they are in place from the first frame.
    rt::Engine::Get().AddSceneSource({[](std::string_view) { return true; }, [](std::string_view, rt::Scene&) { return true; }});
    rt::Engine::Get().AddPhaseHook(rt::Phase::Render, std::move(onRender));
    rt::Engine::Get().Boot(scene);
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run state is one object for the whole process, so it is cleared both before and
        // after each test.
        rt::RunState::Get().Reset();
        // The process id keeps two test processes running at once out of each other's folders.
        dir = fs::temp_directory_path() / ("brevane-runner-test-" + std::to_string(::getpid()));
        // The saves lie beside the screenshot folder, not in it, so they neither create that
        // folder nor show up in Files().
        saves = dir.string() + "-saves";
        // The folder is removed but not made again: a test can then tell from its existence
        // whether the run created it.
        fs::remove_all(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        fs::remove_all(saves);
        // The path is held for the whole process and would otherwise still name the folder deleted
        // above.
        rt::Application::ResetPersistentDataPath();
        rt::RunState::Get().Reset();
    }
    std::set<std::string> Files() const {
        std::set<std::string> out;
        // A folder that was never made gives an empty set; iterating over it would throw.
        if (fs::exists(dir))
            for (auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
        return out;
    }
    // A headless run into the test's folder.
    app::Options Headless(int frames) const {
        app::Options o;
        o.headless = true;
        o.frames = frames;
        o.screenshotDir = dir;
        o.dataDir = saves;
        return o;
    }
    fs::path dir, saves;
};

TEST_F(RunnerTest, HeadlessRunStartsTheSceneStepsFramesAndKeepsScreenshots) {
    app::Options o = Headless(5);
    o.screenshotEvery = 2;
    o.width = 64;
    o.height = 96;
    o.language = "Korean";
    o.channel = "test-store";
    // Unlike the other tests, this one puts the saves inside the screenshot folder, so they have
    // to go before the files are compared.
    o.dataDir = dir / "saves";
    std::string started;
    long framesSeen = 0;
    int screenW = 0, screenH = 0;
    app::GameHooks hooks;
    hooks.start = [&](const std::string& scene) {
        started = scene;
        // The size is read inside the start hook to show that it is already set when the game
        // starts.
        screenW = rt::Device::ScreenWidth();
        screenH = rt::Device::ScreenHeight();
        StartEmptyScene(scene, [&] { framesSeen = rt::Time::FrameCount(); });
    };
    EXPECT_EQ(app::RunGame(o, hooks), 0);
    EXPECT_EQ(started, "Open");
    // Frames count from 1, so the last of five drawn frames reports 5.
    EXPECT_EQ(framesSeen, 5);
    EXPECT_EQ(screenW, 64);
    EXPECT_EQ(screenH, 96);
    EXPECT_EQ(rt::Device::Language(), "Korean");
    EXPECT_EQ(rt::Device::Channel(), "test-store");
    EXPECT_EQ(rt::Application::PersistentDataPath(), dir / "saves");
    EXPECT_TRUE(fs::is_directory(dir / "saves"));
    // Files() lists folders as well, so "saves" would appear as a fourth name beside the three
    // screenshots.
    fs::remove_all(dir / "saves");
    // Every second frame, and the last one.
    EXPECT_EQ(Files(), (std::set<std::string>{"frame-000002.png", "frame-000004.png", "frame-000005.png"}));
}

TEST_F(RunnerTest, FailedStartUpEndsWithExitCodeOneAndDrawsNothing) {
    const app::Options o = Headless(3);
    app::GameHooks hooks;
    hooks.start = [](const std::string&) { throw std::runtime_error("no content"); };
    std::string logged;
    // The sink writes to a local string by reference, so the previous sink is put back before that
    // string goes away.
    auto previous = rt::Log::SetSink([&](rt::LogLevel, std::string_view m) { logged += std::string(m) + "\n"; });
    EXPECT_EQ(app::RunGame(o, hooks), 1);
    rt::Log::SetSink(previous);
    EXPECT_NE(logged.find("no content"), std::string::npos) << logged;
    EXPECT_FALSE(fs::exists(dir));  // not even an empty screenshot folder
}

TEST_F(RunnerTest, StartUpThatLeavesNothingToPlayEndsWithExitCodeOne) {
    // The plain file made here serves two cases: a folder cannot be created beneath it, and it
    // cannot itself be used as a folder.
    fs::create_directories(dir);
    { std::ofstream(dir / "a-file") << "x"; }
    const fs::path readOnly = dir / "read-only";
    fs::create_directories(readOnly);
    // Reading and entering stay allowed, so it is only the missing write permission that makes
    // this folder unusable.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* what;
        std::string scene;
        fs::path dataDir;         // --data-dir; empty: none
        const char* envDataDir;   // BREVANE_DATA_DIR; null: unset
        std::string expected;     // in the log
    };
    std::vector<Case> cases = {
        {"unknown first scene", "Nowhere", saves, nullptr, "there is no scene \"Nowhere\""},
        {"first scene that does not load", "Broken", saves, nullptr, "the first scene \"Broken\" does not load"},
        {"data folder that cannot be made", "Open", dir / "a-file" / "saves", nullptr,
         "the data folder " + (dir / "a-file" / "saves").string() + " (from --data-dir) cannot be used"},
        {"data folder named by the environment that is a file", "Open", {}, "a-file",
         "the data folder " + (dir / "a-file").string() + " (from BREVANE_DATA_DIR) cannot be used"},
        // A folder nobody may write in, root included.
        {"read-only data folder", "Open", "/proc", nullptr, "the data folder /proc (from --data-dir) cannot be used"},
    };
    // Root is not held back by permission bits, so this case would not fail for it and is left
    // out.
    if (::geteuid() != 0)
        cases.push_back({"data folder without write permission", "Open", readOnly, nullptr,
                         "the data folder " + readOnly.string() + " (from --data-dir) cannot be used"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case adds its own scene source and render hook. The hook refers to that round's
        // framesSeen, which is gone once the round ends, so the engine is reset before the next
        // one.
        rt::Engine::Get().Reset();
        rt::Application::ResetPersistentDataPath();
        // The variable is set or cleared in every round, so neither the caller's environment nor
        // the case before can decide where the data goes.
        if (c.envDataDir)
            ::setenv("BREVANE_DATA_DIR", (dir / c.envDataDir).c_str(), 1);
        else
            ::unsetenv("BREVANE_DATA_DIR");
        app::Options o = Headless(3);
        o.scene = c.scene;
        o.dataDir = c.dataDir;
        app::GameHooks hooks;
        long framesSeen = 0;
        hooks.start = [&](const std::string& scene) {
            // The source knows "Open" and "Broken" but loads only "Open". "Nowhere" therefore
            // fails at the lookup and "Broken" at the loading, which gives the two different
            // messages.
            rt::Engine::Get().AddSceneSource({[](std::string_view name) { return name == "Open" || name == "Broken"; },
                                              [](std::string_view name, rt::Scene&) { return name == "Open"; }});
            rt::Engine::Get().AddPhaseHook(rt::Phase::Render, [&] { ++framesSeen; });
            rt::Engine::Get().Boot(scene);
        };
        std::vector<std::string> errors;
        auto previous = rt::Log::SetSink([&](rt::LogLevel level, std::string_view m) {
            // Only errors are kept, so the count further down is not disturbed by ordinary
            // messages.
            if (level == rt::LogLevel::Error) errors.emplace_back(m);
        });
        EXPECT_EQ(app::RunGame(o, hooks), 1);
        rt::Log::SetSink(previous);
        std::string logged;
        for (auto& e : errors) logged += e + "\n";
        EXPECT_NE(logged.find("Start-up failed"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.expected), std::string::npos) << logged;
        // The run must end before the first frame, not merely return 1 after some drawing.
        EXPECT_EQ(framesSeen, 0);
        // A folder that cannot be used is reported once, on one line, and nothing is left in it.
        if (c.scene == "Open") {
            // The data folder cases are the ones that use "Open"; the two scene cases are not held
            // to a single error.
            EXPECT_EQ(errors.size(), 1u) << logged;
        }
    }
    ::unsetenv("BREVANE_DATA_DIR");
    EXPECT_TRUE(fs::is_empty(readOnly));
    // With the owner's rights back, TearDown can delete the folder even if something was left in
    // it.
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST_F(RunnerTest, AFrameThatThrowsCostsThatFrameOnly) {
    const app::Options o = Headless(5);
    long framesSeen = 0;
    app::GameHooks hooks;
    hooks.start = [&](const std::string& scene) {
        StartEmptyScene(scene, [&] {
            // The count is stored before the throw, so it would stay at 2 if the run stopped
            // there. Reaching 5 shows that later frames were still drawn.
            framesSeen = rt::Time::FrameCount();
            // Not a std::exception: the engine's hook guard or, past it, the frame loop catches it.
            if (framesSeen == 2) throw 42;
        });
    };
    std::string logged;
    auto previous = rt::Log::SetSink([&](rt::LogLevel, std::string_view m) { logged += std::string(m) + "\n"; });
    EXPECT_EQ(app::RunGame(o, hooks), 0);
    rt::Log::SetSink(previous);
    EXPECT_EQ(framesSeen, 5);
    // Either message will do, since the test does not depend on which of the two guards catches
    // the exception.
    EXPECT_TRUE(logged.find("Frame 2 failed") != std::string::npos || logged.find("Frame hook failed") != std::string::npos)
        << logged;
    EXPECT_EQ(Files().count("frame-000005.png"), 1u);
}

TEST_F(RunnerTest, QuitRequestedByTheGameEndsTheRunEarlyWithTheLastFrameKept) {
    // The limit of 100 is far beyond frame 3, so only the quit request can explain a last
    // screenshot named 000003.
    const app::Options o = Headless(100);
    app::GameHooks hooks;
    hooks.start = [](const std::string& scene) {
        StartEmptyScene(scene, [] {
            if (rt::Time::FrameCount() == 3) rt::Application::RequestQuit();
        });
    };
    EXPECT_EQ(app::RunGame(o, hooks), 0);
    EXPECT_EQ(Files(), (std::set<std::string>{"frame-000003.png"}));
}

}  // namespace
