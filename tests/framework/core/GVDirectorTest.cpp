// Start-up, screen adaptation, the scene-change camera set-up, application tags and the back
// button of the director, on content written into a scratch folder per test.

#include "framework/audio/GVAudioManager.h"
#include "framework/core/GVDirector.h"
#include "framework/core/GVEventManager.h"
#include "framework/core/GVSchedule.h"
#include "framework/input/GV2DRaycaster.h"
#include "framework/input/GVInputModule.h"
#include "framework/input/GVInputTypes.h"
#include "runtime/content/Content.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Stands in for the UI canvas: the director must find it by its registered name.
class FakeCanvas : public rt::Component {
public:
    // The director creates the canvas itself, so the tests read its calls from statics. They
    // outlive each canvas and must be cleared by hand, as SetUp does.
    static inline int s_inits = 0;
    static inline std::vector<rt::Component*> s_cameras;
    void init() { ++s_inits; }
    void SetCamera(const rt::Value& v) { s_cameras.push_back(v.As<rt::Component>()); }
};

// Created through the factory registered in SetUp, so a test never holds the instance and reads
// the static count instead.
class TestLaunch : public GVLaunchApp {
public:
    static inline int s_started = 0;
    void StartUp() override { ++s_started; }
};

// Registered as a launch class although it is no GVLaunchApp.
class NotALaunch : public rt::Boxed {};

// Describes what the fixture's scene source builds for one scene name. The second and third flags
// matter only while camera is true; with Scenery{false} the scene holds just a background object.
struct Scenery {
    bool camera = true;           // an object tagged "MainCamera" with a camera
    bool cameraComponent = true;  // ... that really has a camera
    bool raycaster = false;       // ... that already carries a raycaster
};

// Gives each test its own content folder, a canvas resource and a scene source fed from m_scenes.
// It writes no engine configuration: a test calls Config before Boot, or leaves it out to see
// start-up fail.
class GVDirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the installs, since whatever an earlier test left behind must not
        // mix with this one's set-up.
        rt::RunState::Get().Reset();
        rt::Input::Install();
        rt::RegisterRenderTypes();
        rt::Content::Install();
        GVRegisterInputTypes();
        GVEngineConfig::RegisterLoader();
        auto& reg = rt::TypeRegistry::Get();
        // The registered name is the "type" in the GVUICanvas.json written below, so loading that
        // resource creates the fake. The method names are registered too, because the director
        // knows the canvas only by name.
        reg.Register<FakeCanvas>("GVUICanvas").Method("init", &FakeCanvas::init).Method("SetCamera", &FakeCanvas::SetCamera);
        reg.RegisterClass("Tests", "TestLaunch", [] { return std::make_unique<TestLaunch>(); });
        reg.RegisterClass("Tests", "NotALaunch", [] { return std::make_unique<NotALaunch>(); });
        FakeCanvas::s_inits = 0;
        FakeCanvas::s_cameras.clear();
        TestLaunch::s_started = 0;

        // The process id and the test name together keep tests that run at the same time out of
        // each other's folders.
        m_root = fs::temp_directory_path() / ("gvdirector-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an aborted run could otherwise lend its
        // files to this test.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Resources");
        fs::create_directories(m_root / "Scenes");
        Write("Resources/GVUICanvas.json", R"({"name": "GVUICanvas", "components": [{"type": "GVUICanvas"}]})");
        rt::Resources::SetContentRoot(m_root);
        // Every test uses the same resource paths under a different root, so a cached asset from
        // an earlier test would hide the new file.
        rt::Resources::ClearCache();
        // Equal to the reference resolution, so the UI scale is 1 unless a test sets another
        // screen.
        rt::Device::SetScreenSize(640, 1136);

        // The first function tells whether a scene name exists, the second fills the scene. Both
        // look into m_scenes when they are called, which is why Boot and Load can add a scene long
        // after this registration.
        rt::Engine::Get().AddSceneSource(
            rt::SceneSource{[this](std::string_view n) { return m_scenes.count(std::string(n)) != 0; },
                            [this](std::string_view n, rt::Scene&) {
                                const Scenery s = m_scenes.at(std::string(n));
                                if (!s.camera) {
                                    rt::SceneObject::Create("Background");
                                    return true;
                                }
                                auto* cam = rt::SceneObject::Create("Main Camera");
                                cam->SetTag("MainCamera");
                                // Three different values let a test see which coordinates the
                                // director keeps and which it replaces.
                                cam->GetTransform()->SetPosition({1, 2, 3});
                                if (s.cameraComponent) cam->AddComponent<rt::Camera>();
                                if (s.raycaster) cam->AddComponent<GV2DRaycaster>();
                                return true;
                            }});
    }
    void TearDown() override {
        rt::RunState::Get().Reset();
        rt::Resources::ClearCache();
        fs::remove_all(m_root);
    }

    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(m_root / rel) << text; }
    // Takes the inside of the "fields" object as raw JSON text. An argument replaces the default
    // as a whole, so a test that changes other fields and still needs a successful start must
    // repeat the assembly and launch class names.
    void Config(const std::string& extra = R"("m_AssemblyName": "Tests", "m_LaunchClassName": "TestLaunch")") {
        Write("Resources/GVEngineConfig.json", R"({"kind": "asset", "type": "GVEngineConfig", "fields": {)" + extra + "}}");
    }
    // Boots the engine (the director's start-up runs first) into a scene.
    void Boot(const std::string& scene = "Level", Scenery s = {}) {
        // The scene must be known before the engine boots, as the scene source refuses names that
        // are not in the map.
        m_scenes[scene] = s;
        GVDirector::InstallStartupHook();
        rt::Engine::Get().Boot(scene);
    }
    // Adds or replaces the scene's description, asks the director for the change and runs one
    // frame, so that callers find the new scene in place.
    void Load(const std::string& scene, Scenery s) {
        m_scenes[scene] = s;
        GVDirector::SP()->LoadScene(scene);
        rt::Engine::Get().Tick(1 / 60.f);
    }
    static int Raycasters(rt::SceneObject* o) {
        int n = 0;
        // Components already marked for destruction are left out, so a raycaster on its way out
        // does not count as a duplicate.
        for (auto& c : o->Components()) n += dynamic_cast<GV2DRaycaster*>(c.get()) != nullptr && !c->IsDestroying();
        return n;
    }

    fs::path m_root;
    std::map<std::string, Scenery> m_scenes;
};

