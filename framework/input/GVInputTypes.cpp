#include "framework/input/GVInputTypes.h"

#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVDialogManager.h"
#include "framework/input/GVImageEffects.h"
#include "framework/input/GVInputModule.h"
#include "framework/input/GVScreenFit.h"
#include "runtime/core/Registry.h"

void GVRegisterInputTypes() {
    auto& r = rt::TypeRegistry::Get();
    GVInputModule::RegisterType(r);
    GV2DRaycaster::RegisterType(r);
    GVLayoutSafeArea::RegisterType(r);
    GVCanvasMatch::RegisterType(r);
    GVUILink::RegisterType(r);
    GVDialogManager::RegisterType(r);
    GVVignetteComponent::RegisterType(r);
    GVBloomComponent::RegisterType(r);
}
