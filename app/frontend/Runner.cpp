#include "app/frontend/Runner.h"

#include "app/frontend/Audio.h"
#include "app/frontend/Display.h"
#include "app/frontend/Events.h"
#include "app/frontend/Fonts.h"
#include "app/frontend/FrameDrawer.h"
#include "app/frontend/FramePacer.h"
#include "app/frontend/LoadingFrame.h"
#include "app/frontend/NativeOverlay.h"
#include "app/frontend/Painter.h"
#include "app/frontend/Signals.h"
#include "app/frontend/UiLayer.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/platform/Url.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <system_error>

namespace app {
namespace {

constexpr double kFrameCap = 1.0 / 60.0;
// A frame longer than this (a breakpoint, a dragged window) is counted as this long, so the
// game does not jump.
constexpr float kMaxFrameTime = 0.1f;

void ApplyDeviceFacts(const Options& o) {
    if (!o.contentDir.empty()) rt::Resources::SetContentRoot(o.contentDir);
    if (!o.dataDir.empty()) rt::Application::SetPersistentDataPath(o.dataDir);
    rt::Device::SetPlatform("LinuxPlayer");
    rt::Device::SetLanguage(o.language.empty() ? LanguageFromEnvironment() : o.language);
    if (!o.channel.empty()) rt::Device::SetChannel(o.channel);
    // A desktop drives the pointer with its mouse, even with a touch screen (whose taps SDL
    // also reports as mouse clicks); --touch makes it act as a phone.
    rt::Input::SetTouchSupported(o.touch);
}

struct ShotPlan {
    std::filesystem::path dir;  // empty: no screenshots
    int every = 0;
};

// Proves the data folder usable as a save will use it: made when missing, and a file can be
// created and removed in it. Empty when it is; else why not.
std::string DataFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_directory(folder, ec)) return "not a folder";
    const std::filesystem::path probe = folder / (".brevane-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::string("a file cannot be created in it: ") + std::strerror(errno);
    ::close(fd);
    if (::unlink(probe.c_str()) != 0) return std::string("a file cannot be removed from it: ") + std::strerror(errno);
    return {};
}

// The data folder is otherwise first used at the first save, long after a wrong setting could
// still be put right: a folder that cannot be used stops the run before anything is played.
bool CheckDataFolder() {
    const rt::Application::DataPathChoice choice = rt::Application::ChoosePersistentDataPath();
    if (choice.path.empty()) {
        rt::Log::Error("Start-up failed: no data folder (set --data-dir, BREVANE_DATA_DIR, XDG_DATA_HOME or HOME)");
        return false;
    }
    if (const std::string problem = DataFolderProblem(choice.path); !problem.empty()) {
        rt::Log::Errorf("Start-up failed: the data folder {} (from {}) cannot be used: {}", choice.path.string(), choice.source,
                        problem);
        return false;
    }
    return true;
}

ShotPlan PlanScreenshots(const Options& o, bool headless) {
    ShotPlan plan;
    plan.every = o.screenshotEvery;
    plan.dir = o.screenshotDir;
    if (plan.dir.empty() && (headless || plan.every > 0)) plan.dir = DefaultScreenshotDir();
    if (headless && plan.every == 0 && o.screenshotDir.empty()) plan.every = kDefaultShotEvery;
    if (plan.dir.empty()) return plan;
    std::error_code ec;
    std::filesystem::create_directories(plan.dir, ec);
    if (ec) {
        rt::Log::Errorf("Cannot create the screenshot folder {}: {}; no screenshots", plan.dir.string(), ec.message());
        plan.dir.clear();
    }
    return plan;
}

// The whole screen, or what --safe-area leaves of it (origin bottom left).
rt::Rect SafeAreaOf(const Options& o, int width, int height) {
    if (!o.hasSafeArea) return rt::Rect{0, 0, float(width), float(height)};
    const float w = std::max(0.f, float(width - o.safeLeft - o.safeRight));
    const float h = std::max(0.f, float(height - o.safeTop - o.safeBottom));
    return rt::Rect{float(std::min(o.safeLeft, width)), float(std::min(o.safeBottom, height)), w, h};
}

}  // namespace

std::filesystem::path DefaultScreenshotDir() {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // One folder per run, so a run's pictures never mix with an earlier run's and nothing is
    // deleted to keep them apart.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char run[64];
    std::strftime(run, sizeof run, "run-%Y%m%d-%H%M%S", &local);
    return tmp / "brevane-screenshots" / (std::string(run) + "-" + std::to_string(::getpid()));
}

std::string ScreenshotName(long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06ld.png", frame);
    return name;
}

