#include "runtime/core/Engine.h"

#include "runtime/core/Component.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace rt {

namespace detail {
double NowScaled() { return Time::Elapsed(); }
double NowReal() { return Time::Realtime(); }
}  // namespace detail

struct Engine::RoutineRec {
    RoutineHandle handle;
    Ref<Component> owner;
    std::string name;
    Routine::Handle root;
    // What the innermost routine of the chain waits for since its last advance: a step looks at
    // this instead of walking into the coroutine frames of routines it would not resume.
    WaitKind waiting = WaitKind::None;
    bool cancelled = false;
    bool running = false;
    bool finished = false;
};

namespace {
// Whether a routine waiting for this kind of wait may resume in this kind of step.
bool MayResumeIn(WaitKind wait, bool endOfFrameStep) {
    switch (wait) {
        case WaitKind::None:
        case WaitKind::Child: return true;
        case WaitKind::EndOfFrame: return endOfFrameStep;
        default: return !endOfFrameStep;
    }
}
}  // namespace

Engine& Engine::Get() {
    static Engine& engine = RunState::Get().GetEngine();
    return engine;
}

Engine::Engine() : m_persistent(std::make_unique<Scene>("KeptAcrossScenes")) {}

void Engine::AddStartupHook(std::function<void()> hook) { m_startupHooks.push_back(std::move(hook)); }

void Engine::Boot(std::string_view firstScene) {
    if (!m_booted) {
        m_booted = true;
        for (auto& hook : m_startupHooks) hook();
    }
    // An empty screen that plays on is no start: the caller must hear that the scene failed.
    if (!SceneExists(firstScene)) throw std::runtime_error("there is no scene \"" + std::string(firstScene) + "\"");
    if (!LoadSceneNow(firstScene)) throw std::runtime_error("the first scene \"" + std::string(firstScene) + "\" does not load");
}

int Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
    m_hooks.Add(PhaseHook{m_nextHookId, phase, std::make_shared<const std::function<void()>>(std::move(hook))});
    return m_nextHookId++;
}

void Engine::RemovePhaseHook(int id) {
    m_hooks.RemoveAllIf([&](const PhaseHook& h) { return h.id == id; });
}

void Engine::RunHooks(Phase phase) {
    // A hook may add or remove hooks: the list's dispatch rule covers that without allocating.
    m_hooks.ForEach([phase](const PhaseHook& h) {
        if (h.phase != phase) return;
        try {
            (*h.fn)();
        } catch (const std::exception& ex) {
            Log::Errorf("Frame hook failed: {}", ex.what());
        } catch (...) {
            Log::Error("Frame hook failed");
        }
    });
}

// ---------------------------------------------------------------- frame

void Engine::Tick(float unscaledDt) {
    Time::BeginFrame(unscaledDt);
    m_inFrame = true;
    RunHooks(Phase::Input);
    RunHooks(Phase::Physics);
    RunHooks(Phase::EventSystem);
    RunUpdatePhase();
    StepRoutines(Step::Update);
    RunAfterUpdatePhase();
    StepRoutines(Step::EndOfFrame);
    RunTeardown();
    m_inFrame = false;
    if (m_hasPendingScene) {
        m_hasPendingScene = false;
        LoadSceneNow(std::exchange(m_pendingScene, {}));
    }
    RunHooks(Phase::Render);
}

void Engine::RunGuarded(Component* c, const char* what, void (Component::*fn)()) {
    try {
        (c->*fn)();
    } catch (const std::exception& ex) {
        Log::Errorf("{} of a component on \"{}\" failed: {}", what, c->Name(), ex.what());
    } catch (...) {
        Log::Errorf("{} of a component on \"{}\" failed", what, c->Name());
    }
}

void Engine::RunUpdatePhase() {
    // First frames: components that became active since the last frame.
    std::vector<Ref<Component>> first;
    first.swap(m_firstFrame);
    for (const Ref<Component>& ref : first) {
        Component* c = ref.Get();
        if (!c) continue;
        c->m_firstFrameQueued = false;
        if (c->m_firstFrameDone || c->m_destroyPending || !c->IsActiveAndEnabled()) continue;
        c->m_firstFrameDone = true;
        RunGuarded(c, "OnFirstFrame", &Component::OnFirstFrame);
    }
    const std::size_t n = m_components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_firstFrameDone || c->m_destroyPending || !c->IsActiveAndEnabled()) continue;
        RunGuarded(c, "OnUpdate", &Component::OnUpdate);
    }
}

