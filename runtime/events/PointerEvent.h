#pragma once
// What the event system tells a component about one pointer (a touch or the mouse).
//
// The event system owns one PointerEvent per pointer and hands the same object to every
// notification of that pointer, so a receiver must not keep a reference past the call. A
// receiver that consumes a notification calls Use(); the input module clears the flag each
// time it starts on a pointer's frame.
// Positions are screen pixels, origin at the bottom left, y up (as rt::Camera uses them).

#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

#include <vector>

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
    bool ui = false;          // from a UI raycaster
    int index = 0;            // position in the raycaster's own answer

    bool IsValid() const { return object.Get() != nullptr; }
    void Clear() { *this = RaycastResult(); }

    // Topmost first: every UI hit before every scene hit, whatever their sorting layers (a
    // button over a scene object gets the tap); then overlay before camera-drawn, higher
    // sorting layer, higher order, later drawn (depth), nearer, and finally the raycaster's
    // own order.
    static bool Before(const RaycastResult& a, const RaycastResult& b) {
        if (a.ui != b.ui) return a.ui;
        if (a.overlay != b.overlay) return a.overlay;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    }
};

// What every notification carries: whether a receiver used it.
class EventData {
public:
    bool Used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }

private:
    bool m_used = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

// A navigation move (arrow keys, a pad's stick).
class AxisEvent : public EventData {
public:
    Vec2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

class PointerEvent : public EventData {
public:
    int pointerId = 0;  // -1 left mouse, -2 right, -3 middle; touches 0..n
    PointerButton button = PointerButton::Left;
    Vec2 position;        // now
    Vec2 pressPosition;   // where the current press began
    Vec2 delta;           // movement since the previous frame
    Vec2 scrollDelta;     // wheel movement of this frame
    int clickCount = 0;   // presses in quick succession, 1 for a single click
    double clickTime = 0;  // unscaled time of the last press

    Ref<SceneObject> pointerEnter;        // object the pointer is over (the handler of enter/exit)
    Ref<SceneObject> pointerPress;        // object that received the press (and will get the click)
    Ref<SceneObject> lastPress;           // the pressed object of the previous press (click counting)
    Ref<SceneObject> rawPointerPress;     // object hit at the press, handler or not
    Ref<SceneObject> pointerDrag;         // object receiving drag notifications
    RaycastResult pointerCurrentRaycast;  // topmost hit now
    RaycastResult pointerPressRaycast;    // topmost hit at the press

    bool eligibleForClick = false;  // pressed and not moved into a drag
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may switch it off

    // Objects the pointer entered, innermost first (each got an enter and will get an exit).
    std::vector<Ref<SceneObject>> hovered;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    // Sets the pressed object, remembering the one it replaces as lastPress.
    void SetPointerPress(Ref<SceneObject> press) {
        if (press == pointerPress) return;
        lastPress = pointerPress;
        pointerPress = press;
    }
};

}  // namespace rt
