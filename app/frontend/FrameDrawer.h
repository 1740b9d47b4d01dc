#pragma once
// Draws one frame of the loaded scenes.
//
// For every enabled camera in ascending depth: its viewport is cleared to its background, then
// what it sees is drawn back to front, ordered by sorting layer, then sorting order, then depth
// (farther first; equal keys keep scene order). Sprite renderers and camera-space canvases
// share that order. Then the camera's image effects get its finished viewport. Overlay
// canvases follow, over every camera, by sorting layer and order.
//
// Canvases come from a CanvasLayer, so this file does not depend on the UI system's types.

#include "runtime/core/Math.h"

#include <SDL.h>

#include <vector>

namespace rt {
class Camera;
class ImageEffect;
class Scene;
class SceneObject;
class SpriteRenderer;
}  // namespace rt

namespace app {

class Fonts;
class Painter;
struct Quad;

// Screen pixels (origin bottom left, y up) to frame pixels (origin top left, y down).
inline rt::Vec2 ScreenToFrame(rt::Vec2 screen, int frameHeight) { return {screen.x, float(frameHeight) - screen.y}; }
// A screen rectangle (bottom-left origin) as a frame clip rectangle, rounded outwards.
SDL_Rect ScreenRectToFrame(const rt::Rect& screen, int frameHeight);

class CanvasLayer {
public:
    struct Entry {
        const void* canvas = nullptr;
        int layer = 0;
        int order = 0;
        float depth = 0;  // distance in front of the camera (camera-space canvases)
    };
    virtual ~CanvasLayer() = default;
    // Appends the canvases the camera draws among its sprites, or (camera null) the overlays.
    virtual void Collect(const rt::Camera* camera, std::vector<Entry>& out) = 0;
    virtual void Draw(const Entry& entry, const rt::Camera* camera, Painter& painter, Fonts& fonts) = 0;
};

class FrameDrawer {
public:
    FrameDrawer(Painter& painter, Fonts& fonts);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    void SetCanvasLayer(CanvasLayer* layer) { m_canvases = layer; }
    // Draws everything; the frame is cleared to black where no camera draws.
    void Draw();

    // Sprites drawn by the last Draw (after culling), for tests and the benchmark.
    int SpritesDrawn() const { return m_spritesDrawn; }

private:
    struct Item {
        const rt::SpriteRenderer* sprite = nullptr;  // else a canvas entry
        CanvasLayer::Entry canvas;
        int layer = 0;
        int order = 0;
        float depth = 0;
        unsigned sequence = 0;
    };
    void DrawCamera(const rt::Camera& camera);
    // The sprite's quad and tint in frame pixels; false when it is wholly off the frame.
    bool Place(const rt::SpriteRenderer& sr, const rt::Camera& camera, float pixelsPerUnit, Quad& quad, rt::Color& tint) const;
    bool CoversOpaque(const rt::SpriteRenderer& sr, const rt::Camera& camera, float pixelsPerUnit, const SDL_Rect& viewport);
    void DrawSpriteRenderer(const rt::SpriteRenderer& sr, const rt::Camera& camera, float pixelsPerUnit);
    void RunImageEffects(const rt::Camera& camera, const SDL_Rect& viewport);

    Painter& m_painter;
    Fonts& m_fonts;
    CanvasLayer* m_canvases = nullptr;
    std::vector<Item> m_items;
    std::vector<CanvasLayer::Entry> m_entries;
    std::vector<rt::ImageEffect*> m_effects;
    SDL_Texture* m_effectTexture = nullptr;
    int m_effectW = 0, m_effectH = 0;
    std::vector<unsigned char> m_effectPixels;
    int m_spritesDrawn = 0;
    long m_frames = 0;
    const rt::Scene* m_lastScene = nullptr;
};

}  // namespace app
