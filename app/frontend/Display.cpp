/*
 * Opens a window with a fixed-size frame texture, or a surface with a software renderer when
 * headless or when the window cannot be had, and presents and captures that frame. Drawing goes
 * into the frame; Present switches to the window, copies the frame and switches back, so ReadFrame
 * finds the frame as the current target. Screenshots are copied on the calling thread and queued
 * for one worker thread, with the queue, the errors and the stop flag guarded by m_shotMutex.
 * Close drains that queue before it releases the SDL objects.
 */
#include "app/frontend/Display.h"

#include "app/frontend/Options.h"
#include "runtime/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

// An unknown display (zero or negative size) gets the unscaled default. Otherwise the tighter side
// decides and nothing is enlarged: a default of 640 x 1136 on a 1920 x 1080 area would give min(1,
// 2.7, 0.856), so 548 x 972.
void FitToDisplay(int displayW, int displayH, int& width, int& height) {
    width = kDefaultWidth;
    height = kDefaultHeight;
    if (displayW <= 0 || displayH <= 0) return;
    const double scale = std::min({1.0, 0.9 * displayW / width, 0.9 * displayH / height});
    width = std::max(1, int(std::lround(width * scale)));
    height = std::max(1, int(std::lround(height * scale)));
}

Display::~Display() { Close(); }

// Runs from the destructor, before every Open and after a failed OpenWindow, so it must cope with
// a half-opened display and with being called twice. It leaves m_reason alone, which lets the
// fallback still report why the window failed.
void Display::Close() {
    FinishScreenshots();
    if (m_shotThread.joinable()) {
        {
            std::lock_guard lock(m_shotMutex);
            m_shotStop = true;
        }
        m_shotChanged.notify_all();
        m_shotThread.join();
        // The worker has been joined, so nothing else reads the flag now; left true, it would make
        // the next worker quit as soon as its queue ran empty.
        m_shotStop = false;
    }
    // Dependents go first: destroying a renderer also frees its textures, and the software
    // renderer draws into m_surface until it is gone.
    if (m_frame) SDL_DestroyTexture(m_frame);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_frame = nullptr;
    m_renderer = nullptr;
    m_window = nullptr;
    m_surface = nullptr;
    m_videoInit = false;
}

bool Display::Open(const DisplayConfig& config) {
    Close();
    m_fellBack = false;
    m_reason.clear();
    if (!config.headless) {
        if (OpenWindow(config)) return true;
        m_fellBack = true;
        Close();
    }
    // Here width and height get their defaults separately, whereas OpenWindow replaces both when
    // either is missing.
    int w = config.width > 0 ? config.width : kDefaultWidth;
    int h = config.height > 0 ? config.height : kDefaultHeight;
    return OpenHeadless(w, h);
}

bool Display::OpenWindow(const DisplayConfig& config) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An explicitly named driver skips the check for a display server, since it may not need one.
    const bool forced = driver && *driver;
    // Without a display server SDL would try each backend in turn and print warnings; the
    // answer is known beforehand.
    if (!forced && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        m_reason = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_reason = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // Recorded at once, so that Close gives the subsystem back after any of the failures below.
    m_videoInit = true;
    const std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (current == "dummy" || current == "offscreen") {
        m_reason = "the video driver \"" + current + "\" shows nothing";
        return false;
    }
    int w = config.width, h = config.height;
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
        FitToDisplay(usable.w, usable.h, w, h);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow("Brevane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!m_window) {
        m_reason = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m_renderer = SDL_CreateRenderer(m_window, -1, rflags);
    // Software rendering in a real window is still preferred to falling back to the off-screen
    // surface.
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!m_renderer) {
        m_reason = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    // The flags are read back because a renderer may come without the vsync that was asked for.
    SDL_GetRendererInfo(m_renderer, &info);
    m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // The screen is the window's drawable size in pixels at start-up (high-DPI displays give
    // more pixels than points).
    if (SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height) != 0 || m_width <= 0 || m_height <= 0) {
        m_width = w;
        m_height = h;
    }
    m_frame = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
    // The frame becomes the render target here, so drawing lands in it from the start.
    if (!m_frame || SDL_SetRenderTarget(m_renderer, m_frame) != 0) {
        m_reason = std::string("cannot create the frame texture: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(m_frame, SDL_ScaleModeLinear);
    rt::Log::Infof("Window {}x{} points, screen {}x{} pixels, renderer {}{}", w, h, m_width, m_height, info.name,
                   m_vsync ? ", vsync" : "");
    return true;
}

// The software renderer draws straight into m_surface, so there is no frame texture and m_window
// stays null, which is what Headless() tests. Failures are appended to m_reason after a "; ",
// keeping the window's own failure readable.
bool Display::OpenHeadless(int width, int height) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        m_reason += std::string(m_reason.empty() ? "" : "; ") + "cannot create the off-screen surface: " + SDL_GetError();
        return false;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        m_reason += std::string(m_reason.empty() ? "" : "; ") + "no software renderer: " + SDL_GetError();
        return false;
    }
    m_width = width;
    m_height = height;
    m_vsync = false;
    return true;
}