TEST(GVDirectorAdaptation, MatchesTheSideThatFitsWithTheTieRules) {
    // A match of 0 means the width decides and 1 the height. The UI scale is the reference side
    // divided by the screen side, and the camera size is half the visible height in world units.
    struct Case {
        float w, h;
        ScreenAdaptationEnum mode;
        float match, uiScale, cameraSize;
    } cases[] = {
        {1080, 1920, ScreenAdaptationEnum::FixHeight, 0, 0.59259f, 5.68889f},
        {1536, 2048, ScreenAdaptationEnum::FixHeight, 1, 0.55469f, 5.68f},
        {1536, 2048, ScreenAdaptationEnum::FixWidth, 0, 0.41667f, 4.26667f},
        {640, 1136, ScreenAdaptationEnum::FixHeight, 1, 1, 5.68f},
        {640, 1136, ScreenAdaptationEnum::FixWidth, 0, 1, 5.68f},  // the tie matches the width here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)) + " mode " + std::to_string(int(c.mode)));
        // For 1080x1920 the width ratio 1080/640 = 1.6875 is below the height ratio 1920/1136 =
        // 1.6901, so FixHeight still matches the width: scale 640/1080 = 0.59259, camera size 3.2
        // * 1920/1080 = 5.68889. At 1536x2048 the ratios are 2.4 and 1.803, so it matches the
        // height: scale 1136/2048 = 0.55469, size 5.68.
        const auto a = GVDirector::ComputeAdaptation(c.w, c.h, {640, 1136}, c.mode);
        EXPECT_EQ(a.matchWidthOrHeight, c.match);
        EXPECT_NEAR(a.uiScale, c.uiScale, 1e-5);
        EXPECT_NEAR(a.cameraSize, c.cameraSize, 1e-5);
    }
}

TEST_F(GVDirectorTest, MissingConfigStopsStartUpBeforeAnyService) {
    m_scenes["Level"] = {};
    try {
        // Called directly instead of through Boot, so the exception comes straight to the test.
        GVDirector::Initialize();
        FAIL() << "start-up went on without a configuration";
    } catch (const GVNullReferenceException& e) {
        EXPECT_STREQ(e.what(), "Resources文件夹下没有引擎配置文件!");
    }
    // The director instance exists before the configuration is read; the services come after it,
    // so they are still null.
    EXPECT_NE(GVDirector::SP(), nullptr);
    EXPECT_EQ(GVEventManager::SP(), nullptr);
    EXPECT_EQ(GVSchedule::SP(), nullptr);
    EXPECT_EQ(GVAudioManager::SP(), nullptr);
    EXPECT_EQ(FakeCanvas::s_inits, 0);
}

