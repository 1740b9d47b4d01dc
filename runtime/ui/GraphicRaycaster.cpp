#include "runtime/ui/GraphicRaycaster.h"

#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/RectTransform.h"

namespace rt {

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

bool GraphicRaycaster::FiltersAccept(const Graphic& graphic, const SceneObject* canvasObject, Vec2 screen,
                                     const Camera* camera) {
    for (const SceneObject* o = graphic.Owner(); o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            auto* filter = dynamic_cast<RaycastLocationFilter*>(c.get());
            if (filter && c->Enabled() && !c->IsDestroying() && !filter->AcceptsRaycastAt(screen, camera)) return false;
        }
        if (o == canvasObject) break;
    }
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
    for (std::size_t i = graphics.size(); i-- > 0;) {
        Graphic* g = graphics[i];
        if (!g->RaycastTarget() || !g->HitsScreenPoint(screen, camera)) continue;
        if (!FiltersAccept(*g, canvas->Owner(), screen, camera)) continue;
        RaycastResult r;
        r.object = g->Owner();
        r.module = this;
        r.screenPosition = screen;
        const Vec3 p = g->GetTransform()->Position();
        if (camera) {
            const Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
            r.worldPosition = {w.x, w.y, p.z};
            r.distance = p.z - camera->GetTransform()->Position().z;
        } else {
            r.worldPosition = {screen.x, screen.y, 0};
        }
        r.sortingLayer = layer;
        r.sortingOrder = canvas->SortingOrder();
        r.depth = int(i);
        r.overlay = overlay;
        r.index = int(out.size() - first);
        out.push_back(r);
    }
}

}  // namespace rt
