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

namespace {

namespace fs = std::filesystem;

// What a game's start does, on an empty scene, with a look at every drawn frame.
void StartEmptyScene(const std::string& scene, std::function<void()> onRender) {
    rt::Engine::Get().AddSceneSource({[](std::string_view) { return true; }, [](std::string_view, rt::Scene&) { return true; }});
    rt::Engine::Get().AddPhaseHook(rt::Phase::Render, std::move(onRender));
    rt::Engine::Get().Boot(scene);
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::RunState::Get().Reset();
        dir = fs::temp_directory_path() / ("brevane-runner-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        rt::Application::ResetPersistentDataPath();
        rt::RunState::Get().Reset();
    }
    std::set<std::string> Files() const {
        std::set<std::string> out;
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
        return o;
    }
    fs::path dir;
};

TEST_F(RunnerTest, HeadlessRunStartsTheSceneStepsFramesAndKeepsScreenshots) {
    app::Options o = Headless(5);
    o.screenshotEvery = 2;
    o.width = 64;
    o.height = 96;
    o.language = "Korean";
    o.channel = "test-store";
    o.dataDir = dir / "saves";
    std::string started;
    long framesSeen = 0;
    int screenW = 0, screenH = 0;
    app::GameHooks hooks;
    hooks.start = [&](const std::string& scene) {
        started = scene;
        screenW = rt::Device::ScreenWidth();
        screenH = rt::Device::ScreenHeight();
        StartEmptyScene(scene, [&] { framesSeen = rt::Time::FrameCount(); });
    };
    EXPECT_EQ(app::RunGame(o, hooks), 0);
    EXPECT_EQ(started, "Open");
    EXPECT_EQ(framesSeen, 5);
    EXPECT_EQ(screenW, 64);
    EXPECT_EQ(screenH, 96);
    EXPECT_EQ(rt::Device::Language(), "Korean");
    EXPECT_EQ(rt::Device::Channel(), "test-store");
    EXPECT_EQ(rt::Application::PersistentDataPath(), dir / "saves");
    EXPECT_TRUE(fs::is_directory(dir / "saves"));
    fs::remove_all(dir / "saves");
    // Every second frame, and the last one.
    EXPECT_EQ(Files(), (std::set<std::string>{"frame-000002.png", "frame-000004.png", "frame-000005.png"}));
}

TEST_F(RunnerTest, FailedStartUpEndsWithExitCodeOneAndDrawsNothing) {
    const app::Options o = Headless(3);
    app::GameHooks hooks;
    hooks.start = [](const std::string&) { throw std::runtime_error("no content"); };
    std::string logged;
    auto previous = rt::Log::SetSink([&](rt::LogLevel, std::string_view m) { logged += std::string(m) + "\n"; });
    EXPECT_EQ(app::RunGame(o, hooks), 1);
    rt::Log::SetSink(previous);
    EXPECT_NE(logged.find("no content"), std::string::npos) << logged;
    EXPECT_FALSE(fs::exists(dir));  // not even an empty screenshot folder
}

TEST_F(RunnerTest, StartUpThatLeavesNothingToPlayEndsWithExitCodeOne) {
    // Each case: a first scene that does not exist, and a data folder that cannot be made.
    fs::create_directories(dir);
    { std::ofstream(dir / "a-file") << "x"; }
    struct Case {
        const char* what;
        std::string scene;
        fs::path dataDir;
    };
    const Case cases[] = {
        {"unknown first scene", "Nowhere", {}},
        {"unusable data folder", "Open", dir / "a-file" / "saves"},
    };
    for (const Case& c : cases) {
        rt::Engine::Get().Reset();
        rt::Application::ResetPersistentDataPath();
        app::Options o = Headless(3);
        o.scene = c.scene;
        o.dataDir = c.dataDir;
        app::GameHooks hooks;
        long framesSeen = 0;
        hooks.start = [&](const std::string& scene) {
            rt::Engine::Get().AddSceneSource(
                {[](std::string_view name) { return name == "Open"; }, [](std::string_view, rt::Scene&) { return true; }});
            rt::Engine::Get().AddPhaseHook(rt::Phase::Render, [&] { ++framesSeen; });
            rt::Engine::Get().Boot(scene);
        };
        std::string logged;
        auto previous = rt::Log::SetSink([&](rt::LogLevel, std::string_view m) { logged += std::string(m) + "\n"; });
        EXPECT_EQ(app::RunGame(o, hooks), 1) << c.what;
        rt::Log::SetSink(previous);
        EXPECT_NE(logged.find("Start-up failed"), std::string::npos) << c.what << ": " << logged;
        EXPECT_EQ(framesSeen, 0) << c.what;
    }
}

TEST_F(RunnerTest, AFrameThatThrowsCostsThatFrameOnly) {
    const app::Options o = Headless(5);
    long framesSeen = 0;
    app::GameHooks hooks;
    hooks.start = [&](const std::string& scene) {
        StartEmptyScene(scene, [&] {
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
    EXPECT_TRUE(logged.find("Frame 2 failed") != std::string::npos || logged.find("Frame hook failed") != std::string::npos)
        << logged;
    EXPECT_EQ(Files().count("frame-000005.png"), 1u);
}

TEST_F(RunnerTest, QuitRequestedByTheGameEndsTheRunEarlyWithTheLastFrameKept) {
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
