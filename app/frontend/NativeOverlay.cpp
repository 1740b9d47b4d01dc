/*
 * Paints the current adverts and dialogs over whatever the frame already holds. Each Draw fetches
 * both lists afresh from the native layer and only displays them; clicks and countdowns are not
 * handled here. Adverts come first, then a dimming sheet and the dialogs, so an open dialog also
 * covers a full-screen advert. Rectangles arrive with a bottom-left origin and are flipped before
 * use, while margins and text sizes are design pixels multiplied by one scale.
 */
#include "app/frontend/NativeOverlay.h"

#include "app/frontend/Fonts.h"
#include "app/frontend/Painter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace app {
namespace {

// Screen rectangles (origin bottom left) to frame rectangles (origin top left).
SDL_FRect ToFrame(const rt::Rect& r, int frameHeight) { return {r.x, float(frameHeight) - r.y - r.height, r.width, r.height}; }
rt::Rect ToLayout(const SDL_FRect& r) { return {r.x, r.y, r.w, r.h}; }

// Rounds the scaled size to whole pixels and keeps it at 1 or more: 26 design pixels at scale
// 1.125 are 29.25, drawn at 29.
void Text(Painter& p, Fonts& f, std::string_view text, const SDL_FRect& box, float size, rt::Color color, rt::Vec2 anchor = {0.5f, 0.5f}) {
    f.Draw(p, text, std::max(1, int(std::lround(size))), TextLayout{ToLayout(box), anchor, 1.15f}, color);
}

// The bars lie inside the rectangle and overlap at the corners, so a translucent colour would show
// darker there; the callers pass opaque ones.
void Frame(Painter& p, const SDL_FRect& r, float width, rt::Color color) {
    p.FillRect({r.x, r.y, r.w, width}, color);
    p.FillRect({r.x, r.y + r.h - width, r.w, width}, color);
    p.FillRect({r.x, r.y, width, r.h}, color);
    p.FillRect({r.x + r.w - width, r.y, width, r.h}, color);
}

const char* KindName(native::AdKind kind) {
    switch (kind) {
        case native::AdKind::Banner: return "Banner advert";
        case native::AdKind::Box: return "Advert";
        case native::AdKind::Interstitial: return "Interstitial advert";
        case native::AdKind::Rewarded: return "Rewarded video";
    }
    // Reached only by a value outside the listed kinds. Without a default case, compilers can warn
    // when a new kind is not handled above.
    return "Advert";
}

}  // namespace