TEST_F(GVDirectorTest, BrokenConfigIsReportedByFieldAndCountsAsMissing) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("m_CameraFar": "far")", "m_CameraFar"},
        {R"("m_ReferenceResolution": [0, 1136])", "m_ReferenceResolution"},
        {R"("m_ScreenAdaptationEnum": "FixDiagonal")", "m_ScreenAdaptationEnum"},
        {R"("m_ScreenAdaptationEnum": 2)", "m_ScreenAdaptationEnum"},
        {R"("m_CameraPosZ": -10)", "m_CameraPosZ"},
    };
    // Each case spoils one field: wrong type, zero width, unknown enum name, enum number out of
    // range, unknown key. The last one is a matter of spelling, as the field that another test
    // sets with success is "CameraPosZ", without the prefix.
    for (const auto& [fields, key] : cases) {
        SCOPED_TRACE(fields);
        // A failed start leaves the director instance behind, so each round has to clear it before
        // starting again.
        GVDirector::ResetForTests();
        // Without this the configuration of the round before could be served from the cache
        // instead of the rewritten file.
        rt::Resources::ClearCache();
        Config(fields);
        rt::test::LogCapture log;
        EXPECT_THROW(GVDirector::Initialize(), GVNullReferenceException);
        // One error per broken file, and its text must name both the asset and the field, so that
        // a user can find the mistake.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Lines().back().text.find("GVEngineConfig"), std::string::npos) << log.Lines().back().text;
        EXPECT_NE(log.Lines().back().text.find(key), std::string::npos) << log.Lines().back().text;
        EXPECT_EQ(GVEventManager::SP(), nullptr);
    }
}

TEST_F(GVDirectorTest, UnknownOrWrongLaunchClassStopsStartUpWithServicesInPlace) {
    // In order: a class nobody registered, a known class under the wrong assembly, a registered
    // class of the wrong base type, and no launch class given. All four must end in the same
    // exception.
    const std::string configs[] = {
        R"("m_AssemblyName": "Tests", "m_LaunchClassName": "Nobody")",
        R"("m_AssemblyName": "Elsewhere", "m_LaunchClassName": "TestLaunch")",
        R"("m_AssemblyName": "Tests", "m_LaunchClassName": "NotALaunch")",
        "",
    };
    for (const std::string& config : configs) {
        SCOPED_TRACE(config);
        // Starts the round from a clean run state. Content is installed again after it, while the
        // type registrations from SetUp are not repeated: the canvas is still found in every
        // round.
        rt::RunState::Get().Reset();
        rt::Content::Install();
        rt::Resources::ClearCache();
        Config(config);
        try {
            GVDirector::Initialize();
            FAIL() << "start-up went on without a launch class";
        } catch (const GVNullReferenceException& e) {
            EXPECT_STREQ(e.what(), "你没有设置游戏启动类!");
        }
        // Unlike with a missing configuration, the services and the canvas are already there,
        // because the launch class is resolved after them.
        EXPECT_NE(GVEventManager::SP(), nullptr);
        EXPECT_NE(GVSchedule::SP(), nullptr);
        EXPECT_NE(GVAudioManager::SP(), nullptr);
        EXPECT_EQ(FakeCanvas::s_inits, 1);
        // The count is a static of the fake, which RunState does not know, so the next round needs
        // it cleared here.
        FakeCanvas::s_inits = 0;
    }
    EXPECT_EQ(TestLaunch::s_started, 0);
}

