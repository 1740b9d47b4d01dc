#pragma once
// What the event system tells a component about one pointer (a touch or the mouse).
//
// The event system owns one PointerEvent per pointer and hands the same object to every
// notification of that pointer, so a receiver must not keep a reference past the call. A
// receiver that consumes the notification calls Use(); the sender stops bubbling it further.
// Positions are screen pixels, origin at the bottom left, y up (as rt::Camera uses them).

#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

namespace rt {

class Component;
class SceneObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One hit of a raycaster. Results of all raycasters are merged and ordered with Before().
struct RaycastResult {
    Ref<SceneObject> object;  // what was hit (for UI: the graphic's object)
    Ref<Component> module;    // the raycaster that produced the hit
    float distance = 0;       // along the camera's view; 0 for overlay canvases
    Vec2 screenPosition;      // the pointer position the test used
    Vec3 worldPosition;       // the hit point in world space (overlay: screen pixels)
    int sortingLayer = 0;     // rt::SortingLayers::Value of the drawing layer
    int sortingOrder = 0;     // order within the layer
    int depth = 0;            // drawing index within its canvas: higher is drawn later
    bool overlay = false;     // drawn over everything (overlay canvas)
    int index = 0;            // position in the raycaster's own answer

    bool IsValid() const { return object.Get() != nullptr; }
    void Clear() { *this = RaycastResult(); }

    // Topmost first: overlay before camera-drawn, then higher sorting layer, higher order,
    // later drawn (depth), nearer, and finally the raycaster's own order.
    static bool Before(const RaycastResult& a, const RaycastResult& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    }
};

class PointerEvent {
public:
    int pointerId = 0;  // -1 left mouse, -2 right, -3 middle; touches 0..n
    PointerButton button = PointerButton::Left;
    Vec2 position;        // now
    Vec2 pressPosition;   // where the current press began
    Vec2 delta;           // movement since the previous frame
    Vec2 scrollDelta;     // wheel movement of this frame
    int clickCount = 0;   // presses in quick succession, 1 for a single click
    float clickTime = 0;  // unscaled time of the last click

    Ref<SceneObject> pointerEnter;        // object the pointer is over (the handler of enter/exit)
    Ref<SceneObject> pointerPress;        // object that received the press (and will get the click)
    Ref<SceneObject> rawPointerPress;     // object hit at the press, handler or not
    Ref<SceneObject> pointerDrag;         // object receiving drag notifications
    RaycastResult pointerCurrentRaycast;  // topmost hit now
    RaycastResult pointerPressRaycast;    // topmost hit at the press

    bool eligibleForClick = false;  // pressed and not moved into a drag
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may switch it off

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool Used() const { return m_used; }
    void Use() { m_used = true; }
    // The event system calls this before each notification it sends.
    void Reset() { m_used = false; }

private:
    bool m_used = false;
};

}  // namespace rt
