/*
 * Maps between world units and screen pixels, and finds the cameras in use. Both conversions use
 * the same two rectangles, the viewport in pixels and the world area it shows, so they undo each
 * other, up to rounding, while neither rectangle is empty. The world area follows from the
 * orthographic size and the viewport's shape. The list of enabled cameras is kept in the run's
 * state and collected again when the engine's hierarchy version changes.
 */
#include "runtime/render/Camera.h"

#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

#include <algorithm>

namespace rt {

Rect Camera::PixelRect() const {
    const float w = float(Device::ScreenWidth()), h = float(Device::ScreenHeight());
    return Rect{m_viewport.x * w, m_viewport.y * h, m_viewport.width * w, m_viewport.height * h};
}

// A viewport without height answers 1, which keeps the division out of WorldView's width.
float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

// The size fixes the height and the aspect gives the width: size 5 on a full 1920x1080 viewport
// shows about 17.78 by 10 units, from x -8.89 to 8.89 for a camera at x 0.
Rect Camera::WorldView() const {
    const Vec3 p = GetTransform() ? GetTransform()->Position() : Vec3{};
    const float halfH = m_orthographicSize, halfW = m_orthographicSize * Aspect();
    return Rect{p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Rect px = PixelRect();
    const Rect view = WorldView();
    const Vec3 cam = GetTransform() ? GetTransform()->Position() : Vec3{};
    // An empty view has no scale to divide by, so the point lands on the viewport's lower left
    // corner.
    if (view.width <= 0 || view.height <= 0) return {px.x, px.y, world.z - cam.z};
    return Vec3{px.x + (world.x - view.x) / view.width * px.width, px.y + (world.y - view.y) / view.height * px.height,
                world.z - cam.z};
}

// Takes the point's fraction across the viewport and applies it to the world view. With size 5, a
// 1920x1080 viewport and the camera at the origin, pixel (1920, 540) becomes about (8.89, 0).
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect px = PixelRect();
    const Rect view = WorldView();
    const Vec3 cam = GetTransform() ? GetTransform()->Position() : Vec3{};
    // An empty viewport cannot be divided by, so the camera's own x and y are used.
    if (px.width <= 0 || px.height <= 0) return {cam.x, cam.y, cam.z + screen.z};
    return Vec3{view.x + (screen.x - px.x) / px.width * view.width, view.y + (screen.y - px.y) / px.height * view.height,
                cam.z + screen.z};
}

namespace {
struct CameraList {
    std::uint64_t version = 0;
    std::vector<Camera*> cameras;  // in hierarchy order
};
void CollectCameras(const std::vector<std::unique_ptr<SceneObject>>& list, std::vector<Camera*>& out) {
    for (auto& o : list) {
        // Skipping an object skips its whole subtree as well, since the recursion below is not
        // reached.
        if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
        for (Camera* c : o->GetComponents<Camera>())
            if (c->Enabled()) out.push_back(c);
        // Parents go in before their children and siblings in list order, which is the order that
        // equal depths fall back on.
        CollectCameras(o->Children(), out);
    }
}
}  // namespace

Camera* Camera::Main() {
    // A tagged object whose camera is missing or disabled is passed over for the next one.
    for (SceneObject* o : SceneObject::FindAllWithTag("MainCamera"))
        if (Camera* c = o->GetComponent<Camera>(); c && c->Enabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllEnabled() {
    // The walk happens only when the hierarchy changed; depths may change any frame.
    CameraList& list = RunState::Get().State<CameraList>();
    Engine& e = Engine::Get();
    if (list.version != e.HierarchyVersion()) {
        list.cameras.clear();
        // The active scene's cameras come before the persistent scene's; either scene may be null.
        for (Scene* s : {e.ActiveScene(), e.PersistentScene()})
            if (s) CollectCameras(s->Roots(), list.cameras);
        list.version = e.HierarchyVersion();
    }
    // A copy is sorted so that the cached list keeps its hierarchy order. The stable sort then
    // settles ties by it: depths 1, 0, 0 come out as the second, third and first camera.
    std::vector<Camera*> out = list.cameras;
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return out;
}

void Camera::RegisterType(TypeRegistry& r) {
    r.Register<Camera>("Camera")
        .Field("m_Orthographic", &Camera::m_orthographic)
        .Field("m_OrthographicSize", &Camera::m_orthographicSize)
        .Field("m_NearClip", &Camera::m_near)
        .Field("m_FarClip", &Camera::m_far)
        .Field("m_Viewport", &Camera::m_viewport)
        .Field("m_Background", &Camera::m_background)
        .Field("m_Depth", &Camera::m_depth);
}

}  // namespace rt
