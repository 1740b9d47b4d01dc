/*
 * Places the root rectangle of each canvas so that its children can be laid out in design pixels,
 * and gathers the graphics below it in drawing order. The placement setters, enabling, the frame
 * update and scaler changes all lead to Refresh, which takes its scale from the CanvasScaler on
 * the same object. Enabled canvases are listed in RunState. Graphics() keeps its result until the
 * hierarchy generation of RectTransform changes.
 */
#include "runtime/ui/Canvas.h"

#include "runtime/core/Device.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/RectTransform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace rt {

template <>
struct EnumNames<CanvasRenderMode> {
    static const std::vector<std::pair<std::string_view, CanvasRenderMode>>& Get() {
        static const std::vector<std::pair<std::string_view, CanvasRenderMode>> n{{"Overlay", CanvasRenderMode::Overlay},
                                                                                  {"Camera", CanvasRenderMode::Camera}};
        return n;
    }
};
template <>
struct EnumNames<CanvasScaleMode> {
    static const std::vector<std::pair<std::string_view, CanvasScaleMode>>& Get() {
        static const std::vector<std::pair<std::string_view, CanvasScaleMode>> n{
            {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
            {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
        return n;
    }
};

namespace {
struct CanvasList {
    std::vector<Canvas*> all;
};
// Returns the stored list itself, so OnEnable and OnDisable edit it in place.
std::vector<Canvas*>& Registry() { return RunState::Get().State<CanvasList>().all; }
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    m_RenderMode = mode;
    Refresh();
}

Camera* Canvas::GetCamera() const { return m_Camera.Get(); }

void Canvas::SetCamera(Camera* camera) {
    m_Camera = camera;
    Refresh();
}

// Null in overlay mode even if a camera is assigned, and also in camera mode without one.
// ScaleFactor and Refresh both branch on this, which gives the fallback to screen placement.
Camera* Canvas::EventCamera() const {
    if (m_RenderMode != CanvasRenderMode::Camera) return nullptr;
    return m_Camera.Get();
}

void Canvas::SetPlaneDistance(float d) {
    m_PlaneDistance = d;
    Refresh();
}

int Canvas::SortingLayerValue() const { return SortingLayers::Value(m_SortingLayer); }

float Canvas::ScaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    Camera* cam = EventCamera();
    // With a camera the scale follows its viewport rather than the whole screen, so a canvas in a
    // smaller viewport is scaled for that size.
    Vec2 pixels = cam ? Vec2{cam->PixelRect().width, cam->PixelRect().height}
                      : Vec2{float(Device::ScreenWidth()), float(Device::ScreenHeight())};
    // A disabled scaler counts as none.
    return scaler && scaler->Enabled() ? scaler->FactorFor(pixels) : 1.f;
}

RectTransform* Canvas::Root() const { return dynamic_cast<RectTransform*>(GetTransform()); }

void Canvas::Refresh() {
    RectTransform* root = Root();
    if (!root) return;
    const float s = ScaleFactor();
    Camera* cam = EventCamera();
    if (cam) {
        Rect px = cam->PixelRect();
        // An empty viewport leaves the last placement as it was, and keeps the height from being a
        // zero divisor below.
        if (px.width <= 0 || px.height <= 0) return;
        Vec3 center = cam->ScreenToWorldPoint({px.x + px.width / 2, px.y + px.height / 2, m_PlaneDistance});
        // World units per screen pixel of this camera, times screen pixels per design pixel.
        const float unit = 2.f * cam->OrthographicSize() / px.height * s;
        root->SetSizeDelta({px.width / s, px.height / s});
        root->SetPosition(center);
        root->SetRotation(0);
        root->SetLocalScale({unit, unit, 1});
    } else {
        // At least one pixel, so the root keeps a positive size when the device reports 0.
        const float w = float(std::max(1, Device::ScreenWidth()));
        const float h = float(std::max(1, Device::ScreenHeight()));
        // Size and scale cancel out: on a 1280 x 720 screen with s = 2 the root is 640 x 360 and
        // scaled by 2, which spans the screen again.
        root->SetSizeDelta({w / s, h / s});
        root->SetPosition({w / 2, h / 2, 0});
        root->SetRotation(0);
        root->SetLocalScale({s, s, 1});
    }
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    RectTransform::TouchHierarchy();
    Refresh();
}

void Canvas::OnDisable() {
    auto& all = Registry();
    // The remaining canvases keep the order in which they were enabled.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    RectTransform::TouchHierarchy();
}

// Running every frame picks up changes that call no setter here, such as a resized screen or a
// moved camera.
void Canvas::OnUpdate() { Refresh(); }

const std::vector<Graphic*>& Canvas::Graphics() {
    // Comparing generations avoids walking the tree on each call. The new generation is stored
    // after the walk.
    if (m_graphicsGeneration != RectTransform::HierarchyGeneration()) {
        m_graphics.clear();
        if (Owner()) Collect(Owner(), true);
        m_graphicsGeneration = RectTransform::HierarchyGeneration();
    }
    return m_graphics;
}

// root marks the object the walk starts from. It carries this very canvas, so without the flag the
// nested canvas test would stop the walk at once. A nested canvas that is disabled does not stop
// it, and its graphics join this list.
void Canvas::Collect(SceneObject* object, bool root) {
    // An inactive or dying object ends the walk for its whole subtree.
    if (!object->ActiveInHierarchy() || object->IsDestroying()) return;
    if (!root) {
        auto* nested = object->GetComponent<Canvas>();
        if (nested && nested->Enabled()) return;
    }
    for (auto& c : object->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled() && !g->IsDestroying())
            m_graphics.push_back(g);
    for (auto& child : object->Children()) Collect(child.get(), false);
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    assert(m >= 0 && m <= 1);
    // The assert stops a wrong value in debug builds; where asserts are compiled out, the clamp
    // brings it into range.
    m_MatchWidthOrHeight = std::clamp(m, 0.f, 1.f);
    Changed();
}

float CanvasScaler::FactorFor(Vec2 px) const {
    if (m_ScaleMode == CanvasScaleMode::ConstantPixelSize) return m_ScaleFactor > 0 ? m_ScaleFactor : 1.f;
    // Ruling out zero and negative sizes keeps the divisions and logarithms below defined.
    if (px.x <= 0 || px.y <= 0 || m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0) return 1.f;
    // Clamped again because the field is also registered by name below and may not have come
    // through the setter.
    const float m = std::clamp(m_MatchWidthOrHeight, 0.f, 1.f);
    const float lw = std::log2(px.x / m_ReferenceResolution.x);
    const float lh = std::log2(px.y / m_ReferenceResolution.y);
    // Blending logarithms gives a geometric mean. For a reference of 640 x 1136 and a screen of
    // 2560 x 1136 the ratios are 4 and 1, their logarithms 2 and 0, and m = 0.5 gives 2 to the
    // power 1 = 2, where a plain average would give 2.5.
    return std::exp2(lw + (lh - lw) * m);
}

void CanvasScaler::Changed() {
    // An inactive canvas is skipped; OnEnable refreshes it when it comes back.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) canvas->Refresh();
}

void Canvas::RegisterType(TypeRegistry& r) {
    // The camera is not among the registered fields; it is assigned through SetCamera.
    r.Register<Canvas>("Canvas")
        .Field("m_RenderMode", &Canvas::m_RenderMode)
        .Field("m_PlaneDistance", &Canvas::m_PlaneDistance)
        .Field("m_SortingLayer", &Canvas::m_SortingLayer)
        .Field("m_SortingOrder", &Canvas::m_SortingOrder);
}
void CanvasScaler::RegisterType(TypeRegistry& r) {
    r.Register<CanvasScaler>("CanvasScaler")
        .Field("m_ScaleMode", &CanvasScaler::m_ScaleMode)
        .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
        .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight)
        .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor);
}

}  // namespace rt
