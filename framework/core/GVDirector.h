#pragma once
// The framework's root: start-up, the per-frame driver, screen adaptation, the scene-change
// camera set-up, application tags and the back button.
//
// The services of other framework folders (input module, 2D raycaster, UI canvas) are reached
// by their registered type names, so that this folder depends on nothing above it; see
// README.md.

#include "framework/core/GVEngineConfig.h"
#include "framework/core/GVLaunchApp.h"
#include "runtime/core/Component.h"
#include "runtime/core/Delegate.h"
#include "runtime/core/Routine.h"

#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {
class Camera;
class Scene;
class SceneObject;
}  // namespace rt

class GVDirector;

// The error that ends start-up when it cannot go on.
class GVNullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Logs a callback of a list that threw (one error line); the list goes on with the next one.
void GVLogCallbackFailure(std::exception_ptr failure);

using SceneIsReadyHandle = rt::Delegate<void()>;
using EscapeButtonHandle = rt::Delegate<void()>;
// Asked before the back button's handlers: true when it used the press (a panel closed).
using EscapeButtonFilter = rt::Delegate<bool()>;

// A list of callbacks replaced as a whole on every change: a change never disturbs a call in
// progress, and registering from another thread is safe.
template <class Handle>
class GVCallbackList {
public:
    void Add(Handle h) {
        std::lock_guard lock(m_mutex);
        auto next = std::make_shared<std::vector<Handle>>(m_list ? *m_list : std::vector<Handle>{});
        next->push_back(std::move(h));
        m_list = std::move(next);
    }
    // Takes out the last registration equal to h.
    void Remove(const Handle& h) {
        std::lock_guard lock(m_mutex);
        if (!m_list) return;
        auto next = std::make_shared<std::vector<Handle>>(*m_list);
        for (auto it = next->rbegin(); it != next->rend(); ++it) {
            if (*it == h) {
                next->erase(std::next(it).base());
                break;
            }
        }
        m_list = next->empty() ? nullptr : std::move(next);
    }
    bool Empty() const {
        std::lock_guard lock(m_mutex);
        return !m_list || m_list->empty();
    }
    // Calls every callback in registration order (callbacks of freed objects are skipped); one
    // that throws is logged and does not keep the others from running.
    void Invoke() const {
        std::shared_ptr<const std::vector<Handle>> list;
        {
            std::lock_guard lock(m_mutex);
            list = m_list;
        }
        if (!list) return;
        for (const Handle& h : *list) {
            if (!h.IsAlive()) continue;
            try {
                h();
            } catch (...) {
                GVLogCallbackFailure(std::current_exception());
            }
        }
    }
    // For callbacks that answer bool: calls them in registration order until one answers true
    // (a throwing one is logged and counts as false); whether one did.
    bool InvokeUntilTrue() const {
        std::shared_ptr<const std::vector<Handle>> list;
        {
            std::lock_guard lock(m_mutex);
            list = m_list;
        }
        if (!list) return false;
        for (const Handle& h : *list) {
            if (!h.IsAlive()) continue;
            try {
                if (h()) return true;
            } catch (...) {
                GVLogCallbackFailure(std::current_exception());
            }
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_list.reset();
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const std::vector<Handle>> m_list;
};

// The per-frame component on the director's hidden persistent object.
class GVDirectorGo : public rt::Component {
public:
    GVDirector* m_Director = nullptr;

    // Application notifications (raised on the bus with no arguments) and scene changes, while
    // this root's director is the current one.
    void OnApplicationPause(bool pause);
    void OnApplicationQuit();
    void OnSceneChanged(rt::Scene& scene);

protected:
    void OnAfterUpdate() override;

private:
    void checkEscapeButton();
};

class GVDirector {
public:
    static constexpr const char* Application_EnterBackground = "Application_EnterBackground";
    static constexpr const char* Application_EnterForeground = "Application_EnterForeground";
    static constexpr const char* Application_Exite = "Application_Exite";

    static GVDirector* SP() { return s_SP; }
    static GVCallbackList<SceneIsReadyHandle> SceneIsReadyMethod;
    static GVCallbackList<EscapeButtonHandle> EscapeButtonMethod;
    // Asked first on a back press; once one takes it, EscapeButtonMethod is not called.
    static GVCallbackList<EscapeButtonFilter> EscapeButtonFilters;

    // The start-up sequence; throws GVNullReferenceException when start-up cannot go on. Runs
    // once: a later call (a second start-up hook) is a caller error, logged and ignored.
    static void Initialize();
    // Hooks Initialize into the engine's start-up (before the first scene loads).
    static void InstallStartupHook();

    void LoadScene(std::string_view sceneName);
    // Routines started on the director's root survive scene loads.
    rt::RoutineHandle StartWaitingRoutine(rt::Routine routine, std::string name = {});
    void StopWaitingRoutine(rt::RoutineHandle routine);
    void StopWaitingRoutine(std::string_view mathodName);

    const GVEngineConfig* EngineConfig() const { return m_EngineConfig.get(); }
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    float UIScale() const { return m_UIScale; }
    float CameraSize() const { return m_CameraSize; }
    rt::Camera* MainCamera() const;
    // The input module component (a GVInputModule; cast where its type is known).
    rt::Component* GVInputModule() const;
    rt::Component* GVUICanvas() const;
    rt::Scene* CurScene() const;
    // Null once the director's object has been torn down (only the program's end does that).
    GVDirectorGo* Root() const { return m_Root.Get(); }

    // Screen adaptation as the director computes it once at start-up.
    struct Adaptation {
        float matchWidthOrHeight;
        float uiScale;
        float cameraSize;
    };
    static Adaptation ComputeAdaptation(float screenW, float screenH, rt::Vec2 reference, ScreenAdaptationEnum mode);

    // Drops the director and the services it published (test harness only).
    static void ResetForTests();

private:
    friend class GVDirectorGo;
    GVDirector() = default;
    void OnSceneChanged(rt::Scene& scene);

    static inline GVDirector* s_SP = nullptr;

    rt::Ref<GVDirectorGo> m_Root;
    rt::Ref<rt::Component> m_MainCamera;
    std::shared_ptr<GVEngineConfig> m_EngineConfig;
    float m_MatchWidthOrHeight = 0;
    float m_CameraSize = 0;
    float m_UIScale = 1;
    rt::Ref<rt::Scene> m_curScene;
    rt::Ref<rt::Component> m_GVInputModule;
    rt::Ref<rt::Component> m_GVUICanvas;
    std::unique_ptr<rt::Boxed> m_launch;
};
