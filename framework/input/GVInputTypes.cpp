/*
 * Puts the input components into the type registry by calling their RegisterType functions one
 * after another. The list covers pointer input, dragging, dialogs, paging, screen fitting and
 * image effects. A component added to this folder needs its header included above and a call below
 * if it is to be found by name through this function.
 */
#include "framework/input/GVInputTypes.h"

#include "framework/input/DragComponent.h"
#include "framework/input/DragEntryComponent.h"
#include "framework/input/DropComponent.h"
#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVBanChildrenTouch.h"
#include "framework/input/GVButtonScale.h"
#include "framework/input/GVButtonToggle.h"
#include "framework/input/GVDialogManager.h"
#include "framework/input/GVEventTriggerListener.h"
#include "framework/input/GVImageEffects.h"
#include "framework/input/GVImageGray.h"
#include "framework/input/GVInputModule.h"
#include "framework/input/GVPageIndicator.h"
#include "framework/input/GVPageView.h"
#include "framework/input/GVPointerSamples.h"
#include "framework/input/GVScreenFit.h"
#include "framework/input/GVUIFlippable.h"
#include "runtime/core/Registry.h"

void GVRegisterInputTypes() {
    // The registry is held by reference, so the entries land in the shared one and not in a local
    // copy.
    auto& r = rt::TypeRegistry::Get();
    GVInputModule::RegisterType(r);
    GV2DRaycaster::RegisterType(r);
    GVEventTriggerListener::RegisterType(r);
    GVButtonScale::RegisterType(r);
    GVButtonToggle::RegisterType(r);
    GVBanChildrenTouch::RegisterType(r);
    GVImageGray::RegisterType(r);
    DragEntryComponent::RegisterType(r);
    UIDragEntry::RegisterType(r);
    DropComponent::RegisterType(r);
    DragComponent::RegisterType(r);
    ScrollRectDragComponent::RegisterType(r);
    GVSampleFeedback::RegisterType(r);
    GVSampleDragSource::RegisterType(r);
    GVSampleDragVisual::RegisterType(r);
    GVSampleDropTarget::RegisterType(r);
    GVLayoutSafeArea::RegisterType(r);
    GVCanvasMatch::RegisterType(r);
    GVUILink::RegisterType(r);
    GVDialogManager::RegisterType(r);
    // This call also registers rt::ScrollView when the registry does not have it yet, since the
    // page view names it as its base.
    GVPageView::RegisterType(r);
    GVPageIndicator::RegisterType(r);
    GVUIFlippable::RegisterType(r);
    GVVignetteComponent::RegisterType(r);
    GVBloomComponent::RegisterType(r);
}
