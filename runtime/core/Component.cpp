/*
 * Answers questions about a component from its own flags and its owner, and hands activation and
 * routines to the engine. Without an owner a component counts as inactive: it has no transform,
 * starts no routine, and enabling it runs no callback.
 */
#include "runtime/core/Component.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"

namespace rt {

Component::~Component() = default;

Transform* Component::GetTransform() const { return m_owner ? m_owner->GetTransform() : nullptr; }

const std::string& Component::Name() const {
    // Static, so the returned reference stays valid when there is no owner.
    static const std::string none;
    return m_owner ? m_owner->Name() : none;
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_owner && m_owner->ActiveInHierarchy(); }

bool Component::IsDestroying() const { return m_destroyPending || (m_owner && m_owner->IsDestroying()); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Engine::Get().TouchHierarchy();
    // The flag is already stored here because ActivateComponent reads it before running OnEnable.
    // A batched component is left alone: EndCreationBatch activates it later with the flag's value
    // at that time.
    if (!m_owner || !m_owner->ActiveInHierarchy() || m_batched) return;
    if (enabled)
        Engine::Get().ActivateComponent(this);
    else
        Engine::Get().DeactivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!IsActiveAndEnabled() && !(m_owner && m_owner->ActiveInHierarchy())) {
        Log::Errorf("Cannot start routine \"{}\" on inactive object \"{}\"", name, Name());
        return {};
    }
    return Engine::Get().StartRoutine(this, std::move(routine), std::move(name));
}
void Component::StopRoutine(RoutineHandle handle) { Engine::Get().StopRoutine(handle); }
void Component::StopRoutines(std::string_view name) { Engine::Get().StopRoutines(this, name); }
void Component::StopAllRoutines() { Engine::Get().StopAllRoutines(this); }

void Component::RegisterType(TypeRegistry& registry) {
    registry.Register<Component>("Component").NotAddable().Property("m_Enabled", &Component::Enabled, &Component::SetEnabled);
}

}  // namespace rt
