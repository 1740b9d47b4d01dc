/*
 * Starts the framework once and then drives it from engine callbacks. Initialize() makes the
 * hidden root object, loads the configuration, creates the services, works out the screen
 * adaptation, sets up the UI canvas and at last runs the launch class; later steps rely on earlier
 * ones. From then on the root component hands scene changes to the director, turns pause and quit
 * into bus events, and updates the services and checks Escape in OnAfterUpdate(). ResetForTests()
 * takes it all down through the same static pointers.
 */
#include "framework/core/GVDirector.h"

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVEventManager.h"
#include "framework/core/GVExecuteMgr.h"
#include "framework/core/GVSchedule.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"

#include <cassert>

// These lists are static and outlive a director, so ResetForTests() has to clear them.
GVCallbackList<SceneIsReadyHandle> GVDirector::SceneIsReadyMethod;
GVCallbackList<EscapeButtonHandle> GVDirector::EscapeButtonMethod;
GVCallbackList<EscapeButtonFilter> GVDirector::EscapeButtonFilters;

namespace {
// Says that the Resources folder holds no engine configuration file.
constexpr const char* kNoEngineConfig = "Resources文件夹下没有引擎配置文件!";
// Says that no launch class has been set for the game.
constexpr const char* kNoLaunchClass = "你没有设置游戏启动类!";

// Names under which other framework folders register what the director creates.
constexpr const char* kInputModuleType = "GVInputModule";
constexpr const char* kRaycasterType = "GV2DRaycaster";
constexpr const char* kCanvasType = "GVUICanvas";
constexpr const char* kCanvasTemplate = "GVUICanvas";

// Returns the first component, not being destroyed, that the registered type's cast accepts.
// Working by name spares this code the headers of the folders that define those types. Null when
// the name is not registered or nothing matches.
rt::Component* FindComponentByTypeName(rt::SceneObject& o, std::string_view typeName) {
    auto& reg = rt::TypeRegistry::Get();
    const rt::TypeInfo* info = reg.Find(typeName);
    if (!info || !info->cast) return nullptr;
    for (auto& c : o.Components())
        if (!c->IsDestroying() && info->cast(c.get())) return c.get();
    return nullptr;
}
}  // namespace

// Rethrowing is the way to get at the exception behind the pointer; the second catch takes types
// that do not derive from std::exception.
void GVLogCallbackFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& ex) {
        rt::Log::Errorf("GVDirector: a callback threw: {}", ex.what());
    } catch (...) {
        rt::Log::Errorf("GVDirector: a callback threw a non-standard exception");
    }
}

// ---------------------------------------------------------------- start-up

GVDirector::Adaptation GVDirector::ComputeAdaptation(float W, float H, rt::Vec2 reference, ScreenAdaptationEnum mode) {
    // Example for FixHeight with a 640 by 1136 reference. A 1000 by 1000 screen has r = 1, and
    // 1136 >= 640 matches the height: scale 1.136, camera size 5.68. A 1000 by 2000 screen has r =
    // 2, and 568 < 640 matches the width: scale 0.64, camera size 2 * 640 / 200 = 6.4.
    const float r = H / W;
    const float Rx = reference.x, Ry = reference.y;
    // FixHeight lets a tie match the height, FixWidth lets a tie match the width.
    const bool matchHeight = mode == ScreenAdaptationEnum::FixHeight ? (Ry / r >= Rx) : (Rx / r > Ry);
    if (matchHeight) return Adaptation{1.f, Ry / H, Ry / 200.f};
    return Adaptation{0.f, Rx / W, (r * Rx) / 200.f};
}

void GVDirector::InstallStartupHook() { rt::Engine::Get().AddStartupHook(&GVDirector::Initialize); }

