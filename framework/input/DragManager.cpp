/*
 * Runs a drag from start to outcome around one shared pointer, m_DragDataInfo: non-null means a
 * drag is in progress. StartDrag fills it, and the scheduled _onLoop then moves the visual or, on
 * release, hands over to FindDropGo. Init has to run after the scheduler exists, since without the
 * loop nothing moves or ends. The paths that end a drag empty the pointer before calling out, so
 * callbacks already see no drag.
 */
#include "framework/input/DragManager.h"

#include "framework/core/GVDirector.h"
#include "framework/core/GVSchedule.h"
#include "framework/input/DragEntryComponent.h"
#include "framework/input/DropComponent.h"
#include "framework/input/GVInputModule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/events/EventSystem.h"
#include "runtime/input/Input.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Graphic.h"

#include <vector>

namespace {
// Gives null both for an empty reference and for a visual already being destroyed, so one test
// covers both before calling into it.
DragEntryComponent* LiveVisual(const DragDataInfo& info) {
    DragEntryComponent* v = info.DragEntry.Get();
    return v && !v->IsDestroying() ? v : nullptr;
}

// When a director exists its answer is final, even a null one; the engine's main camera is asked
// just when there is no director.
rt::Camera* MainCamera() {
    if (GVDirector* d = GVDirector::SP()) return d->MainCamera();
    return rt::Camera::Main();
}
}  // namespace

// The handler is rebuilt from the same object and method as in Init, which is what identifies the
// entry to remove. The scheduler may already be gone, hence the check.
DragManager::~DragManager() {
    if (m_inited)
        if (GVSchedule* s = GVSchedule::SP()) s->RemoveSchedule(GVLoopHandler(this, &DragManager::_onLoop), this);
}

void DragManager::Init() {
    if (m_inited) return;
    GVSchedule* s = GVSchedule::SP();
    if (!s) {
        rt::Log::Error("DragManager::Init: there is no scheduler yet; drags will not end");
        return;
    }
    // Set only once a scheduler was found, so an Init that came too early can be called again.
    m_inited = true;
    s->AddScheduleEntry(GVLoopHandler(this, &DragManager::_onLoop), this, false);
    // A drag never outlives its scene: its visual and targets go with it.
    rt::Engine::Get().OnActiveSceneChanged([](rt::Scene&) { DragManager::SP()->ForceDestroy(); });
    rt::RunState::Get().AddReset("DragManager", &GVSingleton<DragManager>::ResetForTests);
}

// The new info is stored last, so a rejected call returns false and leaves a drag already in
// progress untouched.
bool DragManager::StartDrag(std::shared_ptr<DragDataInfo> info) {
    DragEntryComponent* visual = info ? LiveVisual(*info) : nullptr;
    if (!visual) {
        rt::Log::Errorf("DragManager::StartDrag: {}; nothing is dragged", info ? "the drag has no visual" : "there is no drag");
        return false;
    }
    // The visual sits under the pointer for the whole drag: were it hit, it would be the
    // object under the pointer when the drag ends, and no target would ever be found.
    if (rt::SceneObject* o = visual->Owner()) {
        std::vector<rt::Graphic*> graphics;
        o->GetComponentsInChildren(graphics, true);
        for (rt::Graphic* g : graphics) g->SetRaycastTarget(false);
        std::vector<rt::Collider2D*> colliders;
        o->GetComponentsInChildren(colliders, true);
        for (rt::Collider2D* c : colliders) c->SetRaycastTarget(false);
    }
    m_DragDataInfo = std::move(info);
    return true;
}

void DragManager::ForceDestroy() {
    if (!m_DragDataInfo) return;
    // Taking the info out first makes IsDragging false during the visual's ForceDestroy, and a
    // nested call returns at once.
    const std::shared_ptr<DragDataInfo> info = std::move(m_DragDataInfo);
    if (DragEntryComponent* visual = LiveVisual(*info)) visual->ForceDestroy();
}

GVInputModule* DragManager::InputModule() const {
    if (GVDirector* d = GVDirector::SP()) return dynamic_cast<GVInputModule*>(d->GVInputModule());
    rt::EventSystem* es = rt::EventSystem::Current();
    return es ? dynamic_cast<GVInputModule*>(es->CurrentInputModule()) : nullptr;
}

void DragManager::_onLoop(float) {
    if (!m_DragDataInfo) return;
    if (!LiveVisual(*m_DragDataInfo)) {
        // Its visual went (with its panel, say): the drag reads as cancelled.
        m_DragDataInfo.reset();
        return;
    }
    // With a finger down the mouse release is not looked at. A touch 0 that is still going falls
    // through to the move step below, which reads the mouse state.
    if (rt::Input::TouchCount() > 0) {
        const rt::Touch touch = rt::Input::GetTouch(0);
        if (touch.phase == rt::TouchPhase::Ended || touch.phase == rt::TouchPhase::Canceled) {
            FindDropGo(touch.fingerId);
            return;
        }
    } else if (!rt::Input::TouchSupported() && rt::Input::GetMouseButtonUp(0)) {
        // Without touch the mouse drags: its release ends the drag like the end of touch 0.
        FindDropGo(GVInputModule::kMouseLeftId);
        return;
    }
    if (rt::Input::GetMouseButton(0)) {
        const rt::Vec2 p = rt::Input::MousePosition();
        if (DragEntryComponent* visual = LiveVisual(*m_DragDataInfo)) visual->MovePosition(MainCamera(), rt::Vec3{p.x, p.y, 0});
    }
}

// Resolves the drop from the pointer's current raycast. A missing module, pointer record, hit or
// target each just leaves target null, and the visual still hears OnDrop(false), so it can dispose
// of itself.
void DragManager::FindDropGo(int fingerId) {
    // Forgotten first: a callback may start the next drag.
    const std::shared_ptr<DragDataInfo> info = std::move(m_DragDataInfo);
    bool made = false;
    GVInputModule* module = InputModule();
    const rt::PointerEvent* e = module ? module->GetCurPointerData(fingerId) : nullptr;
    if (!module)
        rt::Log::Error("DragManager: there is no input module; the drag ends without a target");
    else if (!e)
        rt::Log::Warningf("DragManager: no pointer data for pointer {}; the drag ends without a target", fingerId);
    rt::SceneObject* hit = e && e->pointerCurrentRaycast.IsValid() ? e->pointerCurrentRaycast.object.Get() : nullptr;
    DropComponent* target = hit ? hit->GetComponent<DropComponent>() : nullptr;
    // A disabled target counts as none, so its DropJudge is not asked.
    if (target && !target->IsActiveAndEnabled()) target = nullptr;
    if (target && target->DropJudge(*info)) {
        target->OnDrop(*info);
        made = true;
    }
    // Logged when there was no target; one that refuses in DropJudge leaves no line here, and made
    // simply stays false.
    if (!target) rt::Log::Infof("DragManager: the drag ended over {}", hit ? "\"" + hit->Name() + "\", which takes no drop" : "nothing");
    // Looked up again because the target's callbacks may have destroyed the visual.
    if (DragEntryComponent* visual = LiveVisual(*info)) visual->OnDrop(made, *info);
}
