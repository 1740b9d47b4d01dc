#include "framework/input/GVInputTypes.h"

#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVInputModule.h"
#include "runtime/core/Registry.h"

void GVRegisterInputTypes() {
    auto& r = rt::TypeRegistry::Get();
    GVInputModule::RegisterType(r);
    GV2DRaycaster::RegisterType(r);
}
