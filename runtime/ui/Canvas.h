#pragma once
// Canvases: the root of a tree of UI graphics, how it is placed on the screen and in which
// order it is drawn among other canvases and sprites.
//
// Render modes:
//   Overlay  drawn over everything after the cameras; world space of the canvas is screen
//            pixels (origin bottom left), so world corners are pixel positions.
//   Camera   drawn by a camera at planeDistance in front of it, sorted with the camera's other
//            drawables by sorting layer and order; world corners are world units, and
//            Camera::WorldToScreenPoint turns them into pixels. Without a camera the canvas
//            falls back to overlay placement.
// In both modes one canvas unit is one design pixel: the root rectangle is the screen (or the
// camera's viewport) divided by the scale factor of the CanvasScaler on the same object.
//
// The canvas places its root in Refresh(), which runs every frame and whenever its camera,
// mode or scaler changes; call it after changing the screen size when the result is needed
// before the next frame.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

#include <string>
#include <vector>

namespace rt {

class Camera;
class Graphic;
class RectTransform;

enum class CanvasRenderMode { Overlay = 0, Camera = 1 };
enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Component {
public:
    CanvasRenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    Camera* GetCamera() const;
    void SetCamera(Camera* camera);
    // The camera used to map screen points for this canvas (null when drawn as overlay).
    Camera* EventCamera() const;
    float PlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float d);

    const std::string& SortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(std::string name) { m_SortingLayer = std::move(name); }
    int SortingLayerValue() const;
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Design pixels to screen pixels (from the CanvasScaler; 1 without one).
    float ScaleFactor() const;
    RectTransform* Root() const;

    void Refresh();

    // Graphics of this canvas in drawing order (first drawn first): depth first in sibling
    // order, a parent before its children, nested canvases excluded. Only graphics that are
    // enabled and active. Rebuilt when the hierarchy changed; the pointers are valid until the
    // next change of the hierarchy.
    const std::vector<Graphic*>& Graphics();

    // Enabled canvases in the order they were enabled.
    static const std::vector<Canvas*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

public:
    static void RegisterType(TypeRegistry& registry);

private:
    void Collect(class SceneObject* object, bool root);

    CanvasRenderMode m_RenderMode = CanvasRenderMode::Overlay;
    Ref<Camera> m_Camera;
    float m_PlaneDistance = 100.f;
    std::string m_SortingLayer = "Default";
    int m_SortingOrder = 0;

    std::vector<Graphic*> m_graphics;
    unsigned long long m_graphicsGeneration = 0;
};

// Sets the canvas's scale factor from the screen size.
//   ConstantPixelSize    the factor is ScaleFactor (1 = one design pixel per screen pixel);
//   ScaleWithScreenSize  the factor blends width/referenceWidth and height/referenceHeight by
//                        MatchWidthOrHeight (0 = width, 1 = height) on a logarithmic scale,
//                        so 0.5 on a screen twice as wide and equally high gives sqrt(2).
class CanvasScaler : public Component {
public:
    CanvasScaleMode ScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(CanvasScaleMode m) {
        m_ScaleMode = m;
        Changed();
    }
    Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 r) {
        m_ReferenceResolution = r;
        Changed();
    }
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m);
    float ConstantScaleFactor() const { return m_ScaleFactor; }
    void SetConstantScaleFactor(float s) {
        m_ScaleFactor = s;
        Changed();
    }

    // The factor for a screen (or viewport) of that many pixels; 1 for degenerate input.
    float FactorFor(Vec2 screenPixels) const;

public:
    static void RegisterType(TypeRegistry& registry);

private:
    void Changed();

    CanvasScaleMode m_ScaleMode = CanvasScaleMode::ConstantPixelSize;
    Vec2 m_ReferenceResolution{640, 1136};
    float m_MatchWidthOrHeight = 0;
    float m_ScaleFactor = 1;
};

}  // namespace rt