void GVDirector::Initialize() {
    // A second director would drive the bus flush and the scheduler pass a second time per frame.
    assert(!s_SP && "GVDirector::Initialize runs once");
    if (s_SP) {
        rt::Log::Errorf("GVDirector::Initialize runs once; the second call is ignored");
        return;
    }
    rt::Engine& engine = rt::Engine::Get();
    auto* director = new GVDirector();
    // The director and the services it made go with the run state's reset.
    rt::RunState::Get().AddReset("GVDirector", &GVDirector::ResetForTests);

    // The hidden object that survives scene loads, with the per-frame component and the
    // input module.
    rt::SceneObject* go = rt::SceneObject::Create("GVDirectorGo");
    auto* root = go->AddComponent<GVDirectorGo>();
    // A plain pointer back to the director; ResetForTests() must null it before deleting the
    // director.
    root->m_Director = director;
    director->m_Root = root;
    if (rt::Component* module = go->AddComponentByName(kInputModuleType)) director->m_GVInputModule = module;
    go->SetHidden(true);
    rt::KeepAcrossScenes(go);
    engine.SetRunLast(root);

    // Reachable from here on: what follows may look the director up.
    s_SP = director;

    director->m_EngineConfig = rt::Resources::Load<GVEngineConfig>(GVEngineConfig::GVEngineConfigFileName);
    // s_SP and the reset hook are already set here, so a reset can still remove a director whose
    // start failed.
    if (!director->m_EngineConfig) throw GVNullReferenceException(kNoEngineConfig);

    // The framework's services: the event bus, the scheduler and the audio manager.
    GVEventManager::SetSP(new GVEventManager());
    // The services exist before the canvas's init and the launch class's StartUp run, so both can
    // use them.
    GVSchedule::SetSP(new GVSchedule());
    GVAudioManager::SetSP(new GVAudioManager(go));

    // Scene changes, pause and quit reach the director through its root, which owns the
    // subscriptions: they end with it, and do nothing once its director is reset.
    engine.OnActiveSceneChanged(rt::Delegate<void(rt::Scene&)>(root, &GVDirectorGo::OnSceneChanged));
    rt::Application::OnPause(rt::Delegate<void(bool)>(root, &GVDirectorGo::OnApplicationPause));
    rt::Application::OnQuit(rt::Delegate<void()>(root, &GVDirectorGo::OnApplicationQuit));

    // Screen adaptation, once: a later change of the screen size is not followed.
    const Adaptation a =
        ComputeAdaptation(float(rt::Device::ScreenWidth()), float(rt::Device::ScreenHeight()),
                          director->m_EngineConfig->m_ReferenceResolution, director->m_EngineConfig->m_ScreenAdaptationEnum);
    director->m_MatchWidthOrHeight = a.matchWidthOrHeight;
    director->m_UIScale = a.uiScale;
    // Only stored here; OnSceneChanged() applies it to the main camera of each new scene.
    director->m_CameraSize = a.cameraSize;

    // The persistent UI canvas.
    rt::SceneObject* canvasObject = rt::Content::Instantiate(kCanvasTemplate, nullptr);
    rt::Component* canvas = canvasObject ? FindComponentByTypeName(*canvasObject, kCanvasType) : nullptr;
    if (canvas) {
        director->m_GVUICanvas = canvas;
        rt::KeepAcrossScenes(canvasObject);
        rt::TypeRegistry::Get().CallMethod(*canvas, "init");
    } else {
        rt::Log::Errorf("The template \"{}\" has no {} component; the game has no UI canvas", kCanvasTemplate, kCanvasType);
        // Without this the useless instance would stay in the scene.
        if (canvasObject) rt::Destroy(canvasObject);
    }

    // The launch class, by module and class name.
    const GVEngineConfig& cfg = *director->m_EngineConfig;
    std::unique_ptr<rt::Boxed> instance = rt::TypeRegistry::Get().CreateClass(cfg.m_AssemblyName, cfg.m_LaunchClassName);
    // The cast gives null both for a class that could not be created and for one that is no
    // GVLaunchApp, so both end in the same exception.
    auto* launch = dynamic_cast<GVLaunchApp*>(instance.get());
    if (!launch) throw GVNullReferenceException(kNoLaunchClass);
    // The director takes ownership before StartUp() runs; launch still points to the same object
    // after the move.
    director->m_launch = std::move(instance);
    launch->StartUp();
}

// ---------------------------------------------------------------- scenes

void GVDirector::OnSceneChanged(rt::Scene& scene) {
    m_curScene = &scene;
    rt::SceneObject* camObject = rt::SceneObject::FindWithTag("MainCamera");
    auto* camera = camObject ? camObject->GetComponent<rt::Camera>() : nullptr;
    if (!camera) {
        rt::Log::Errorf("Scene \"{}\" has no {}; the camera set-up is skipped", scene.Name(),
                        camObject ? "camera on its object tagged \"MainCamera\"" : "object tagged \"MainCamera\"");
        // Otherwise MainCamera() could go on returning the camera of an earlier scene.
        m_MainCamera = nullptr;
    } else {
        // A raycaster already on the camera is kept with its own settings; the limit of 32 goes
        // only to one added here.
        if (m_EngineConfig->m_RuntimeEventSystem && !FindComponentByTypeName(*camObject, kRaycasterType)) {
            if (rt::Component* raycaster = camObject->AddComponentByName(kRaycasterType))
                rt::TypeRegistry::Get().CallMethod(*raycaster, "SetMaxRayIntersections", rt::Value(32));
        }
        m_MainCamera = camera;
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(m_CameraSize);
        if (rt::Component* canvas = m_GVUICanvas.Get())
            rt::TypeRegistry::Get().CallMethod(*canvas, "SetCamera", rt::Value(static_cast<rt::Component*>(camera)));
        // The far distance is measured from the camera, which moves to CameraPosZ below:
        // m_CameraFar 100 with CameraPosZ -10 gives 110.
        camera->SetFarClip(m_EngineConfig->m_CameraFar - m_EngineConfig->CameraPosZ);
        const rt::Vec3 p = camera->GetTransform()->Position();
        camera->GetTransform()->SetPosition(rt::Vec3{p.x, p.y, m_EngineConfig->CameraPosZ});
    }
    // Runs even when the camera set-up was skipped, so subscribers must be ready for a null
    // MainCamera().
    SceneIsReadyMethod.Invoke();
}