void Engine::RunAfterUpdatePhase() {
    const std::size_t n = m_components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || c == m_runLast || !c->m_firstFrameDone || c->m_destroyPending || !c->IsActiveAndEnabled()) continue;
        RunGuarded(c, "OnAfterUpdate", &Component::OnAfterUpdate);
    }
    if (Component* last = m_runLast; last && !last->m_destroyPending && last->IsActiveAndEnabled())
        RunGuarded(last, "OnAfterUpdate", &Component::OnAfterUpdate);
}

void Engine::SetRunLast(Component* component) { m_runLast = component; }

// ---------------------------------------------------------------- components

void Engine::ComponentAdded(Component* c) {
    TouchHierarchy();
    c->m_order = m_nextOrder++;
    m_components.push_back(c);
    m_componentOrders.push_back(c->m_order);
    if (c->m_owner->m_tornDown) {
        // Added by a teardown callback to an object on its way out: it never starts, and the
        // object's teardown takes it out of the lists again.
        c->m_destroyPending = true;
        return;
    }
    if (m_batchDepth > 0) {
        c->m_batched = true;
        m_batched.push_back(c);
        return;
    }
    if (c->m_owner->ActiveInHierarchy()) ActivateComponent(c);
}

void Engine::ActivateComponent(Component* c) {
    // A component whose object (or an ancestor of it) is already doomed never starts: this
    // happens when an object is destroyed inside the creation batch that made it.
    if (c->m_destroyPending) return;
    for (const SceneObject* o = c->m_owner; o; o = o->Parent())
        if (o->IsDestroying()) return;
    if (!c->m_created) {
        c->m_created = true;
        RunGuarded(c, "OnCreate", &Component::OnCreate);
        if (c->m_destroyPending || !c->m_owner->ActiveInHierarchy()) return;
    }
    if (c->m_enabled && !c->m_enableCalled) {
        c->m_enableCalled = true;
        RunGuarded(c, "OnEnable", &Component::OnEnable);
    }
    if (c->m_enabled && !c->m_firstFrameDone && !c->m_firstFrameQueued) {
        c->m_firstFrameQueued = true;
        m_firstFrame.push_back(c);
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (c->m_enableCalled) {
        c->m_enableCalled = false;
        RunGuarded(c, "OnDisable", &Component::OnDisable);
    }
    if (!c->m_owner->ActiveInHierarchy()) StopAllRoutines(c);
}

void Engine::BeginCreationBatch() { ++m_batchDepth; }

void Engine::EndCreationBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0) return;
    std::vector<Component*> batch;
    batch.swap(m_batched);
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
        if (r) r->m_batched = false;
    }
    for (auto& r : refs) {
        Component* c = r.Get();
        if (c && c->m_owner->ActiveInHierarchy()) ActivateComponent(c);
    }
}

// ---------------------------------------------------------------- destruction

void Engine::QueueDestroy(SceneObject* o) {
    if (o->m_destroyPending) return;
    TouchHierarchy();
    o->m_destroyPending = true;
    m_destroyObjects.push_back(o);
}

void Engine::QueueDestroy(Component* c) {
    if (c->m_destroyPending) return;
    TouchHierarchy();
    c->m_destroyPending = true;
    m_destroyComponents.push_back(c);
}

void Engine::TeardownComponent(Component* c) {
    if (c->m_tornDown) return;
    TouchHierarchy();
    c->m_tornDown = true;
    if (c->m_enableCalled) {
        c->m_enableCalled = false;
        RunGuarded(c, "OnDisable", &Component::OnDisable);
    }
    if (c->m_created) RunGuarded(c, "OnDestroy", &Component::OnDestroy);
    StopAllRoutines(c);
    // Found by its creation order, without a scan: tearing down a scene stays linear.
    auto it = std::lower_bound(m_componentOrders.begin(), m_componentOrders.end(), c->m_order);
    if (it != m_componentOrders.end() && *it == c->m_order) {
        Component*& entry = m_components[std::size_t(it - m_componentOrders.begin())];
        if (entry == c) {
            entry = nullptr;
            m_componentsDirty = true;
        }
    }
    if (c->m_batched) std::erase(m_batched, c);
    if (m_runLast == c) m_runLast = nullptr;
}

