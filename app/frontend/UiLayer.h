#pragma once
// The UI system's canvases for the frame drawer.
//
// A graphic is drawn over the rectangle its rect transform spans on the screen (rotation and
// scale included). Images: the active sprite (the override sprite while set), simple or
// nine-sliced, optionally keeping the sprite's aspect; without a sprite, a rectangle of the
// colour. The colour multiplies the sprite (alpha included); a material with the keyword
// "GORVINUI_ISGRAY" draws the image in greyscale. Texts: see Fonts.h; the font size is in
// canvas units and scales with the canvas. Scroll views clip everything below them to their
// viewport (nested ones to the intersection).

#include "app/frontend/FrameDrawer.h"

namespace rt {
class Canvas;
class Graphic;
}  // namespace rt

namespace app {

class UiLayer : public CanvasLayer {
public:
    void Collect(const rt::Camera* camera, std::vector<Entry>& out) override;
    void Draw(const Entry& entry, const rt::Camera* camera, Painter& painter, Fonts& fonts) override;

private:
    void DrawGraphic(rt::Graphic& graphic, const rt::Camera* camera, Painter& painter, Fonts& fonts);
    // Clips the painter to every scroll view between the graphic and its canvas; false when
    // nothing of the graphic can show.
    bool ClipFor(const rt::Graphic& graphic, const rt::Canvas& canvas, const rt::Camera* camera, Painter& painter);
};

}  // namespace app
