/*
 * Paints the enabled cameras one after another, then the overlay canvases, into the painter's
 * frame. Draw hands each camera to DrawCamera, which merges sprites and canvases into one sorted
 * list, paints it and passes the result to the image effects. Place works out a sprite's quad both
 * for drawing it and for deciding whether the background fill can be skipped. The item, entry and
 * effect lists are members refilled for each use, so nothing may rely on their contents
 * afterwards. The painter's clip is shared too, and is set again after every canvas.
 */
#include "app/frontend/FrameDrawer.h"

#include "app/frontend/Fonts.h"
#include "app/frontend/Painter.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Uploaded textures of sprites that are gone are freed this often (frames).
constexpr long kSweepEvery = 300;

bool IsGrey(const std::shared_ptr<rt::Material>& m) { return m && m->IsKeywordEnabled(kGreyKeyword); }

}  // namespace

// Flips y and rounds outwards, so partly covered pixels are included. With a frame height of 100,
// a rectangle from y 10.5 to 30.5 gives floor(69.5) = 69 and ceil(89.5) = 90, a height of 21. An
// inverted rectangle ends with size 0, which DrawCamera treats as nothing to draw.
SDL_Rect ScreenRectToFrame(const rt::Rect& r, int frameHeight) {
    const int x0 = int(std::floor(r.x)), x1 = int(std::ceil(r.xMax()));
    const int y0 = int(std::floor(float(frameHeight) - r.yMax())), y1 = int(std::ceil(float(frameHeight) - r.y));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

FrameDrawer::FrameDrawer(Painter& painter, Fonts& fonts) : m_painter(painter), m_fonts(fonts) {}

// The texture belongs to the painter's SDL renderer, and destroying a renderer frees its textures,
// so this object has to go first.
FrameDrawer::~FrameDrawer() {
    if (m_effectTexture) SDL_DestroyTexture(m_effectTexture);
}

void FrameDrawer::Draw() {
    m_spritesDrawn = 0;
    m_painter.ResetClip(nullptr);
    const std::vector<rt::Camera*> cameras = rt::Camera::AllEnabled();
    // Clearing a full frame costs as much as a few dozen sprites; skip it when a camera covers it.
    const SDL_Rect whole{0, 0, m_painter.Width(), m_painter.Height()};
    // One camera alone must cover the frame: two half-width viewports still cause a clear.
    // Intersecting first lets a viewport larger than the frame count as covering it.
    const bool covered = std::any_of(cameras.begin(), cameras.end(), [&](const rt::Camera* c) {
        const SDL_Rect v = ScreenRectToFrame(c->PixelRect(), m_painter.Height());
        SDL_Rect both{};
        return SDL_IntersectRect(&v, &whole, &both) && SDL_RectEquals(&both, &whole);
    });
    if (!covered) m_painter.Clear(rt::Color::Black());
    for (rt::Camera* camera : cameras) DrawCamera(*camera);

    // The last camera left the clip at its own viewport, which would cut off the overlays.
    m_painter.ResetClip(nullptr);
    if (m_canvases) {
        m_entries.clear();
        m_canvases->Collect(nullptr, m_entries);
        // Stable, because the comparison stops at layer and order: overlays equal in both keep the
        // order in which Collect appended them.
        std::stable_sort(m_entries.begin(), m_entries.end(), [](const CanvasLayer::Entry& a, const CanvasLayer::Entry& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
        });
        for (const auto& e : m_entries) {
            m_canvases->Draw(e, nullptr, m_painter, m_fonts);
            m_painter.ResetClip(nullptr);
        }
    }
    // A new scene leaves the old one's uploads behind: they go at once, not some frames later
    // (a caller that draws only now and then, like the walkthrough's screenshots, would
    // otherwise keep every level's pictures).
    const rt::Scene* scene = rt::Engine::Get().ActiveScene();
    // The old pointer is only compared, never followed, as its scene may be gone by now.
    const bool sceneChanged = scene != m_lastScene;
    m_lastScene = scene;
    // The increment stands first in the condition so that the frame count advances even when a
    // scene change already forces the sweep.
    if (++m_frames % kSweepEvery == 0 || sceneChanged) m_painter.SweepUnused();
}

void FrameDrawer::DrawCamera(const rt::Camera& camera) {
    const int frameH = m_painter.Height();
    const rt::Rect px = camera.PixelRect();
    const SDL_Rect viewport = ScreenRectToFrame(px, frameH);
    if (viewport.w <= 0 || viewport.h <= 0) return;
    m_painter.ResetClip(&viewport);

    const float camZ = camera.GetTransform() ? camera.GetTransform()->Position().z : 0.f;
    m_items.clear();
    unsigned seq = 0;
    // The runtime keeps the renderers in hierarchy order between frames.
    for (const rt::SpriteRenderer* sr : rt::SpriteRenderer::InHierarchyOrder()) {
        if (!sr->GetSprite()) continue;
        Item it;
        it.sprite = sr;
        it.layer = rt::SortingLayers::Value(sr->SortingLayer());
        it.order = sr->SortingOrder();
        // Distance along z from the camera: a sprite at z 5 seen from z -10 has depth 15, and is
        // drawn before one at depth 10 in the same layer and order.
        it.depth = sr->GetTransform()->Position().z - camZ;
        it.sequence = seq++;
        m_items.push_back(it);
    }
    // Canvases are numbered after all sprites, so a canvas that ties with a sprite on every other
    // key is drawn over it.
    if (m_canvases) {
        m_entries.clear();
        m_canvases->Collect(&camera, m_entries);
        for (const auto& e : m_entries) {
            Item it;
            it.canvas = e;
            it.layer = e.layer;
            it.order = e.order;
            it.depth = e.depth;
            it.sequence = seq++;
            m_items.push_back(it);
        }
    }
    // std::sort does not keep equal elements in order; the unique sequence number settles ties, so
    // overlapping sprites don't swap places between frames.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });

    // The orthographic size is half the visible height in world units: size 5 in a viewport 960
    // pixels high gives 96 pixels per unit. A size of 0 or less gives 0, which collapses the quads
    // instead of dividing by zero.
    const float ppu = camera.OrthographicSize() > 0 ? px.height / (2 * camera.OrthographicSize()) : 0.f;
    // A full-screen opaque sprite at the back (a background) hides the clear: skip the fill.
    if (m_items.empty() || !m_items.front().sprite || !CoversOpaque(*m_items.front().sprite, camera, ppu, viewport))
        m_painter.Clear(camera.Background());
    for (const Item& it : m_items) {
        if (it.sprite) {
            DrawSpriteRenderer(*it.sprite, camera, ppu);
        } else {
            m_canvases->Draw(it.canvas, &camera, m_painter, m_fonts);
            // A canvas may leave its own clip behind, so the next item needs the viewport's again.
            m_painter.ResetClip(&viewport);
        }
    }
    RunImageEffects(camera, viewport);
}

// Needs a renderer with a sprite; DrawCamera has already dropped those without. The sprite's pivot
// counts from the bottom, the quad's from the top, hence 1 - y. A 100 by 50 sprite with pivot
// (0.5, 0) at frame point (200, 300) gets its top left corner at (150, 250), so its bottom edge
// rests on 300.
bool FrameDrawer::Place(const rt::SpriteRenderer& sr, const rt::Camera& camera, float ppu, Quad& q, rt::Color& tint) const {
    const rt::Sprite& sprite = *sr.GetSprite();
    const rt::Transform& t = *sr.GetTransform();
    const rt::Vec3 scale = t.LossyScale();
    const rt::Vec2 size = sprite.WorldSize();
    const float w = size.x * scale.x * ppu, h = size.y * scale.y * ppu;
    const rt::Vec3 s = camera.WorldToScreenPoint(t.Position());
    const rt::Vec2 pivot = sprite.Pivot();
    const rt::Vec2 at = ScreenToFrame({s.x, s.y}, m_painter.Height());
    q.rect = SDL_FRect{at.x - pivot.x * w, at.y - (1 - pivot.y) * h, w, h};
    q.pivot = SDL_FPoint{pivot.x, 1 - pivot.y};
    // The world turns counter-clockwise with y up; the frame's y runs down.
    q.angle = -double(t.Rotation());
    q.flipX = sr.FlipX();
    q.flipY = sr.FlipY();
    tint = sr.GetColor();
    if (sr.GetMaterial()) tint = Multiply(tint, sr.GetMaterial()->GetColor());
    // Cull by the bounding circle of the quad around its pivot, which holds for any rotation.
    const float reach = std::abs(w) + std::abs(h);
    // Tests against the whole frame, not the camera's viewport: a sprite outside the viewport but
    // inside the frame is still submitted and counted, and the clip hides it.
    const float vx = float(m_painter.Width()), vy = float(m_painter.Height());
    return !(at.x + reach < 0 || at.x - reach > vx || at.y + reach < 0 || at.y - reach > vy);
}

// Has to err towards false: a needless fill only costs time, while a wrong true would leave old
// pixels showing behind the sprites.
bool FrameDrawer::CoversOpaque(const rt::SpriteRenderer& sr, const rt::Camera& camera, float ppu, const SDL_Rect& viewport) {
    Quad q;
    rt::Color tint;
    if (!Place(sr, camera, ppu, q, tint)) return false;
    const SDL_FRect& r = q.rect;
    // A negative scale makes the width or height negative, so the edges are put in order first: x
    // 100 with width -40 spans 60 to 100.
    const float x0 = std::min(r.x, r.x + r.w), x1 = std::max(r.x, r.x + r.w);
    const float y0 = std::min(r.y, r.y + r.h), y1 = std::max(r.y, r.y + r.h);
    // Drawn at rounded positions: a quad that reaches half a pixel short still leaves a seam.
    const bool covers = x0 <= float(viewport.x) && y0 <= float(viewport.y) && x1 >= float(viewport.x + viewport.w) &&
                        y1 >= float(viewport.y + viewport.h);
    return covers && m_painter.DrawsOpaque(*sr.GetSprite(), q, tint, IsGrey(sr.GetMaterial()));
}

void FrameDrawer::DrawSpriteRenderer(const rt::SpriteRenderer& sr, const rt::Camera& camera, float ppu) {
    Quad q;
    rt::Color tint;
    if (!Place(sr, camera, ppu, q, tint)) return;
    m_painter.DrawSprite(*sr.GetSprite(), q, tint, IsGrey(sr.GetMaterial()));
    ++m_spritesDrawn;
}

// Copies the finished viewport into memory, lets the effects edit it in component order, each
// seeing the result of the one before, and draws it back. Reading pixels back from the renderer is
// slow, so a camera without active effects returns before that.
void FrameDrawer::RunImageEffects(const rt::Camera& camera, const SDL_Rect& viewport) {
    m_effects.clear();
    if (camera.Owner())
        for (const auto& c : camera.Owner()->Components())
            if (auto* e = dynamic_cast<rt::ImageEffect*>(c.get()); e && e->Enabled() && !e->IsDestroying())
                m_effects.push_back(e);
    if (m_effects.empty()) return;
    SDL_Renderer* r = m_painter.Renderer();
    // The texture is kept while the viewport size stays the same. After a failed creation the
    // pointer is null, so the next call tries again even at an unchanged size.
    if (!m_effectTexture || m_effectW != viewport.w || m_effectH != viewport.h) {
        if (m_effectTexture) SDL_DestroyTexture(m_effectTexture);
        m_effectTexture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, viewport.w, viewport.h);
        m_effectW = viewport.w;
        m_effectH = viewport.h;
        if (!m_effectTexture) {
            rt::Log::Errorf("Image effects are skipped: {}", SDL_GetError());
            return;
        }
    }
    m_effectPixels.resize(std::size_t(viewport.w) * std::size_t(viewport.h) * 4);
    m_painter.ResetClip(nullptr);
    // On failure the camera's picture simply stays as it was drawn, without effects.
    if (SDL_RenderReadPixels(r, &viewport, SDL_PIXELFORMAT_RGBA32, m_effectPixels.data(), viewport.w * 4) != 0) {
        rt::Log::Errorf("Image effects are skipped: {}", SDL_GetError());
        return;
    }
    rt::ImageBuffer frame{viewport.w, viewport.h, viewport.w * 4, m_effectPixels.data()};
    for (rt::ImageEffect* e : m_effects) {
        // A throwing effect doesn't stop the later ones, but whatever it had already written stays
        // in the buffer.
        try {
            e->OnRenderImage(frame);
        } catch (const std::exception& ex) {
            rt::Log::Errorf("Image effect on \"{}\" failed: {}", e->Name(), ex.what());
        }
    }
    SDL_UpdateTexture(m_effectTexture, nullptr, m_effectPixels.data(), viewport.w * 4);
    // Replaces the pixels outright; blending would mix the processed picture with the unprocessed
    // one wherever alpha is below 1.
    SDL_SetTextureBlendMode(m_effectTexture, SDL_BLENDMODE_NONE);
    const SDL_FRect dst{float(viewport.x), float(viewport.y), float(viewport.w), float(viewport.h)};
    m_painter.DrawTexture(m_effectTexture, nullptr, dst, rt::Color::White());
}

}  // namespace app