void Engine::TeardownObject(SceneObject* o) {
    o->m_destroyPending = true;
    o->m_tornDown = true;
    for (std::size_t i = o->m_children.size(); i-- > 0;) {
        if (i < o->m_children.size()) TeardownObject(o->m_children[i].get());
    }
    // Last added first. A teardown callback may add components to this very object; they are
    // torn down too (the walk starts again from the new end), or the engine would keep pointers
    // to them once the object is freed.
    for (std::size_t i = o->m_components.size(); i-- > 0;) {
        const std::size_t before = o->m_components.size();
        Component* c = o->m_components[i].get();
        if (!c->m_tornDown) {
            c->m_destroyPending = true;
            TeardownComponent(c);
        }
        if (o->m_components.size() != before) i = o->m_components.size();
    }
}

void Engine::TeardownRoots(Scene& scene) {
    // Roots made by teardown callbacks land in this scene too (it is still the active one) and
    // are torn down with it: the walk starts again from the new end. Each root is visited once
    // otherwise, so a scene's teardown is linear in its objects and components.
    for (std::size_t i = scene.m_roots.size(); i-- > 0;) {
        const std::size_t before = scene.m_roots.size();
        if (SceneObject* root = scene.m_roots[i].get(); !root->m_tornDown) TeardownObject(root);
        if (scene.m_roots.size() != before) i = scene.m_roots.size();
    }
}

void Engine::DestroyLater(SceneObject* o, float delaySeconds) {
    m_destroyLater.push_back(Delayed{o, Time::Elapsed() + delaySeconds});
}

void Engine::RunTeardown() {
    if (!m_destroyLater.empty()) {
        const double now = Time::Elapsed();
        std::erase_if(m_destroyLater, [&](const Delayed& d) {
            SceneObject* o = d.object.Get();
            if (!o) return true;
            if (d.at > now) return false;
            QueueDestroy(o);
            return true;
        });
    }
    // Teardown callbacks may destroy more; keep going until nothing is left (bounded).
    for (int round = 0; round < 64 && (!m_destroyObjects.empty() || !m_destroyComponents.empty()); ++round) {
        std::vector<Component*> comps;
        comps.swap(m_destroyComponents);
        std::vector<Ref<Component>> compRefs(comps.begin(), comps.end());
        for (auto& r : compRefs) {
            Component* c = r.Get();
            if (!c) continue;
            SceneObject* owner = c->m_owner;
            if (owner->m_destroyPending) continue;  // goes with its object
            TeardownComponent(c);
            auto& list = owner->m_components;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<SceneObject*> objs;
        objs.swap(m_destroyObjects);
        std::vector<Ref<SceneObject>> objRefs(objs.begin(), objs.end());
        // Objects under an ancestor that is also being destroyed go with it.
        for (auto& r : objRefs) {
            SceneObject* o = r.Get();
            if (!o) continue;
            bool ancestorDies = false;
            for (SceneObject* p = o->m_parent; p && !ancestorDies; p = p->m_parent) ancestorDies = p->m_destroyPending;
            if (ancestorDies) continue;
            TeardownObject(o);
            std::unique_ptr<SceneObject> owned = o->Detach();
            owned.reset();
        }
    }
    CompactComponents();
}

void Engine::CompactComponents() {
    if (!m_componentsDirty) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < m_components.size(); ++r) {
        if (!m_components[r]) continue;
        m_components[w] = m_components[r];
        m_componentOrders[w] = m_componentOrders[r];
        ++w;
    }
    m_components.resize(w);
    m_componentOrders.resize(w);
    m_componentsDirty = false;
}

// ---------------------------------------------------------------- scenes

void Engine::AddSceneSource(SceneSource source) { m_sources.push_back(std::move(source)); }

bool Engine::SceneExists(std::string_view name) const {
    for (auto& s : m_sources)
        if (s.exists && s.exists(name)) return true;
    return false;
}

