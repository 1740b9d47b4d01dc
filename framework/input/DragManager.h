#pragma once
// The one drag in progress: it moves the visual with the pointer every frame, finds the drop
// target when the drag ends, asks it, and tells both sides the outcome. Callback order: target
// DropJudge, target OnDrop (when it accepted), visual OnDrop(made).
//
// A drag ends when touch 0 ends or is cancelled (on a touch device), or when the primary mouse
// button is released (on a device without touch); the target is the DropComponent on the object
// under that pointer, as the input module saw it in the frame the drag ended. It is forgotten
// without drop callbacks by ForceDestroy, by a scene change, and when its visual is destroyed.

#include "framework/core/GVSingleton.h"
#include "framework/input/DragDataInfo.h"

#include <memory>

class GVInputModule;

class DragManager : public GVSingleton<DragManager> {
public:
    // Registers the per-frame step with the scheduler and follows scene changes. Once.
    void Init();
    // Holds the info as the drag in progress (replacing one held before: that visual is no
    // longer moved or dropped) and switches raycasts off on the visual's graphics and colliders.
    // False, with an error line, for no info or an info without a visual.
    bool StartDrag(std::shared_ptr<DragDataInfo> dragDataInfo);
    // Cancels the drag in progress: the visual's ForceDestroy, no drop callbacks.
    void ForceDestroy();

    DragDataInfo* CurDrag() const { return m_DragDataInfo.get(); }
    bool IsDragging() const { return m_DragDataInfo != nullptr; }

    ~DragManager();

private:
    friend class GVSingleton<DragManager>;
    DragManager() = default;
    void _onLoop(float dt);
    void FindDropGo(int fingerId);
    GVInputModule* InputModule() const;

    std::shared_ptr<DragDataInfo> m_DragDataInfo;
    bool m_inited = false;
};
