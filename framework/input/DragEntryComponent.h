#pragma once
// The drag visual. The drag manager moves it with the pointer and tells it how the drag ended;
// disposing of itself (in OnDrop and ForceDestroy) is its own business. While it is dragged it
// never catches the pointer: the manager switches raycasts off on its graphics and colliders.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Value.h"

namespace rt {
class Camera;
class TypeRegistry;
}  // namespace rt

class DragDataInfo;

class DragEntryComponent : public rt::Component {
public:
    // Called by the creator of the visual to dress it.
    virtual void BeginDrag(const rt::Value& /*data*/) {}
    // Every frame the primary button is held: the pointer's screen position (z ignored).
    virtual void MovePosition(rt::Camera* /*camera*/, rt::Vec3 /*mousePosition*/) {}
    // The drag ended; isDrop: a target accepted it.
    virtual void OnDrop(bool /*isDrop*/, DragDataInfo& /*dragDataInfo*/) {}
    // The drag was cancelled.
    virtual void ForceDestroy() {}

    static void RegisterType(rt::TypeRegistry& r);
};

// A UI visual: follows the pointer inside its parent rectangle.
class UIDragEntry : public DragEntryComponent {
public:
    // The screen point in the parent rectangle's local units, as the camera sees it (an overlay
    // canvas's visual ignores the camera: its world is screen pixels).
    void MovePosition(rt::Camera* camera, rt::Vec3 mousePosition) override;
    rt::Vec2 Pos() const { return m_Pos; }

    static void RegisterType(rt::TypeRegistry& r);

private:
    rt::Vec2 m_Pos{};
};