rt::Rect Display::FrameRectInWindow() const {
    if (!m_window) return rt::Rect{0, 0, float(m_width), float(m_height)};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    if (ww <= 0 || wh <= 0 || m_width <= 0 || m_height <= 0) return rt::Rect{0, 0, float(ww), float(wh)};
    // The smaller ratio keeps the whole frame visible, and the space left over is split evenly. A
    // 640 x 1136 frame in a 1280 x 1136 window gets scale 1 and starts at x = 320.
    const float scale = std::min(float(ww) / float(m_width), float(wh) / float(m_height));
    const float w = float(m_width) * scale, h = float(m_height) * scale;
    return rt::Rect{(float(ww) - w) / 2, (float(wh) - h) / 2, w, h};
}

rt::Vec2 Display::WindowSize() const {
    if (!m_window) return rt::Vec2{float(m_width), float(m_height)};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    return rt::Vec2{float(ww), float(wh)};
}

void Display::Present() {
    if (!m_window) return;
    int ow = 0, oh = 0;
    SDL_SetRenderTarget(m_renderer, nullptr);
    // This is the same letterbox as FrameRectInWindow, but in output pixels instead of window
    // points; the two differ on high-DPI displays.
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderClear(m_renderer);
    const float scale = std::min(float(ow) / float(m_width), float(oh) / float(m_height));
    const SDL_FRect dst{(float(ow) - float(m_width) * scale) / 2, (float(oh) - float(m_height) * scale) / 2,
                        float(m_width) * scale, float(m_height) * scale};
    SDL_RenderCopyF(m_renderer, m_frame, nullptr, &dst);
    SDL_RenderPresent(m_renderer);
    // Without this the next frame would be drawn straight into the window.
    SDL_SetRenderTarget(m_renderer, m_frame);
}

SDL_Surface* Display::ReadFrame() {
    if (!m_renderer) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    // Reading is limited to the viewport, so it is reset to cover the whole frame. Neither clip
    // nor viewport is restored afterwards.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderSetViewport(m_renderer, nullptr);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool Display::SaveScreenshot(const std::filesystem::path& file) {
    // SDL may still hold batched draw commands; they must reach the surface before its pixels are
    // duplicated.
    if (m_surface) SDL_RenderFlush(m_renderer);
    // The folder is checked now, so a wrong one fails at once; creating and writing the file
    // (which can wait on the disk) is the worker's.
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) {
        rt::Log::Errorf("Cannot write the screenshot {}: no folder {}", file.string(), folder.string());
        return false;
    }
    SDL_Surface* frame = m_surface ? SDL_DuplicateSurface(m_surface) : ReadFrame();
    if (!frame) {
        rt::Log::Errorf("Cannot write the screenshot {}: {}", file.string(), SDL_GetError());
        return false;
    }
    {
        std::unique_lock lock(m_shotMutex);
        // Two shots in hand at most: a run that shoots faster than they encode waits here
        // rather than holding frames without bound.
        m_shotChanged.wait(lock, [&] { return m_shots.size() < 2; });
        // From here the queue owns the surface, and the worker frees it after writing.
        m_shots.push_back(Shot{frame, file.string()});
    }
    // Started after the push, outside the lock. The worker tests the queue before it sleeps, so it
    // cannot miss this shot.
    if (!m_shotThread.joinable()) m_shotThread = std::thread([this] { WriteShots(); });
    m_shotChanged.notify_all();
    return true;
}

void Display::WriteShots() {
    std::unique_lock lock(m_shotMutex);
    for (;;) {
        m_shotChanged.wait(lock, [&] { return m_shotStop || !m_shots.empty(); });
        if (m_shots.empty()) return;  // asked to stop with nothing left
        // The shot stays in the queue while it is written. That makes it count towards the limit
        // of two, and makes an empty queue mean that the files are finished, which
        // FinishScreenshots relies on.
        const Shot shot = m_shots.front();
        lock.unlock();
        const bool ok = IMG_SavePNG(shot.frame, shot.file.c_str()) == 0;
        const std::string error = ok ? std::string() : "Cannot write the screenshot " + shot.file + ": " + IMG_GetError();
        SDL_FreeSurface(shot.frame);
        lock.lock();
        // The error is stored before the pop and under the same lock, so whoever sees the queue
        // empty also sees the failure.
        if (!ok) m_shotErrors.push_back(error);
        m_shots.pop_front();
        // The worker, a blocked SaveScreenshot and FinishScreenshots share this condition
        // variable, so all waiters are woken to test their own condition.
        m_shotChanged.notify_all();
    }
}

int Display::FinishScreenshots() {
    std::vector<std::string> errors;
    {
        std::unique_lock lock(m_shotMutex);
        m_shotChanged.wait(lock, [&] { return m_shots.empty(); });
        // Taking the list empties it, so a failure is counted once. Shots that SaveScreenshot
        // refused were never queued and are not in the count.
        errors.swap(m_shotErrors);
    }
    // Logged here, on the caller's thread, not by the worker.
    for (const std::string& e : errors) rt::Log::Error(e);
    return int(errors.size());
}

}  // namespace app
