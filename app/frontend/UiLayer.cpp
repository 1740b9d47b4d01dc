/*
 * Draws the UI canvases that belong to one camera, or to none, into the frame through the painter.
 * Collect lists the live canvases with their sorting keys, and Draw then takes one of those
 * entries and goes through its graphics in the canvas's own order. Each graphic gets its clip from
 * the scroll views above it, then its placement in frame pixels, and is painted as an image or as
 * text. The class keeps no state between calls; what the steps share is the painter's clip, which
 * is saved and restored around each graphic.
 */
#include "app/frontend/UiLayer.h"

#include "app/frontend/Fonts.h"
#include "app/frontend/Painter.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Without a camera the world position is already taken as screen pixels.
rt::Vec2 ToFrame(rt::Vec3 world, const rt::Camera* camera, int frameH) {
    const rt::Vec3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return ScreenToFrame({s.x, s.y}, frameH);
}

// The weights add up to 1, so white stays white and pure red becomes 0.299 grey; alpha is kept.
rt::Color GreyOf(rt::Color c) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

// The graphic's rectangle in frame pixels: centre, size, and the angle of its bottom edge.
struct Placed {
    rt::Vec2 centre;
    float w = 0, h = 0;
    double angle = 0;
    SDL_FRect Bounds() const { return SDL_FRect{centre.x - w / 2, centre.y - h / 2, w, h}; }
};

// The corners come as bottom left, top left, top right, bottom right. Lengths are measured along
// the edges after projection, so w and h stay the rectangle's own sides when it is rotated, and
// the middle of the diagonal is its centre at any angle.
Placed Place(const rt::RectTransform& rect, const rt::Camera* camera, int frameH) {
    rt::Vec3 c[4];
    rect.GetWorldCorners(c);
    const rt::Vec2 bl = ToFrame(c[0], camera, frameH), tl = ToFrame(c[1], camera, frameH), tr = ToFrame(c[2], camera, frameH),
                   br = ToFrame(c[3], camera, frameH);
    Placed p;
    p.centre = {(bl.x + tr.x) / 2, (bl.y + tr.y) / 2};
    p.w = rt::Vec2::Distance(bl, br);
    p.h = rt::Vec2::Distance(bl, tl);
    const double deg = std::atan2(double(br.y - bl.y), double(br.x - bl.x)) * 180.0 / 3.14159265358979323846;
    // Rounding noise becomes exactly 0, because DrawGraphic compares the angle with 0 to allow
    // nine-slicing.
    p.angle = std::abs(deg) < 1e-3 ? 0.0 : deg;
    return p;
}

}  // namespace

void UiLayer::Collect(const rt::Camera* camera, std::vector<Entry>& out) {
    for (rt::Canvas* canvas : rt::Canvas::All()) {
        if (!canvas->IsActiveAndEnabled() || canvas->IsDestroying()) continue;
        // A null camera selects the canvases that have no event camera.
        if (canvas->EventCamera() != camera) continue;
        out.push_back(Entry{canvas, canvas->SortingLayerValue(), canvas->SortingOrder(), canvas->PlaneDistance()});
    }
}

void UiLayer::Draw(const Entry& entry, const rt::Camera* camera, Painter& painter, Fonts& fonts) {
    // The entry carries an untyped pointer that Collect filled from an rt::Canvas*, so the canvas
    // must still exist when its entry is drawn.
    auto* canvas = static_cast<rt::Canvas*>(const_cast<void*>(entry.canvas));
    for (rt::Graphic* g : canvas->Graphics()) {
        // Saved for each graphic, even one that is then skipped, so its scroll views do not clip
        // the next one.
        painter.SaveClip();
        if (ClipFor(*g, *canvas, camera, painter)) DrawGraphic(*g, camera, painter, fonts);
        painter.RestoreClip();
    }
}

