#pragma once
namespace rt {
// Registers the 2D physics components (colliders, bodies, joints, the 2D raycaster) with
// rt::TypeRegistry (Physics2D::Install adds the physics phase).
void RegisterPhysicsTypes();
}  // namespace rt
