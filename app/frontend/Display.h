#pragma once
// Where frames are drawn: a desktop window, or an off-screen surface when running headless.
//
// Either way the game draws into a frame of a fixed size in pixels (the screen size the device
// reports, chosen once at start-up). In a window that frame is a render target that Present()
// scales into the window, letterboxed, so resizing the window never changes what the game
// sees; headless, the frame is an SDL_Surface drawn by SDL's software renderer.

#include "runtime/core/Math.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace app {

struct DisplayConfig {
    bool headless = false;
    int width = 0, height = 0;  // 0: the default size fitted to the display
    bool fullscreen = false;
    bool vsync = true;
};

class Display {
public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Opens the window, or the off-screen surface when asked to or when no display can be
    // opened (then FellBack() is true and Reason() says why). False only when not even the
    // off-screen surface could be made.
    bool Open(const DisplayConfig& config);

    bool Headless() const { return m_window == nullptr; }
    bool FellBack() const { return m_fellBack; }
    const std::string& Reason() const { return m_reason; }
    bool VsyncActive() const { return m_vsync; }
    SDL_Window* Window() const { return m_window; }
    SDL_Renderer* Renderer() const { return m_renderer; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Shows the finished frame (window only; headless it does nothing).
    void Present();
    // Writes the current frame as a PNG. The frame is copied at once and the folder checked (false,
    // and an error line, when it is not there); creating, encoding and writing the file happen on
    // a worker thread, so a shot costs its frame little. FinishScreenshots waits for every shot asked for so far and returns
    // how many of them failed since the last call (each logged with its file).
    bool SaveScreenshot(const std::filesystem::path& file);
    int FinishScreenshots();
    // The current frame as a new RGBA32 surface (caller frees it); null on failure.
    SDL_Surface* ReadFrame();

    // The rectangle of the window, in window coordinates (points), that shows the frame; the
    // event translation maps pointer positions through it.
    rt::Rect FrameRectInWindow() const;
    // The window's size in window coordinates (headless: the frame's size).
    rt::Vec2 WindowSize() const;

private:
    struct Shot {
        SDL_Surface* frame;
        std::string file;
    };
    void WriteShots();
    bool OpenWindow(const DisplayConfig& config);
    bool OpenHeadless(int width, int height);
    void Close();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_frame = nullptr;    // window: the fixed-size render target
    SDL_Surface* m_surface = nullptr;  // headless: the frame itself
    bool m_videoInit = false;
    bool m_fellBack = false;
    bool m_vsync = false;
    std::string m_reason;
    int m_width = 0, m_height = 0;

    // The screenshot worker: started at the first shot, ended by Close().
    std::thread m_shotThread;
    std::mutex m_shotMutex;
    std::condition_variable m_shotChanged;
    std::deque<Shot> m_shots;  // waiting or being written
    std::vector<std::string> m_shotErrors;
    bool m_shotStop = false;
};

// The default window size: kDefaultWidth x kDefaultHeight scaled down (keeping the aspect) to
// fit within 90% of the usable display area.
void FitToDisplay(int displayW, int displayH, int& width, int& height);

}  // namespace app