bool UiLayer::ClipFor(const rt::Graphic& g, const rt::Canvas& canvas, const rt::Camera* camera, Painter& painter) {
    // From the graphic's own object up, as the raycaster asks its filters: what cannot be hit
    // outside a viewport is not seen there either.
    const rt::SceneObject* stop = canvas.Owner();
    for (const rt::SceneObject* o = g.Owner(); o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            const auto* view = dynamic_cast<const rt::ScrollView*>(c.get());
            if (!view || !view->Enabled() || view->IsDestroying()) continue;
            const rt::Rect r = view->ClipRect();
            const rt::Vec2 a = ToFrame({r.x, r.y, 0}, camera, painter.Height());
            const rt::Vec2 b = ToFrame({r.xMax(), r.yMax(), 0}, camera, painter.Height());
            // Edges are rounded, not the width: 10.4 to 20.6 gives 10 to 21, 11 pixels wide.
            const int x0 = int(std::lround(std::min(a.x, b.x))), x1 = int(std::lround(std::max(a.x, b.x)));
            const int y0 = int(std::lround(std::min(a.y, b.y))), y1 = int(std::lround(std::max(a.y, b.y)));
            painter.PushClip(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
        }
        // Tested after the components, so a scroll view on the canvas's own object clips too.
        if (o == stop) break;
    }
    return !painter.ClipEmpty();
}

void UiLayer::DrawGraphic(rt::Graphic& g, const rt::Camera* camera, Painter& painter, Fonts& fonts) {
    const rt::RectTransform* rect = g.Rect();
    if (!rect) return;
    const Placed p = Place(*rect, camera, painter.Height());
    if (p.w <= 0 || p.h <= 0) return;
    const std::shared_ptr<rt::Material> material = g.MaterialForRendering();
    const bool grey = material && material->IsKeywordEnabled(kGreyKeyword);
    rt::Color color = g.GetColor();
    if (material) color = Multiply(color, material->GetColor());
    const float localW = rect->LocalRect().width;
    // Frame pixels per canvas unit, from the width: a rectangle 300 units wide that covers 600
    // pixels gives 2, so text of size 28 is drawn at 56.
    const float pixelsPerUnit = localW > 0 ? p.w / localW : 1.f;

    if (auto* image = dynamic_cast<rt::Image*>(&g)) {
        const std::shared_ptr<rt::Sprite>& sprite = image->ActiveSprite();
        if (!sprite) {
            painter.FillRect(p.Bounds(), grey ? GreyOf(color) : color);
            return;
        }
        const rt::Borders& b = sprite->Border();
        const bool hasBorder = b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0;
        if (image->Type() == rt::ImageType::Sliced && hasBorder && p.angle == 0) {
            painter.DrawSliced(*sprite, p.Bounds(), pixelsPerUnit, color, grey);
            return;
        }
        Placed q = p;
        const rt::Vec2 px = sprite->PixelSize();
        if (image->PreserveAspect() && px.x > 0 && px.y > 0) {
            // The smaller ratio fits both sides: a 100x50 sprite in a 200x200 rectangle gets k = 2
            // and is drawn 200x100 around the same centre.
            const float k = std::min(p.w / px.x, p.h / px.y);
            q.w = px.x * k;
            q.h = px.y * k;
        }
        Quad quad;
        quad.rect = q.Bounds();
        quad.angle = q.angle;
        // A modifier that swapped the corners of a side mirrors the picture along that axis.
        const rt::UIQuad mesh = g.QuadForRendering();
        quad.flipX = mesh.v[0].position.x > mesh.v[3].position.x;
        quad.flipY = mesh.v[0].position.y > mesh.v[1].position.y;
        painter.DrawSprite(*sprite, quad, color, grey);
        return;
    }
    if (auto* text = dynamic_cast<rt::Text*>(&g)) {
        const rt::Vec2 a = rt::AnchorFraction(text->Alignment());
        TextLayout layout;
        const SDL_FRect b = p.Bounds();
        layout.rect = rt::Rect{b.x, b.y, b.w, b.h};
        // The anchor's vertical fraction counts from the bottom; the frame's y runs down.
        layout.anchor = {a.x, 1.f - a.y};
        layout.lineSpacing = text->LineSpacing();
        // At least 1, since a strongly shrunken canvas would round the size to 0.
        const int size = std::max(1, int(std::lround(float(text->FontSize()) * pixelsPerUnit)));
        fonts.Draw(painter, text->GetText(), size, layout, grey ? GreyOf(color) : color);
    }
}

}  // namespace app