void NativeOverlay::Draw(Painter& p, Fonts& f) {
    const int H = p.Height();
    // A frame 1280 wide gives 2, so a border of 2 design pixels takes 4. Frames narrower than 640
    // stay at 1, which keeps text from shrinking further.
    const float unit = std::max(1.f, float(p.Width()) / 640.f);  // design pixels on this frame
    native::VisibleAds(m_ads);
    for (const native::AdView& ad : m_ads) {
        const SDL_FRect r = ToFrame(ad.rect, H);
        if (!ad.fullScreen) {
            p.FillRect(r, {0.13f, 0.16f, 0.22f, 1});
            Frame(p, r, 2 * unit, {0.98f, 0.76f, 0.2f, 1});
            p.FillRect({r.x + 8 * unit, r.y + 8 * unit, 40 * unit, 24 * unit}, {0.98f, 0.76f, 0.2f, 1});
            Text(p, f, "AD", {r.x + 8 * unit, r.y + 8 * unit, 40 * unit, 24 * unit}, 16 * unit, {0.1f, 0.1f, 0.1f, 1});
            Text(p, f, KindName(ad.kind), r, 26 * unit, {1, 1, 1, 1});
            // The name is centred on the whole advert; the id goes into the lowest 38 percent so
            // that it sits beneath it.
            Text(p, f, ad.id, {r.x, r.y + r.h * 0.62f, r.w, r.h * 0.38f}, 16 * unit, {0.7f, 0.75f, 0.85f, 1});
            continue;
        }
        // Full screen: the game is paused underneath; a countdown, then the close button.
        p.FillRect(r, {0.06f, 0.07f, 0.1f, 1});
        const bool rewarded = ad.kind == native::AdKind::Rewarded;
        const rt::Color accent = rewarded ? rt::Color{0.35f, 0.8f, 0.45f, 1} : rt::Color{0.98f, 0.76f, 0.2f, 1};
        // On a 640 by 1000 advert at scale 1 the panel is 520 wide and runs from y 300 to 600. Its
        // height is then split 40/20/40 between name, id and countdown.
        const SDL_FRect panel{r.x + 60 * unit, r.y + r.h * 0.3f, r.w - 120 * unit, r.h * 0.3f};
        p.FillRect(panel, {0.15f, 0.17f, 0.24f, 1});
        Frame(p, panel, 3 * unit, accent);
        Text(p, f, KindName(ad.kind), {panel.x, panel.y, panel.w, panel.h * 0.4f}, 40 * unit, {1, 1, 1, 1});
        Text(p, f, ad.id, {panel.x, panel.y + panel.h * 0.4f, panel.w, panel.h * 0.2f}, 20 * unit, {0.7f, 0.75f, 0.85f, 1});
        // Rounded up, so 0.2 seconds left still reads 1 and the tick appears only once the time
        // has run out.
        const std::string count = ad.secondsLeft > 0 ? std::to_string(int(std::ceil(ad.secondsLeft))) : "✓";
        Text(p, f, count, {panel.x, panel.y + panel.h * 0.6f, panel.w, panel.h * 0.4f}, 64 * unit, accent);
        if (rewarded) {
            const std::string hint = ad.secondsLeft > 0 ? "Watch to the end for your reward" : "Reward granted: close to go on";
            Text(p, f, hint, {r.x, panel.y + panel.h + 20 * unit, r.w, 60 * unit}, 24 * unit, {0.85f, 0.88f, 0.95f, 1});
        }
        // Drawn during the countdown as well, but greyed until the time is up.
        const SDL_FRect close = ToFrame(ad.closeButton, H);
        p.FillRect(close, ad.secondsLeft > 0 ? rt::Color{0.3f, 0.32f, 0.38f, 1} : rt::Color{0.85f, 0.87f, 0.92f, 1});
        Text(p, f, "×", close, close.h * 0.8f, ad.secondsLeft > 0 ? rt::Color{0.6f, 0.62f, 0.68f, 1} : rt::Color{0.1f, 0.1f, 0.1f, 1});
    }

    native::OpenDialogs(m_dialogs);
    if (m_dialogs.empty()) return;
    // Laid down once, before the loop, so several open dialogs don't darken the frame further;
    // later ones are drawn over earlier ones.
    p.FillRect({0, 0, float(p.Width()), float(H)}, {0, 0, 0, 0.45f});
    for (const native::DialogView& d : m_dialogs) {
        const SDL_FRect box = ToFrame(d.box, H);
        p.FillRect({box.x + 4 * unit, box.y + 6 * unit, box.w, box.h}, {0, 0, 0, 0.35f});
        p.FillRect(box, {0.97f, 0.97f, 0.98f, 1});
        // The message ends above the first button, whose top stands for the whole row; without
        // buttons it may run to the bottom of the box.
        const float buttonsTop = d.buttonRects.empty() ? box.y + box.h : ToFrame(d.buttonRects[0], H).y;
        float top = box.y + 18 * unit;
        if (!d.title.empty()) {
            Text(p, f, d.title, {box.x + 20 * unit, top, box.w - 40 * unit, 44 * unit}, 30 * unit, {0.1f, 0.1f, 0.12f, 1});
            top += 50 * unit;
        }
        // With scale 1, a titled box at y 100 and buttons at 300, the text starts at 100 + 18 + 50
        // = 168 and gets 300 - 168 - 10 = 122 pixels of height.
        Text(p, f, d.message, {box.x + 20 * unit, top, box.w - 40 * unit, buttonsTop - top - 10 * unit}, 28 * unit,
             {0.2f, 0.2f, 0.24f, 1});
        // Labels and rectangles are paired by index, so there must be a rectangle for each label.
        for (std::size_t i = 0; i < d.buttons.size(); ++i) {
            const SDL_FRect b = ToFrame(d.buttonRects[i], H);
            // The first of several buttons is highlighted; a lone button has nothing to stand out
            // from and stays grey.
            const bool primary = i == 0 && d.buttons.size() > 1;
            p.FillRect(b, primary ? rt::Color{0.2f, 0.45f, 0.85f, 1} : rt::Color{0.86f, 0.87f, 0.9f, 1});
            Text(p, f, d.buttons[i], b, 26 * unit, primary ? rt::Color{1, 1, 1, 1} : rt::Color{0.15f, 0.15f, 0.2f, 1});
        }
    }
}

}  // namespace app
