#pragma once
// The engine: one frame at a time, always in this order:
//   1 Input         device state latched (hook)
//   2 Physics       world step, then contact events (hook)
//   3 EventSystem   input modules, pointer notifications (hook)
//   4 update        OnFirstFrame of new components, then OnUpdate in creation order
//   5 routines      waits for a frame or for time resume
//   6 after-update  OnAfterUpdate; the component set with SetRunLast goes last
//   7 end of frame  routines waiting for the end of the frame resume
//   8 teardown      destroyed objects are torn down; a pending scene load replaces the scenes
//   9 Render        (hook; the front end draws)
// Other libraries plug into steps 1-3 and 9 with phase hooks, so the core knows none of them.

#include "runtime/core/DispatchList.h"
#include "runtime/core/Object.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Component;
class Scene;
class SceneObject;

enum class Phase { Input, Physics, EventSystem, Render };

// Where scenes come from (content files, test builders). Build fills an empty scene.
struct SceneSource {
    std::function<bool(std::string_view name)> exists;
    std::function<bool(std::string_view name, Scene& into)> build;
};

class Engine {
public:
    static Engine& Get();

    // Runs the start-up hooks (once), then loads the first scene at once. A first scene that
    // does not exist or does not load (its content errors are logged) is a failed start: Boot
    // throws std::runtime_error, as it does when a hook throws.
    void Boot(std::string_view firstScene);
    // Hooks called by Boot before the first scene loads, in registration order. An exception
    // from a hook propagates out of Boot (start-up failed).
    void AddStartupHook(std::function<void()> hook);

    void Tick(float unscaledDt);
    bool InFrame() const { return m_inFrame; }

    int AddPhaseHook(Phase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    // Scene loading. LoadScene asks for a load that happens at the end of the current frame (or
    // of the next frame when called between frames); LoadSceneNow replaces the scenes at once.
    // LoadSceneNow from inside a frame is a caller error: it is logged and becomes LoadScene,
    // since freeing the scenes under the running phase would free what it iterates. Unknown
    // names are refused with an error line and leave the loaded scenes as they are.
    void AddSceneSource(SceneSource source);
    bool SceneExists(std::string_view name) const;
    bool LoadScene(std::string_view name);
    bool LoadSceneNow(std::string_view name);
    Scene* ActiveScene() const { return m_active.get(); }
    Scene* PersistentScene() const { return m_persistent.get(); }
    // Called after each change of the active scene (including the first) with the new scene,
    // until disconnected (or, for a delegate, until its owner is freed).
    Connection OnActiveSceneChanged(std::function<void(Scene&)> listener);
    Connection OnActiveSceneChanged(Delegate<void(Scene&)> listener);

    // The component whose OnAfterUpdate runs after every other one (the framework's driver).
    void SetRunLast(Component* component);

    // Creation batches defer OnCreate/OnEnable of components added inside them until the
    // outermost batch ends, so a loader can set every field and reference first.
    void BeginCreationBatch();
    void EndCreationBatch();

    // Routines (normally reached through Component::StartRoutine).
    RoutineHandle StartRoutine(Component* owner, Routine routine, std::string name);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component* owner, std::string_view name);
    void StopAllRoutines(const Component* owner);
    std::size_t RunningRoutineCount() const;

    // Tears everything down at once (all scenes, kept objects, routines, hooks, clock). For the
    // test harness and for program exit.
    void Reset();

    // The scene new root objects join: the active one (made empty when there is none).
    Scene& SceneForNewObjects();

    // Changes whenever an object or a component is added, removed, moved in the hierarchy,
    // activated or deactivated, enabled or disabled, or queued for destruction: lists kept in
    // hierarchy order (the drawer's renderers, the cameras) are rebuilt only then.
    std::uint64_t HierarchyVersion() const { return m_hierarchyVersion; }

private:
    // The object model's calls into the frame: lifecycle and deferred destruction.
    friend class Component;
    friend class SceneObject;
    friend class Transform;
    friend void KeepAcrossScenes(SceneObject* object);
    friend void Destroy(SceneObject* object);
    friend void Destroy(SceneObject* object, float delaySeconds);
    friend void Destroy(Component* component);
    void ComponentAdded(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void QueueDestroy(SceneObject* o);
    void DestroyLater(SceneObject* o, float delaySeconds);
    void QueueDestroy(Component* c);
    void RunGuarded(Component* c, const char* what, void (Component::*fn)());
    void TouchHierarchy() { ++m_hierarchyVersion; }

    friend class RunState;  // owns the engine
    Engine();
    struct RoutineRec;
    enum class Step { Start, Update, EndOfFrame };

    void RunUpdatePhase();
    void RunAfterUpdatePhase();
    void StepRoutines(Step step);
    bool Advance(RoutineRec& rec, Step step);
    void ReapRoutines();
    template <class Match>
    void CancelRoutinesIf(Match match);
    void RunTeardown();
    void TeardownObject(SceneObject* o);
    void TeardownComponent(Component* c);
    void TeardownRoots(Scene& scene);
    void ReplaceScenes(std::unique_ptr<Scene> next);
    void RunHooks(Phase phase);

    std::vector<std::function<void()>> m_startupHooks;
    bool m_booted = false;
    bool m_inFrame = false;
    // Shared so that a dispatch holds a hook without copying (and allocating) the function.
    struct PhaseHook {
        int id;
        Phase phase;
        std::shared_ptr<const std::function<void()>> fn;
        friend bool operator==(const PhaseHook& a, const PhaseHook& b) { return a.id == b.id; }
    };
    DispatchList<PhaseHook> m_hooks;
    int m_nextHookId = 1;

    std::vector<SceneSource> m_sources;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::string m_pendingScene;
    bool m_hasPendingScene = false;
    Signal<Scene&> m_sceneListeners;

    // Components in creation order; null entries were torn down and are compacted away.
    std::vector<Component*> m_components;
    // The creation order of each entry of m_components (kept for null entries too): the list is
    // sorted by it, so teardown finds a component by binary search.
    std::vector<unsigned long long> m_componentOrders;
    bool m_componentsDirty = false;
    void CompactComponents();
    // Weak: a component freed before its first frame reads as null, with no scan at teardown.
    std::vector<Ref<Component>> m_firstFrame;
    Component* m_runLast = nullptr;
    unsigned long long m_nextOrder = 1;

    int m_batchDepth = 0;
    std::vector<Component*> m_batched;

    std::vector<std::unique_ptr<RoutineRec>> m_routines;
    unsigned long long m_nextRoutineId = 1;
    int m_routineDepth = 0;
    bool m_routinesToReap = false;  // a routine was cancelled or finished since the last reap

    std::uint64_t m_hierarchyVersion = 1;
    std::vector<SceneObject*> m_destroyObjects;
    struct Delayed {
        Ref<SceneObject> object;
        double at;  // scaled time
    };
    std::vector<Delayed> m_destroyLater;
    std::vector<Component*> m_destroyComponents;
};

}  // namespace rt
