/*
 * Registers the five pointer events as fields, so content can fill in the calls that the matching
 * handlers invoke when a notification arrives.
 */
#include "runtime/ui/PointerBindings.h"

#include "runtime/core/Registry.h"

namespace rt {

void PointerBindings::RegisterType(TypeRegistry& registry) {
    registry.Register<PointerBindings>("PointerBindings")
        .Field("m_OnDown", &PointerBindings::m_OnDown)
        .Field("m_OnUp", &PointerBindings::m_OnUp)
        .Field("m_OnClick", &PointerBindings::m_OnClick)
        .Field("m_OnEnter", &PointerBindings::m_OnEnter)
        .Field("m_OnExit", &PointerBindings::m_OnExit);
}

}  // namespace rt
