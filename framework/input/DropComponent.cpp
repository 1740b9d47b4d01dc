/*
 * Registers the drop target type by name; its default answers are inline.
 */
#include "framework/input/DropComponent.h"

#include "runtime/core/Registry.h"

void DropComponent::RegisterType(rt::TypeRegistry& r) { r.Register<DropComponent>("DropComponent"); }
