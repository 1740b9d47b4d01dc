#pragma once
// Hits on the graphics of one canvas: rectangle tests on graphics that take raycasts, topmost
// (drawn last) first, each asked of the raycast-location filters of its object and of every
// ancestor up to the canvas. Results carry the canvas's sorting so the event system can merge
// them with other raycasters (RaycastResult::Before).
//
// A query allocates nothing once the output vector has grown to its size.

#include "runtime/core/Math.h"
#include "runtime/events/PointerEvent.h"
#include "runtime/events/Raycaster.h"

#include <vector>

namespace rt {

class Camera;
class Canvas;
class Graphic;
class RaycastLocationFilter;

class GraphicRaycaster : public Raycaster {
public:
    static void RegisterType(TypeRegistry& registry);
    // Appends the hits at a screen point (pixels, bottom-left origin), topmost first.
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out);
    void Raycast(const PointerEvent& e, std::vector<RaycastResult>& out) override { Raycast(e.position, out); }
    Canvas* GetCanvas() const;

    // Whether every enabled filter from the graphic's object up to the canvas's accepts.
    static bool FiltersAccept(const Graphic& graphic, const SceneObject* canvasObject, Vec2 screen, const Camera* camera);

private:
    struct Filter {
        const Component* component;
        RaycastLocationFilter* filter;
    };
    // The filters under this canvas, gathered once per query; reused so a query allocates
    // nothing. A filter that adds components while it is asked cannot disturb the walk.
    std::vector<Filter> m_filters;
};

}  // namespace rt
