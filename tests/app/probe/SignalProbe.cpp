// app_signal_probe steady|hang FOLDER
// A headless run of an empty scene without end, screenshots into FOLDER. It prints "ready" once
// two frames have been drawn and the third is in progress; "hang" never returns from that one. A quit heard by
// the game prints "quit heard".

#include "app/frontend/Runner.h"
#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const bool hang = std::string(argv[1]) == "hang";
    app::Options o;
    o.headless = true;
    o.frames = 1000000000;
    o.screenshotDir = std::string(argv[2]) + "/shots";
    o.dataDir = std::string(argv[2]) + "/data";
    app::GameHooks hooks;
    hooks.start = [hang](const std::string& scene) {
        rt::Application::OnQuit([] {
            std::puts("quit heard");
            std::fflush(stdout);
        });
        rt::Engine::Get().AddSceneSource({[](std::string_view) { return true; }, [](std::string_view, rt::Scene&) { return true; }});
        rt::Engine::Get().AddPhaseHook(rt::Phase::Render, [hang] {
            const long frame = rt::Time::FrameCount();
            if (frame == 3) {
                std::puts("ready");  // hang: the frame that never returns has begun
                std::fflush(stdout);
                if (hang)
                    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
            }
            // Steady frames at about the pace of a window, so the test's signal meets a run.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        rt::Engine::Get().Boot(scene);
    };
    return app::RunGame(o, hooks);
}
