#pragma once
namespace rt {
// Registers the event system's component types with rt::TypeRegistry.
void RegisterEventTypes();
}  // namespace rt