TEST_F(GVDirectorTest, StartUpBuildsServicesAndPreparesTheMainCameraOfEveryScene) {
    Config();
    // A screen that differs from the reference makes the adaptation visible: the camera size
    // becomes 5.68889 instead of 5.68.
    rt::Device::SetScreenSize(1080, 1920);
    int ready = 0;
    struct Counter {
        int* n;
        void Hit() { ++*n; }
    } counter{&ready};
    // Added before Boot because the first scene already raises the callback during it.
    GVDirector::SceneIsReadyMethod.Add(SceneIsReadyHandle(&counter, &Counter::Hit));
    Boot("Level");

    GVDirector* d = GVDirector::SP();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(TestLaunch::s_started, 1);
    EXPECT_EQ(FakeCanvas::s_inits, 1);
    ASSERT_NE(d->Root(), nullptr);
    rt::SceneObject* go = d->Root()->Owner();
    EXPECT_EQ(go->Name(), "GVDirectorGo");
    EXPECT_TRUE(go->Hidden());
    EXPECT_NE(dynamic_cast<GVInputModule*>(d->GVInputModule()), nullptr);
    EXPECT_EQ(d->GVInputModule()->Owner(), go);
    EXPECT_EQ(d->MatchWidthOrHeight(), 0);
    // The width is matched, so the scale is 640/1080.
    EXPECT_NEAR(d->UIScale(), 0.59259f, 1e-5);

    rt::Camera* cam = d->MainCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->Orthographic());
    EXPECT_NEAR(cam->OrthographicSize(), 5.68889f, 1e-5);
    // The far plane is the configured distance plus the camera's distance from z = 0, here 1000 +
    // 10, so the visible depth does not shrink when the camera is moved back.
    EXPECT_FLOAT_EQ(cam->FarClip(), 1010);
    const rt::Vec3 p = cam->GetTransform()->Position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    // The scene put the camera at (1, 2, 3); x and y are kept and only z is replaced.
    EXPECT_FLOAT_EQ(p.z, -10);
    EXPECT_EQ(Raycasters(cam->Owner()), 1);
    EXPECT_EQ(cam->Owner()->GetComponent<GV2DRaycaster>()->MaxRayIntersections(), 32);
    EXPECT_EQ(FakeCanvas::s_cameras, std::vector<rt::Component*>{cam});
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(d->CurScene(), rt::Engine::Get().ActiveScene());

    // The next scene: a camera that has its raycaster already gets no second one; the director,
    // its input module and the canvas survive the load.
    rt::Ref<rt::Camera> first(cam);
    Load("Next", Scenery{true, true, true});
    // The first camera died with its scene, which the Ref reports. The raw pointer cam must not be
    // used from here on.
    EXPECT_FALSE(first);
    ASSERT_NE(d->MainCamera(), nullptr);
    // The scene brought its own raycaster, so a count of 2 would mean that the director added one
    // without looking.
    EXPECT_EQ(Raycasters(d->MainCamera()->Owner()), 1);
    EXPECT_EQ(FakeCanvas::s_cameras.size(), 2u);
    EXPECT_EQ(FakeCanvas::s_cameras.back(), d->MainCamera());
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(d->CurScene()->Name(), "Next");
    EXPECT_NE(d->GVInputModule(), nullptr);
    // The same object as before the load, not a rebuilt one.
    EXPECT_EQ(d->Root()->Owner(), go);
}

TEST_F(GVDirectorTest, WithoutRuntimeEventSystemNoRaycasterIsAdded) {
    Config(R"("m_AssemblyName": "Tests", "m_LaunchClassName": "TestLaunch", "m_RuntimeEventSystem": false, "m_CameraFar": 50,
              "CameraPosZ": -20)");
    Boot();
    rt::Camera* cam = GVDirector::SP()->MainCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(Raycasters(cam->Owner()), 0);
    // The configured 50 plus the 20 units that the camera stands behind z = 0.
    EXPECT_FLOAT_EQ(cam->FarClip(), 70);
    EXPECT_FLOAT_EQ(cam->GetTransform()->Position().z, -20);
}

TEST_F(GVDirectorTest, SceneWithoutMainCameraLogsOneErrorAndGoesOn) {
    Config();
    Boot("Level");
    // First a scene without any tagged object, then one whose tagged object has no camera
    // component. Both must be handled alike.
    for (Scenery s : {Scenery{false}, Scenery{true, false}}) {
        // Opened after Boot and anew for each scene, so the count covers this load alone.
        rt::test::LogCapture log;
        Load(s.camera ? "NoCameraComponent" : "NoCameraObject", s);
        EXPECT_EQ(log.Errors().size(), 1u);
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_NE(log.Lines().back().text.find(s.camera ? "NoCameraComponent" : "NoCameraObject"), std::string::npos);
        // The camera of the scene before must not linger as the main camera.
        EXPECT_EQ(GVDirector::SP()->MainCamera(), nullptr);
        // A frame without a main camera must run through as well.
        rt::Engine::Get().Tick(1 / 60.f);
    }
}

