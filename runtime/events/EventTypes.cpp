/*
 * Passes the shared type registry to EventSystem, which registers its own fields.
 */
#include "runtime/events/EventTypes.h"

#include "runtime/core/Registry.h"
#include "runtime/events/EventSystem.h"

namespace rt {

void RegisterEventTypes() { EventSystem::RegisterType(TypeRegistry::Get()); }

}  // namespace rt
