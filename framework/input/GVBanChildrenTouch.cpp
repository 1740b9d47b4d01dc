/*
 * Registers the touch ban with its flag and setter, so both can be reached by name.
 */
#include "framework/input/GVBanChildrenTouch.h"

#include "runtime/core/Registry.h"

void GVBanChildrenTouch::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVBanChildrenTouch>("GVBanChildrenTouch").Field("m_IsBan", &GVBanChildrenTouch::m_IsBan).Method("SetIsBan", &GVBanChildrenTouch::SetIsBan);
}
