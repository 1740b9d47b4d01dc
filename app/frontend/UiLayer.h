#pragma once
// Canvases of the UI system for the frame drawer.

#include "app/frontend/FrameDrawer.h"

namespace app {

class UiLayer : public CanvasLayer {
public:
    void Collect(const rt::Camera* camera, std::vector<Entry>& out) override;
    void Draw(const Entry& entry, const rt::Camera* camera, Painter& painter, Fonts& fonts) override;
};

}  // namespace app
