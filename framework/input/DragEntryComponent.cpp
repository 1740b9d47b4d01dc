/*
 * Keeps a dragged UI visual under the pointer by turning the screen position into its parent
 * rectangle's local space; without a parent rectangle it stays put.
 */
#include "framework/input/DragEntryComponent.h"

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

void DragEntryComponent::RegisterType(rt::TypeRegistry& r) { r.Register<DragEntryComponent>("DragEntryComponent"); }

void UIDragEntry::MovePosition(rt::Camera* camera, rt::Vec3 mousePosition) {
    auto* parent = dynamic_cast<rt::RectTransform*>(GetTransform()->Parent());
    if (!parent) return;
    const rt::Canvas* canvas = Owner()->GetComponentInParent<rt::Canvas>();
    // Null tells the conversion to work without a camera, as a canvas with no event camera needs.
    const rt::Camera* cam = canvas && canvas->EventCamera() ? camera : nullptr;
    rt::Vec2 local;
    // A failed conversion leaves m_Pos and the transform at the last good place.
    if (!parent->ScreenPointToLocalPoint(mousePosition.xy(), cam, local)) return;
    m_Pos = local;
    GetTransform()->SetLocalPosition({m_Pos.x, m_Pos.y, 0});
}

void UIDragEntry::RegisterType(rt::TypeRegistry& r) { r.Register<UIDragEntry>("UIDragEntry").Base<DragEntryComponent>(); }