int RunGame(const Options& o, const GameHooks& hooks) {
    ApplyDeviceFacts(o);
    if (!CheckDataFolder()) return 1;
    // Ctrl-C and SIGTERM are ours (SignalGuard), not SDL's: SDL's handlers only queue a quit
    // event, which a frame that never returns never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SignalGuard signals;
    if (SDL_Init(SDL_INIT_EVENTS) != 0) rt::Log::Warningf("SDL events: {}", SDL_GetError());

    int exitCode = 0;
    {
        Display display;
        DisplayConfig dc;
        dc.headless = o.headless;
        dc.width = o.width;
        dc.height = o.height;
        dc.fullscreen = o.fullscreen;
        if (!display.Open(dc)) {
            rt::Log::Errorf("Cannot draw anywhere: {}", display.Reason());
            SDL_Quit();
            return 1;
        }
        if (display.FellBack()) rt::Log::Infof("Running headless: {}", display.Reason());
        // A player at a window gets the browser; a headless run only logs the addresses.
        rt::platform::SetURLLaunching(!display.Headless());
        // The screen adaptation is computed once at start-up, so the size is set once, here.
        rt::Device::SetScreenSize(display.Width(), display.Height());
        rt::Device::SetSafeArea(SafeAreaOf(o, display.Width(), display.Height()));
        // Nobody is there to close a full-screen advert of a headless run: it closes by itself.
        native::AdOutcome outcome = native::AdOutcome::Rewarded;
        if (!o.adOutcome.empty()) native::ParseAdOutcome(o.adOutcome, outcome);
        native::Configure(native::Settings{outcome, display.Headless()});

        OpenAudioBackend(ChooseAudioBackend(o.mute));

        Painter painter(display.Renderer());
        painter.SetFrameSize(display.Width(), display.Height());
        Fonts fonts;
        FrameDrawer drawer(painter, fonts);
        UiLayer ui;
        drawer.SetCanvasLayer(&ui);

        rt::Engine& engine = rt::Engine::Get();
        NativeOverlay overlay;
        auto draw = [&] {
            drawer.Draw();
            overlay.Draw(painter, fonts);
        };
        const int renderHook = engine.AddPhaseHook(rt::Phase::Render, draw);

        bool started = true;
        const std::string firstScene = o.scene.empty() ? std::string("Open") : o.scene;
        // Start-up is synchronous: until the first scene's frame, the window shows this one.
        if (!display.Headless()) {
            DrawLoadingFrame(painter, fonts, display.Width(), display.Height(), LoadingColour(firstScene));
            display.Present();
        }
        try {
            // The game's hooks set up the runtime it runs on (types, input, sorting layers).
            SignalGuard::BeginWork();
            if (hooks.registerTypes) hooks.registerTypes();
            if (hooks.start) hooks.start(firstScene);
            // A first scene that is not there leaves nothing to play: that is a failed start,
            // not an empty screen that exits with success.
            if (hooks.start && !engine.SceneExists(firstScene))
                throw std::runtime_error("there is no scene \"" + firstScene + "\"");
        } catch (const std::exception& ex) {
            rt::Log::Errorf("Start-up failed: {} (content folder: {})", ex.what(), rt::Resources::ContentRoot().string());
            started = false;
            exitCode = 1;
        } catch (...) {
            rt::Log::Errorf("Start-up failed (content folder: {})", rt::Resources::ContentRoot().string());
            started = false;
            exitCode = 1;
        }
        SignalGuard::EndWork();

        const bool headless = display.Headless();
        const long frames = o.frames > 0 ? o.frames : headless ? kDefaultHeadlessFrames : 0;
        // A failed start draws nothing, so it leaves no empty screenshot folder behind either.
        const ShotPlan shots = started ? PlanScreenshots(o, headless) : ShotPlan{};
        EventPump events;
        events.SetTouchEmulation(o.touch);
        long shotCount = 0, drawn = 0, lastShot = 0;
        auto shoot = [&](long frame) {
            lastShot = frame;
            if (display.SaveScreenshot(shots.dir / ScreenshotName(frame))) ++shotCount;
        };

        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        FramePacer pacer;
        for (long frame = 1; started && !rt::Application::QuitRequested() && (frames == 0 || frame <= frames);) {
            events.SetFrameGeometry(display.WindowSize(), display.FrameRectInWindow(), rt::Vec2{float(display.Width()), float(display.Height())});
            events.Pump();
            if (SignalGuard::QuitAsked() != 0) {
                // Asked as closing the window asks: the game hears it the same way.
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                events.HandleEvent(quit);
            }
            if (rt::Application::QuitRequested()) break;
            if (events.Paused()) {
                // Minimised: the game is paused and the frame loop sleeps until something happens.
                SDL_WaitEventTimeout(nullptr, 100);
                last = SDL_GetPerformanceCounter();
                pacer.Restart();
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            // Headless runs step a fixed 1/60 s so their screenshots are reproducible.
            const float dt = headless ? float(kFrameCap) : std::min(kMaxFrameTime, float(double(now - last) / double(freq)));
            last = now;
            // The engine guards each component; whatever still escapes the frame costs that
            // frame, not the run.
            // A frame of the phone-side stand-ins first; a full-screen advert gives the game none
            // (it still shows, over the last picture of the game).
            SignalGuard::BeginWork();
            try {
                if (!native::RunFrame(dt)) draw();
            } catch (const std::exception& ex) {
                rt::Log::Errorf("Frame {} failed: {}", frame, ex.what());
            } catch (...) {
                rt::Log::Errorf("Frame {} failed", frame);
            }
            display.Present();
            SignalGuard::EndWork();
            drawn = frame;
            if (!shots.dir.empty() && shots.every > 0 && frame % shots.every == 0) shoot(frame);
            if (!headless) {
                // Vsync alone would run as fast as the display refreshes (144 frames a second on
                // some): the pacer keeps 60 either way.
                const double wait = pacer.SleepFor(double(SDL_GetPerformanceCounter()) / double(freq));
                if (wait > 0) SDL_Delay(Uint32(wait * 1000.0));
            }
            ++frame;
        }
        // The last frame is always kept, however the run ended.
        if (!shots.dir.empty() && drawn > 0 && lastShot != drawn) shoot(drawn);
        shotCount -= display.FinishScreenshots();
        if (!shots.dir.empty() && shotCount > 0) std::printf("Screenshots: %s\n", shots.dir.string().c_str());
        std::fflush(stdout);

        // However the run ended, the game hears that it quits, so what it has not saved yet is
        // written (a closed window has told it already).
        if (started && !rt::Application::QuitRequested()) rt::Application::NotifyQuit();

        // Scenes go before the drawer and the renderer that show them.
        engine.RemovePhaseHook(renderHook);
        engine.Reset();
        CloseAudioBackend();
    }
    SDL_Quit();
    return exitCode;
}

}  // namespace app