bool Engine::LoadScene(std::string_view name) {
    if (!SceneExists(name)) {
        Log::Errorf("Scene \"{}\" does not exist", name);
        return false;
    }
    m_pendingScene = std::string(name);
    m_hasPendingScene = true;
    return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
    if (m_inFrame) {
        // Tearing the scenes down under the running phase would free the components it is
        // iterating; the load waits for the end of this frame instead.
        Log::Errorf("Scene \"{}\" was asked to load at once during a frame; it loads at the end of the frame", name);
        return LoadScene(name);
    }
    for (auto& s : m_sources) {
        if (!s.exists || !s.exists(name)) continue;
        auto next = std::make_unique<Scene>(std::string(name));
        ReplaceScenes(nullptr);
        m_active = std::move(next);
        bool ok = false;
        try {
            ok = s.build(name, *m_active);
        } catch (const std::exception& ex) {
            Log::Errorf("Scene \"{}\" failed to load: {}", name, ex.what());
        }
        if (!ok) Log::Errorf("Scene \"{}\" is broken; it is active but may be empty", name);
        m_sceneListeners.Emit(*m_active);
        return ok;
    }
    Log::Errorf("Scene \"{}\" does not exist", name);
    return false;
}

void Engine::ReplaceScenes(std::unique_ptr<Scene> next) {
    TouchHierarchy();
    if (m_active) {
        Scene* old = m_active.get();
        TeardownRoots(*old);
        // Objects queued for destruction inside the old scene go with it.
        std::erase_if(m_destroyObjects, [&](SceneObject* o) { return o->m_scene == old; });
        std::erase_if(m_destroyComponents, [&](Component* c) { return c->m_owner->m_scene == old; });
        m_active.reset();
        CompactComponents();
    }
    m_active = std::move(next);
}

Scene& Engine::SceneForNewObjects() {
    if (!m_active) m_active = std::make_unique<Scene>("Untitled");
    return *m_active;
}

Connection Engine::OnActiveSceneChanged(std::function<void(Scene&)> listener) {
    return m_sceneListeners.Connect(std::move(listener));
}
Connection Engine::OnActiveSceneChanged(Delegate<void(Scene&)> listener) { return m_sceneListeners.Connect(listener); }

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine, std::string name) {
    if (!routine) return {};
    auto rec = std::make_unique<RoutineRec>();
    rec->handle = RoutineHandle{m_nextRoutineId++};
    rec->owner = owner;
    rec->name = std::move(name);
    rec->root = routine.Release();
    RoutineRec& r = *rec;
    m_routines.push_back(std::move(rec));
    RoutineHandle h = r.handle;
    Advance(r, Step::Start);
    ReapRoutines();
    return h;
}

bool Engine::Advance(RoutineRec& rec, Step step) {
    // Resumes the innermost routine of the chain while it is ready; returns true when the whole
    // chain has finished.
    rec.running = true;
    ++m_routineDepth;
    const long frame = Time::FrameCount();
    const long outerFrame = std::exchange(detail::g_resumePoint.frame, frame);
    for (;;) {
        if (rec.cancelled) {
            m_routinesToReap = true;
            break;
        }
        Routine::Handle h = rec.root;
        Routine::Handle parent;
        while (h.promise().wait == WaitKind::Child && h.promise().child) {
            parent = h;
            h = h.promise().child;
        }
        auto& p = h.promise();
        if (h.done()) {
            if (p.error) {
                try {
                    std::rethrow_exception(p.error);
                } catch (const std::exception& ex) {
                    Log::Errorf("Routine \"{}\" on \"{}\" failed: {}", rec.name, rec.owner ? rec.owner->Name() : "", ex.what());
                } catch (...) {
                    Log::Errorf("Routine \"{}\" on \"{}\" failed", rec.name, rec.owner ? rec.owner->Name() : "");
                }
                rec.finished = true;
                m_routinesToReap = true;
                break;
            }
            if (!parent) {
                rec.finished = true;
                m_routinesToReap = true;
                break;
            }
            parent.promise().child.destroy();
            parent.promise().child = {};
            parent.promise().wait = WaitKind::None;
            continue;
        }
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None: ready = true; break;
            case WaitKind::Frame: ready = step == Step::Update && frame > p.suspendedFrame; break;
            case WaitKind::Seconds:
                ready = step == Step::Update && frame > p.suspendedFrame && Time::Elapsed() + 1e-9 >= p.until;
                break;
            case WaitKind::RealSeconds:
                ready = step == Step::Update && frame > p.suspendedFrame && Time::Realtime() + 1e-9 >= p.until;
                break;
            case WaitKind::EndOfFrame:
                ready = step == Step::EndOfFrame && m_inFrame && !(p.suspendedAtEndOfFrame && frame == p.suspendedFrame);
                break;
            case WaitKind::Until:
                ready = step == Step::Update && frame > p.suspendedFrame && (!p.predicate || p.predicate());
                break;
            case WaitKind::Child: ready = true; break;  // the child was awaited empty
        }
        if (!ready) {
            rec.waiting = p.wait;
            break;
        }
        p.wait = WaitKind::None;
        if (p.predicate) p.predicate = nullptr;
        h.resume();
    }
    detail::g_resumePoint.frame = outerFrame;
    --m_routineDepth;
    rec.running = false;
    return rec.finished;
}