void GVDirector::LoadScene(std::string_view sceneName) { rt::Engine::Get().LoadScene(sceneName); }

// Routines run on the root component; without a root the routine is dropped and an empty handle
// comes back.
rt::RoutineHandle GVDirector::StartWaitingRoutine(rt::Routine routine, std::string name) {
    GVDirectorGo* root = Root();
    return root ? root->StartRoutine(std::move(routine), std::move(name)) : rt::RoutineHandle{};
}

void GVDirector::StopWaitingRoutine(rt::RoutineHandle routine) {
    if (GVDirectorGo* root = Root()) root->StopRoutine(routine);
}

void GVDirector::StopWaitingRoutine(std::string_view mathodName) {
    if (GVDirectorGo* root = Root()) root->StopRoutines(mathodName);
}

// OnSceneChanged() stores an rt::Camera or null here, which is what makes the downcast valid.
rt::Camera* GVDirector::MainCamera() const { return static_cast<rt::Camera*>(m_MainCamera.Get()); }
rt::Component* GVDirector::GVInputModule() const { return m_GVInputModule.Get(); }
rt::Component* GVDirector::GVUICanvas() const { return m_GVUICanvas.Get(); }
rt::Scene* GVDirector::CurScene() const { return m_curScene.Get(); }

// The root object can outlive the director, and its subscriptions with it. Clearing its pointer
// first turns later scene, pause and quit calls into no-ops instead of uses of a deleted director.
void GVDirector::ResetForTests() {
    if (s_SP)
        if (GVDirectorGo* root = s_SP->Root()) root->m_Director = nullptr;
    // The launch object goes with its director, while the bus, scheduler and audio manager still
    // exist.
    delete s_SP;
    s_SP = nullptr;
    delete GVEventManager::SP();
    GVEventManager::SetSP(nullptr);
    delete GVSchedule::SP();
    GVSchedule::SetSP(nullptr);
    delete GVAudioManager::SP();
    GVAudioManager::SetSP(nullptr);
    GVExecuteMgr::ResetForTests();
    SceneIsReadyMethod.Clear();
    EscapeButtonMethod.Clear();
    EscapeButtonFilters.Clear();
}

// ---------------------------------------------------------------- per frame

void GVDirectorGo::OnAfterUpdate() {
    // Each service is checked for null, because the root may still be updated after a reset has
    // cleared them.
    if (auto* bus = GVEventManager::SP()) bus->Update();
    if (auto* schedule = GVSchedule::SP()) schedule->Update(rt::Time::DeltaTime());
    // After the scheduler, so a loop stopped by a scheduled callback is released in the same
    // frame.
    if (auto* audio = GVAudioManager::SP()) audio->Update();
    checkEscapeButton();
}

void GVDirectorGo::checkEscapeButton() {
    // The filters run only on a frame where Escape went down; the first one to return true
    // swallows the press, and EscapeButtonMethod is not called.
    if (!rt::Input::GetKeyDown(rt::Key::Escape) || GVDirector::EscapeButtonFilters.InvokeUntilTrue()) return;
    if (!GVDirector::EscapeButtonMethod.Empty()) GVDirector::EscapeButtonMethod.Invoke();
}

void GVDirectorGo::OnSceneChanged(rt::Scene& scene) {
    if (m_Director) m_Director->OnSceneChanged(scene);
}

void GVDirectorGo::OnApplicationPause(bool pause) {
    auto* bus = GVEventManager::SP();
    if (!m_Director || !bus) return;
    const bool focus = rt::Application::HasFocus();
    // An event goes out only when focus and pause agree. Resuming without focus, or pausing while
    // still focused, sends nothing.
    if (focus && !pause)
        bus->ExecuteEvent(GVDirector::Application_EnterForeground);
    else if (!focus && pause)
        bus->ExecuteEvent(GVDirector::Application_EnterBackground);
}

void GVDirectorGo::OnApplicationQuit() {
    if (!m_Director) return;
    // Quitting sends the same event as going to the background, so a listener may get it twice
    // when a pause came first.
    if (auto* bus = GVEventManager::SP()) bus->ExecuteEvent(GVDirector::Application_EnterBackground);
}
