/*
 * Fills the shared type registry with the 2D physics components, then the pointer raycaster, in
 * one call.
 */
#include "runtime/physics2d/PhysicsTypes.h"

#include "runtime/core/Registry.h"
#include "runtime/physics2d/Physics2D.h"
#include "runtime/physics2d/PhysicsRaycaster2D.h"

namespace rt {

void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Get();
    Physics2D::RegisterTypes(r);
    PhysicsRaycaster2D::RegisterType(r);
}

}  // namespace rt