void Engine::StepRoutines(Step step) {
    const bool endOfFrame = step == Step::EndOfFrame;
    const bool wasEnd = std::exchange(detail::g_resumePoint.endOfFrameStep, endOfFrame);
    const std::size_t n = m_routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineRec* r = m_routines[i].get();
        if (!r || r->cancelled || r->finished) continue;
        // Most routines wait for a kind of step that is not this one (a frame, or seconds, wait
        // for the update step; the end of the frame for its own): those are passed over
        // without walking into them. One whose owner is gone is dropped in its own step.
        if (!MayResumeIn(r->waiting, endOfFrame)) continue;
        if (!r->owner) {
            r->cancelled = true;
            m_routinesToReap = true;
            continue;
        }
        Advance(*r, step);
    }
    detail::g_resumePoint.endOfFrameStep = wasEnd;
    ReapRoutines();
}

void Engine::ReapRoutines() {
    // Most steps end no routine: the list is only walked when one was cancelled or finished.
    if (m_routineDepth > 0 || !m_routinesToReap) return;
    m_routinesToReap = false;
    std::erase_if(m_routines, [](const std::unique_ptr<RoutineRec>& r) {
        if (!r->cancelled && !r->finished) return false;
        if (r->root) r->root.destroy();
        return true;
    });
}

template <class Match>
void Engine::CancelRoutinesIf(Match match) {
    for (auto& r : m_routines)
        if (match(*r)) {
            r->cancelled = true;
            m_routinesToReap = true;
        }
    ReapRoutines();
}

void Engine::StopRoutine(RoutineHandle handle) {
    CancelRoutinesIf([handle](const RoutineRec& r) { return r.handle == handle; });
}

void Engine::StopRoutines(const Component* owner, std::string_view name) {
    CancelRoutinesIf([owner, name](const RoutineRec& r) { return r.owner.Get() == owner && r.name == name; });
}

void Engine::StopAllRoutines(const Component* owner) {
    CancelRoutinesIf([owner](const RoutineRec& r) { return r.owner.Get() == owner; });
}

std::size_t Engine::RunningRoutineCount() const {
    std::size_t n = 0;
    for (auto& r : m_routines) n += (r->cancelled || r->finished) ? 0 : 1;
    return n;
}

// ---------------------------------------------------------------- reset

void Engine::Reset() {
    ReplaceScenes(nullptr);
    if (m_persistent) TeardownRoots(*m_persistent);
    m_persistent = std::make_unique<Scene>("KeptAcrossScenes");
    m_routineDepth = 0;
    CancelRoutinesIf([](const RoutineRec&) { return true; });
    m_components.clear();
    m_componentOrders.clear();
    m_componentsDirty = false;
    m_firstFrame.clear();
    m_batched.clear();
    m_batchDepth = 0;
    m_destroyObjects.clear();
    m_destroyComponents.clear();
    m_destroyLater.clear();
    m_runLast = nullptr;
    m_hooks.Clear();
    m_startupHooks.clear();
    m_sources.clear();
    m_sceneListeners.Clear();
    m_booted = false;
    m_hasPendingScene = false;
    m_pendingScene.clear();
    m_inFrame = false;
    Time::Reset();
}

}  // namespace rt
