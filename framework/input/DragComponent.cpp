/*
 * Turns a pointer gesture on an element into a drag. OnFirstFrame() finds the IDrag on the same
 * object, and startDrag() passes what it supplies to DragManager. The scroll variant forwards
 * pointer events to its parent scroll view until the vertical threshold is reached, then tries
 * startDrag().
 */
#include "framework/input/DragComponent.h"

#include "framework/input/DragManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollView.h"

#include <cmath>

void DragComponent::OnFirstFrame() {
    for (const auto& c : Owner()->Components())
        if (dynamic_cast<IDrag*>(c.get()) && !c->IsDestroying()) {
            // The first live match in component order wins. It is held as a component and cast
            // back to IDrag on each use.
            m_IDrag = c.get();
            return;
        }
}

IDrag* DragComponent::GetIDrag() const { return dynamic_cast<IDrag*>(m_IDrag.Get()); }

bool DragComponent::startDrag() {
    IDrag* source = GetIDrag();
    if (!source) {
        rt::Log::Errorf("The drag trigger on \"{}\" has no IDrag on its object; nothing is dragged", Name());
        return false;
    }
    std::shared_ptr<DragDataInfo> info = source->StartDrag();
    if (!info) {
        rt::Log::Errorf("The IDrag on \"{}\" gave no drag; nothing is dragged", Name());
        return false;
    }
    return DragManager::SP()->StartDrag(std::move(info));
}

void DragComponent::RegisterType(rt::TypeRegistry& r) { r.Register<DragComponent>("DragComponent"); }

void ScrollRectDragComponent::OnFirstFrame() {
    // Needed for the IDrag lookup; without it each pull would be refused.
    DragComponent::OnFirstFrame();
    m_ScrollRect = Owner()->GetComponentInParent<rt::ScrollView>();
}

void ScrollRectDragComponent::HandlePotentialDrag(rt::PointerEvent& e) {
    if (rt::ScrollView* s = m_ScrollRect.Get()) s->HandlePotentialDrag(e);
}

void ScrollRectDragComponent::HandleBeginDrag(rt::PointerEvent& e) {
    m_OffsetNum = e.position.y;
    m_refused = false;
    if (rt::ScrollView* s = m_ScrollRect.Get()) s->HandleBeginDrag(e);
}

void ScrollRectDragComponent::HandleDrag(rt::PointerEvent& e) {
    rt::ScrollView* s = m_ScrollRect.Get();
    // The distance counts both ways and includes the limit: from y 300 with threshold 55, the pull
    // starts at 245 or below and at 355 or above.
    if (!m_refused && std::fabs(m_OffsetNum - e.position.y) >= m_Threshold) {
        if (startDrag()) {
            // The gesture leaves the scroll view: it hears the end of its drag now, so it
            // settles (springs back, keeps its inertia) instead of staying held.
            if (s) s->HandleEndDrag(e);
            e.pointerDrag = nullptr;
            return;
        }
        // Nothing to pull out: the gesture goes on scrolling (and the failure was told once).
        m_refused = true;
    }
    if (s) s->HandleDrag(e);
}

void ScrollRectDragComponent::HandleEndDrag(rt::PointerEvent& e) {
    if (rt::ScrollView* s = m_ScrollRect.Get()) s->HandleEndDrag(e);
}

void ScrollRectDragComponent::RegisterType(rt::TypeRegistry& r) {
    // The check refuses 0 because any drag event, even one without vertical movement, would then
    // reach the threshold.
    r.Register<ScrollRectDragComponent>("ScrollRectDragComponent")
        .Base<DragComponent>()
        .Field("m_Threshold", &ScrollRectDragComponent::m_Threshold,
               [](float v, std::string& e) { return v > 0 || (e = "must be greater than 0", false); });
}
