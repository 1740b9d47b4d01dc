/*
 * Turns a screen point into hits on one canvas's graphics. Raycast first collects the filters at
 * or below the canvas object, then tests the graphics from last to first, dropping those that miss
 * or that a filter on their path refuses, and appends a result for each of the rest. FiltersAccept
 * answers the filter question for a single graphic, straight from the live list. Both rely on
 * Refuses, so they apply the same conditions.
 */
#include "runtime/ui/GraphicRaycaster.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/RectTransform.h"

namespace rt {

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

namespace {
bool OnPath(const SceneObject* owner, const Graphic& graphic, const SceneObject* canvasObject) {
    for (const SceneObject* o = graphic.Owner(); o; o = o->Parent()) {
        // The owner is compared before the canvas check, so a filter on the canvas object itself
        // still counts, while one above it does not.
        if (o == owner) return true;
        if (o == canvasObject) break;
    }
    return false;
}

// False when the filter is an enabled component on the graphic's path and refuses the point.
bool Refuses(const Component* c, RaycastLocationFilter* f, const Graphic& graphic, const SceneObject* canvasObject, Vec2 screen,
             const Camera* camera) {
    return c && c->Enabled() && !c->IsDestroying() && OnPath(c->Owner(), graphic, canvasObject) &&
           !f->AcceptsRaycastAt(screen, camera);
}
}  // namespace

bool GraphicRaycaster::FiltersAccept(const Graphic& graphic, const SceneObject* canvasObject, Vec2 screen, const Camera* camera) {
    const auto& live = RaycastLocationFilter::Live();
    // A filter may create or destroy filters while it is asked. Indexing survives a reallocation
    // of the list, n keeps newly added filters out of this query, and the second bound stops the
    // loop if the list shrinks.
    for (std::size_t i = 0, n = live.size(); i < n && i < live.size(); ++i)
        if (Refuses(dynamic_cast<const Component*>(live[i]), live[i], graphic, canvasObject, screen, camera)) return false;
    return true;
}

void GraphicRaycaster::Raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
    Camera* camera = canvas->EventCamera();
    const std::vector<Graphic*>& graphics = canvas->Graphics();
    const int layer = canvas->SortingLayerValue();
    const bool overlay = camera == nullptr;
    const std::size_t first = out.size();
    const SceneObject* canvasObject = canvas->Owner();
    m_filters.clear();
    for (RaycastLocationFilter* f : RaycastLocationFilter::Live()) {
        const auto* c = dynamic_cast<const Component*>(f);
        if (!c || !c->Owner()) continue;
        // This only narrows the list to the canvas's subtree; whether a filter lies on a given
        // graphic's path is decided later in Refuses.
        for (const SceneObject* o = c->Owner(); o; o = o->Parent())
            if (o == canvasObject) {
                m_filters.push_back({c, f});
                break;
            }
    }
    for (std::size_t i = graphics.size(); i-- > 0;) {
        Graphic* g = graphics[i];
        if (!g->RaycastTarget() || !g->HitsScreenPoint(screen, camera)) continue;
        bool refused = false;
        for (std::size_t k = 0; k < m_filters.size() && !refused; ++k)
            refused = Refuses(m_filters[k].component, m_filters[k].filter, *g, canvasObject, screen, camera);
        if (refused) continue;
        RaycastResult r;
        r.object = g->Owner();
        r.module = this;
        r.screenPosition = screen;
        const Vec3 p = g->GetTransform()->Position();
        if (camera) {
            const Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
            // The point gives x and y, the graphic gives z. With the camera at z -10 and the
            // graphic at z 5, the distance is 15.
            r.worldPosition = {w.x, w.y, p.z};
            r.distance = p.z - camera->GetTransform()->Position().z;
        } else {
            r.worldPosition = {screen.x, screen.y, 0};
        }
        r.sortingLayer = layer;
        r.sortingOrder = canvas->SortingOrder();
        r.depth = int(i);
        r.overlay = overlay;
        r.ui = true;
        // Counts from this call's first hit: if out already held 4 results, the first one added
        // here still gets index 0.
        r.index = int(out.size() - first);
        out.push_back(r);
    }
}

void GraphicRaycaster::RegisterType(TypeRegistry& r) { r.Register<GraphicRaycaster>("GraphicRaycaster"); }

}  // namespace rt
