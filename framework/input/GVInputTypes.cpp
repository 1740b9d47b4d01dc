#include "framework/input/GVInputTypes.h"

#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVInputModule.h"
#include "runtime/core/Registry.h"

void GVRegisterInputTypes() {
    auto& r = rt::TypeRegistry::Get();
    r.Register<GVInputModule>("GVInputModule");
    r.Register<GV2DRaycaster>("GV2DRaycaster")
        .Field("m_MaxRayIntersections", &GV2DRaycaster::m_MaxRayIntersections)
        .Method("SetMaxRayIntersections", &GV2DRaycaster::SetMaxRayIntersections);
}