TEST_F(GVDirectorTest, EachFrameFlushesTheBusPassesTheSchedulerAndPollsTheBackButton) {
    Config();
    Boot();
    int backs = 0;
    struct Back {
        int* n;
        void Press() { ++*n; }
    } back{&backs};

    rt::Input::ReportKey(rt::Key::Escape, true);
    rt::Engine::Get().Tick(1 / 60.f);  // nothing registered: nothing happens
    // The key has to be seen as released for a frame, or the next report would not count as a new
    // press.
    rt::Input::ReportKey(rt::Key::Escape, false);
    rt::Engine::Get().Tick(1 / 60.f);

    GVDirector::EscapeButtonMethod.Add(EscapeButtonHandle(&back, &Back::Press));
    rt::Input::ReportKey(rt::Key::Escape, true);
    rt::Engine::Get().Tick(1 / 60.f);
    rt::Engine::Get().Tick(1 / 60.f);  // held, not pressed again
    EXPECT_EQ(backs, 1);
    // A newly built handle removes the earlier one, so handles are matched by object and method
    // and not by identity.
    GVDirector::EscapeButtonMethod.Remove(EscapeButtonHandle(&back, &Back::Press));
    rt::Input::ReportKey(rt::Key::Escape, false);
    rt::Engine::Get().Tick(1 / 60.f);
    rt::Input::ReportKey(rt::Key::Escape, true);
    rt::Engine::Get().Tick(1 / 60.f);
    EXPECT_EQ(backs, 1);

    // A filter that takes the press keeps it from the handlers; one that declines passes it on.
    struct Filter {
        bool take = true;
        int asked = 0;
        // The comma operator counts the question first and then returns the answer.
        bool Ask() { return ++asked, take; }
    } filter;
    GVDirector::EscapeButtonFilters.Add(EscapeButtonFilter(&filter, &Filter::Ask));
    GVDirector::EscapeButtonMethod.Add(EscapeButtonHandle(&back, &Back::Press));
    // Each round releases the key for one frame and presses it again, giving one fresh press per
    // setting of the filter.
    for (bool take : {true, false}) {
        filter.take = take;
        rt::Input::ReportKey(rt::Key::Escape, false);
        rt::Engine::Get().Tick(1 / 60.f);
        rt::Input::ReportKey(rt::Key::Escape, true);
        rt::Engine::Get().Tick(1 / 60.f);
    }
    EXPECT_EQ(filter.asked, 2);
    // The count was 1 before the loop. The press that was taken adds nothing and the declined one
    // adds one.
    EXPECT_EQ(backs, 2);
    GVDirector::EscapeButtonMethod.Remove(EscapeButtonHandle(&back, &Back::Press));

    // The scheduler is passed with the scaled frame time.
    struct Timer {
        std::vector<float> dts;
        void Fire(float dt) { dts.push_back(dt); }
    } timer;
    GVSchedule::SP()->AddScheduleTimer(GVLoopHandler(&timer, &Timer::Fire), &timer, 0.5f, false);
    // The timer has gathered 0.3 s of its 0.5 s and must stay silent; the next frame brings it to
    // 0.6 s.
    rt::Engine::Get().Tick(0.3f);
    EXPECT_TRUE(timer.dts.empty());
    rt::Engine::Get().Tick(0.3f);
    EXPECT_EQ(timer.dts.size(), 1u) << "a 0.5 s timer fires in the frame that reaches 0.6 s";
}

