#pragma once
// Base of everything attached to a scene object.
//
// Lifecycle, in this order for each component:
//   OnCreate      once, when the component exists and its object is first active
//                 (inside a creation batch: when the batch ends, after all fields are set);
//   OnEnable      each time it becomes enabled and active in the hierarchy;
//   OnFirstFrame  once, before its first OnUpdate;
//   OnUpdate      every frame while enabled and active, in creation order;
//   OnAfterUpdate every frame after all updates;
//   OnDisable     each time it stops being enabled and active (also before destruction);
//   OnDestroy     once, when it is torn down (only if OnCreate ran).
// An exception thrown from any of these is logged with the object's name; the frame goes on.

#include "runtime/core/Object.h"
#include "runtime/core/Routine.h"

#include <string>
#include <string_view>

namespace rt {

class SceneObject;
class Transform;
class TypeRegistry;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject* Owner() const { return m_owner; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // True once Destroy was called on the component or its object.
    bool IsDestroying() const;

    template <class T>
    T* GetComponent() const;

    // Registered as "Component" (no fields; content cannot add it on its own).
    static void RegisterType(TypeRegistry& registry);

    // Starts a routine owned by this component (see Routine.h). Returns a null handle, and
    // logs, when its object is not active in the hierarchy; a disabled component on an active
    // object may start one.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(std::string_view name);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* m_owner = nullptr;
    unsigned long long m_order = 0;  // creation order: the order of the update phase
    bool m_enabled = true;
    bool m_created = false;       // OnCreate ran
    bool m_enableCalled = false;  // OnEnable ran and OnDisable is still due
    bool m_firstFrameDone = false;
    bool m_firstFrameQueued = false;
    bool m_destroyPending = false;
    bool m_batched = false;   // waiting for its creation batch to end
    bool m_tornDown = false;  // OnDisable/OnDestroy done, out of the engine's lists
};

}  // namespace rt