TEST_F(GVDirectorTest, ThrowingSceneReadyCallbackIsLoggedAndTheOthersStillRun) {
    Config();
    std::vector<std::string> calls;
    struct Callback {
        std::vector<std::string>* calls;
        void Throw() {
            calls->push_back("throws");
            throw std::runtime_error("no level data");
        }
        void Note() { calls->push_back("notes"); }
    } cb{&calls};
    // The throwing callback is added first, so the second can only be noted if the exception is
    // caught for each callback separately.
    GVDirector::SceneIsReadyMethod.Add(SceneIsReadyHandle(&cb, &Callback::Throw));
    GVDirector::SceneIsReadyMethod.Add(SceneIsReadyHandle(&cb, &Callback::Note));
    rt::test::LogCapture log;
    Boot();
    EXPECT_EQ(calls, (std::vector<std::string>{"throws", "notes"}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Lines().back().text.find("no level data"), std::string::npos);
    // The exception did not break off the scene load either.
    EXPECT_EQ(rt::Engine::Get().ActiveScene()->Name(), "Level");
}

TEST_F(GVDirectorTest, SecondStartUpIsIgnoredAndTheSchedulerStillRunsOncePerFrame) {
#ifndef NDEBUG
    GTEST_SKIP() << "a caller error: asserts in debug builds";
#endif
    Config();
    // Boot installs the hook once more, so start-up is attempted twice in this test.
    GVDirector::InstallStartupHook();
    rt::test::LogCapture log;
    Boot();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(TestLaunch::s_started, 1);
    int directorObjects = 0;
    // Each comparison adds 0 or 1; a second director object would show up among the persistent
    // roots.
    for (auto& root : rt::Engine::Get().PersistentScene()->Roots()) directorObjects += root->Name() == "GVDirectorGo";
    EXPECT_EQ(directorObjects, 1);

    struct Ticker {
        int calls = 0;
        void Tick(float) { ++calls; }
    } ticker;
    GVSchedule::SP()->AddScheduleEntry(GVLoopHandler(&ticker, &Ticker::Tick), &ticker, false);
    rt::Engine::Get().Tick(1 / 60.f);
    // If the refused start-up had still hooked itself into the frame, the entry would be called
    // twice in this tick.
    EXPECT_EQ(ticker.calls, 1);
}

// A routine that would wait for a second; it serves only as something to hand to the director once
// its object is gone.
rt::Routine Idle() { co_await rt::WaitSeconds{1.f}; }

// Nothing in the game destroys the director's object, but the program's end and a faulty caller
// can: what the director and the audio manager keep of it must read as gone, not dangle.
TEST_F(GVDirectorTest, TornDownRootObjectReadsAsGone) {
    Config();
    Boot();
    GVDirector* d = GVDirector::SP();
    ASSERT_NE(d->Root(), nullptr);
    rt::SceneObject* go = d->Root()->Owner();
    EXPECT_EQ(GVAudioManager::SP()->AudioRoot(), go);
    rt::Destroy(go);
    // Destroy is followed by a frame before anything is checked, so the removal has been carried
    // out by then.
    rt::Engine::Get().Tick(1 / 60.f);

    EXPECT_EQ(d->Root(), nullptr);
    EXPECT_EQ(GVAudioManager::SP()->AudioRoot(), nullptr);
    // With no object left to run the routine on, the director refuses it by returning false.
    EXPECT_FALSE(d->StartWaitingRoutine(Idle(), "Idle"));
    d->StopWaitingRoutine("Idle");
    // Focus, pause, quit and a further frame all reach the director after its object is gone.
    // There is nothing to expect here except that they pass without touching it.
    rt::Application::SetFocus(true);
    rt::Application::NotifyPause(false);
    rt::Application::NotifyQuit();
    rt::Engine::Get().Tick(1 / 60.f);
}

TEST_F(GVDirectorTest, PauseAndQuitBecomeBusTags) {
    Config();
    Boot();
    std::vector<std::string> tags;
    // Only the address is used, as the owner under which both handlers are registered.
    int owner = 0;
    for (const char* tag : {GVDirector::Application_EnterBackground, GVDirector::Application_EnterForeground})
        GVEventManager::SP()->AddEvent(
            tag,
            [&](std::string_view t, const rt::Args& args) {
                EXPECT_TRUE(args.empty());
                tags.emplace_back(t);
            },
            &owner);

    struct Case {
        // A tag is raised only when focus and pause disagree: focus without pause means
        // foreground, pause without focus means background. A null raised stands for no tag at
        // all.
        bool focus, pause;
        const char* raised;
    } cases[] = {
        {true, false, "Application_EnterForeground"},
        {false, true, "Application_EnterBackground"},
        {true, true, nullptr},  // pausing while the application still has the focus
        {false, false, nullptr},
    };
    for (const Case& c : cases) {
        tags.clear();
        // Focus is set before the pause is reported, because the pause is judged by the focus at
        // that moment. The focus change itself must raise nothing, or the comparison below would
        // find an extra tag.
        rt::Application::SetFocus(c.focus);
        rt::Application::NotifyPause(c.pause);
        EXPECT_EQ(tags, c.raised ? std::vector<std::string>{c.raised} : std::vector<std::string>{})
            << "focus " << c.focus << " pause " << c.pause;
    }
    tags.clear();
    rt::Application::NotifyQuit();
    // Quitting is announced as going to the background, once, so whoever saves on that tag also
    // saves at the end.
    EXPECT_EQ(tags, std::vector<std::string>{"Application_EnterBackground"});
}

}  // namespace
