// The frame order, object lifetimes and routines of the runtime core.

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One list shared by all Tracers, so the order between components shows and not just the order
// within one. Tests clear it after their setup to drop the create and enable entries.
std::vector<std::string> g_trace;

// Writes its id and the callback's name to g_trace on each lifecycle call. The id has to be set
// before OnCreate runs, or the entry would read just ".create"; AddTracer sees to that.
class Tracer : public rt::Component {
public:
    std::string id;
    void OnCreate() override { g_trace.push_back(id + ".create"); }
    void OnEnable() override { g_trace.push_back(id + ".enable"); }
    void OnFirstFrame() override { g_trace.push_back(id + ".first"); }
    void OnUpdate() override { g_trace.push_back(id + ".update"); }
    void OnAfterUpdate() override { g_trace.push_back(id + ".after"); }
    void OnDisable() override { g_trace.push_back(id + ".disable"); }
    void OnDestroy() override { g_trace.push_back(id + ".destroy"); }
};

// The id is set inside a creation batch so that OnCreate already sees it.
Tracer* AddTracer(rt::SceneObject* o, std::string id) {
    rt::Engine::Get().BeginCreationBatch();
    auto* t = o->AddComponent<Tracer>();
    t->id = std::move(id);
    // Ending the outermost batch runs OnCreate and OnEnable before the call returns. Batches nest:
    // when a test already holds one open, this inner end starts nothing and the component waits
    // for the outer end.
    rt::Engine::Get().EndCreationBatch();
    return t;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Engine::Get().Reset();
        g_trace.clear();
        // The first function says which scene names exist, the second fills the scene. Only "A"
        // and "B" are known, so a load of any other name is refused.
        rt::Engine::Get().AddSceneSource(rt::SceneSource{[](std::string_view n) { return n == "A" || n == "B"; },
                                                         [](std::string_view n, rt::Scene&) {
                                                             // The named root lets a test tell by
                                                             // SceneObject::Find which scene's content is
                                                             // present.
                                                             rt::SceneObject::Create(std::string("root-of-") + std::string(n));
                                                             return true;
                                                         }});
    }
    // The engine is one global instance, so objects, scenes and listeners left by a test would
    // otherwise reach the next one.
    void TearDown() override { rt::Engine::Get().Reset(); }
};

TEST_F(EngineTest, LifecycleRunsInFrameOrder) {
    rt::Engine::Get().LoadSceneNow("A");
    auto* o = rt::SceneObject::Create("o");
    auto* t = AddTracer(o, "t");
    auto* last = AddTracer(rt::SceneObject::Create("last"), "last");
    // Set before "u" is added, so "last" is neither the newest component nor on the same object as
    // the others. Its place in the after-update pass can then come only from this call.
    rt::Engine::Get().SetRunLast(last);
    AddTracer(o, "u");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.create", "t.enable", "last.create", "last.enable", "u.create", "u.enable"}));
    g_trace.clear();
    rt::Engine::Get().Tick(0.1f);
    // Each phase runs over all components before the next phase starts, in the order they were
    // added and not grouped by object: "last" sits between t and u. SetRunLast moves it to the end
    // of the after-update pass only; its first-frame and update calls keep their place.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.first", "last.first", "u.first", "t.update", "last.update", "u.update",
                                                 "t.after", "u.after", "last.after"}));
    g_trace.clear();
    rt::Destroy(o);
    EXPECT_TRUE(g_trace.empty()) << "destruction waits for the end of the frame";
    // The reference is taken after Destroy, while the object still exists, and must turn null once
    // the tick has torn it down.
    rt::Ref<Tracer> ref(t);
    rt::Engine::Get().Tick(0.1f);
    EXPECT_FALSE(ref);
    // The doomed object gets a full frame first. Then its components go in reverse order of
    // adding, u before t, each with its disable directly followed by its destroy.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.update", "last.update", "u.update", "t.after", "u.after", "last.after",
                                                 "u.disable", "u.destroy", "t.disable", "t.destroy"}));
}

TEST_F(EngineTest, DestroyTearsDownChildrenFirstAndRefsReadNull) {
    rt::Engine::Get().LoadSceneNow("A");
    auto* parent = rt::SceneObject::Create("parent");
    auto* child = rt::SceneObject::Create("child", parent->GetTransform());
    AddTracer(parent, "p");
    AddTracer(child, "c");
    rt::Ref<rt::SceneObject> childRef(child);
    rt::Engine::Get().Tick(0.1f);
    g_trace.clear();
    rt::Destroy(parent);
    // Both calls mark the same child, yet the trace below holds one c.disable and one c.destroy.
    rt::Destroy(child);  // destroying twice (through the parent and directly) is harmless
    rt::Engine::Get().Tick(0.1f);
    EXPECT_FALSE(childRef);
    // The doomed objects still run the frame they were destroyed in; teardown is children first.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"p.update", "c.update", "p.after", "c.after", "c.disable", "c.destroy",
                                                 "p.disable", "p.destroy"}));
}

TEST_F(EngineTest, SceneLoadReplacesScenesButKeepsKeptObjects) {
    rt::Engine::Get().LoadSceneNow("A");
    auto* kept = rt::SceneObject::Create("kept");
    rt::KeepAcrossScenes(kept);
    std::vector<std::string> changes;
    rt::Engine::Get().OnActiveSceneChanged([&](rt::Scene& s) { changes.push_back(s.Name()); });
    // The call returns true because a source knows "B", but it only queues the load; the next Tick
    // carries it out.
    ASSERT_TRUE(rt::Engine::Get().LoadScene("B"));
    EXPECT_NE(rt::SceneObject::Find("root-of-A"), nullptr) << "the load happens at the end of the frame";
    rt::Engine::Get().Tick(0.1f);
    EXPECT_EQ(rt::SceneObject::Find("root-of-A"), nullptr);
    EXPECT_NE(rt::SceneObject::Find("root-of-B"), nullptr);
    EXPECT_EQ(rt::SceneObject::Find("kept"), kept);
    // The listener was added after "A" became active, so it hears of "B" alone.
    EXPECT_EQ(changes, std::vector<std::string>{"B"});
    // A refused name queues nothing, so after another frame "B" is still the active scene.
    EXPECT_FALSE(rt::Engine::Get().LoadScene("Nowhere"));
    rt::Engine::Get().Tick(0.1f);
    EXPECT_EQ(rt::Engine::Get().ActiveScene()->Name(), "B");
}

TEST_F(EngineTest, CreationBatchDefersCreateUntilFieldsAreSet) {
    rt::Engine::Get().LoadSceneNow("A");
    // AddTracer is not used here, as the test has to look at the trace between adding the
    // component and ending the batch.
    rt::Engine::Get().BeginCreationBatch();
    auto* o = rt::SceneObject::Create("o");
    auto* t = o->AddComponent<Tracer>();
    EXPECT_TRUE(g_trace.empty());
    t->id = "late";
    rt::Engine::Get().EndCreationBatch();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"late.create", "late.enable"}));
}

TEST_F(EngineTest, ObjectDestroyedInsideItsCreationBatchNeverStarts) {
    rt::Engine::Get().LoadSceneNow("A");
    // This batch stays open around the AddTracer calls, whose own batches end inside it and so
    // start nothing. Both components are still unstarted when their objects are destroyed.
    rt::Engine::Get().BeginCreationBatch();
    auto* parent = rt::SceneObject::Create("parent");
    auto* child = rt::SceneObject::Create("child", parent->GetTransform());
    AddTracer(parent, "p");
    AddTracer(child, "c");
    // Destroying the parent has to reach the child's pending start too, otherwise "c.create" would
    // appear when the batch ends.
    rt::Destroy(parent);
    rt::Engine::Get().EndCreationBatch();
    // The tick runs the teardown. A component that never had its OnCreate must not get OnDisable
    // or OnDestroy either.
    rt::Engine::Get().Tick(0.1f);
    EXPECT_EQ(g_trace, std::vector<std::string>{})
        << "no create, enable, update or teardown callbacks of a never-started component";
}

TEST_F(EngineTest, DeactivationDisablesSubtreeAndReactivationEnablesIt) {
    rt::Engine::Get().LoadSceneNow("A");
    auto* parent = rt::SceneObject::Create("parent");
    auto* child = rt::SceneObject::Create("child", parent->GetTransform());
    AddTracer(child, "c");
    g_trace.clear();
    // Only the parent's own flag changes. The child keeps ActiveSelf true, but counts as inactive
    // through its parent, and Find passes over it.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(rt::SceneObject::Find("child"), nullptr);
    parent->SetActive(true);
    // No Tick is run in this test: SetActive itself calls OnDisable and OnEnable down the subtree
    // before it returns.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"c.disable", "c.enable"}));
}

TEST_F(EngineTest, SetParentKeepsWorldOrLocalValues) {
    rt::Engine::Get().LoadSceneNow("A");
    auto* a = rt::SceneObject::Create("a")->GetTransform();
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 1});
    a->SetLocalRotation(90);
    auto* b = rt::SceneObject::Create("b")->GetTransform();
    b->SetLocalPosition({10, 4, 1});
    // True keeps the world position and works out a new local one. The offset from a is (0, 4);
    // turned back by 90 degrees it is (4, 0), and divided by the scale of 2 it is (2, 0).
    b->SetParent(a, true);
    EXPECT_NEAR(b->Position().x, 10, 1e-4);
    EXPECT_NEAR(b->Position().y, 4, 1e-4);
    EXPECT_NEAR(b->LocalPosition().x, 2, 1e-4);  // 4 up in the world is 2 along a's rotated x
    EXPECT_NEAR(b->LocalPosition().y, 0, 1e-4);
    auto* c = rt::SceneObject::Create("c")->GetTransform();
    c->SetLocalPosition({1, 0, 0});
    // False keeps the local values, so the world position changes. Local (1, 0) is scaled to (2,
    // 0), turned by 90 degrees to (0, 2) and moved by (10, 0), which gives (10, 2).
    c->SetParent(a, false);
    EXPECT_EQ(c->LocalPosition(), (rt::Vec3{1, 0, 0}));
    EXPECT_NEAR(c->Position().y, 2, 1e-4);
    // b was attached first and has index 0. SetAsFirstSibling then puts c in front of it.
    EXPECT_EQ(c->SiblingIndex(), 1);
    c->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), c);
    // With no second argument the world position is kept, so y is still 4 after leaving the
    // rotated and scaled parent.
    b->SetParent(nullptr);
    EXPECT_NEAR(b->Position().y, 4, 1e-4);
    // c is a child of a at this point, so a would become its own ancestor. The call leaves a where
    // it was, at the root.
    a->SetParent(c);  // a cycle is refused
    EXPECT_EQ(a->Parent(), nullptr);
}

// Goes through each kind of wait once and stamps every entry with the frame count. The log is
// taken by reference and used after each suspension, so the caller's vector must outlive the
// routine.
rt::Routine Steps(std::vector<std::string>& log) {
    log.push_back("start@" + std::to_string(rt::Time::FrameCount()));
    co_await rt::WaitFrame{};
    log.push_back("frame@" + std::to_string(rt::Time::FrameCount()));
    // Counted from the frame that reaches this wait. With ticks of 0.1 s, two frames later only
    // 0.2 s have passed; the third brings 0.3 s and is the first to cover 0.25 s.
    co_await rt::WaitSeconds{0.25f};
    log.push_back("seconds@" + std::to_string(rt::Time::FrameCount()));
    co_await rt::WaitEndOfFrame{};
    log.push_back("end@" + std::to_string(rt::Time::FrameCount()));
}

rt::Routine Outer(std::vector<std::string>& log) {
    // Waits for the inner routine to run to its end. Nothing suspends after that, so "outer-done"
    // follows in the same tick as "end@4".
    co_await Steps(log);
    log.push_back("outer-done");
}

TEST_F(EngineTest, RoutinesResumeAtTheirWaits) {
    rt::Engine::Get().LoadSceneNow("A");
    auto* t = AddTracer(rt::SceneObject::Create("o"), "t");
    std::vector<std::string> log;
    t->StartRoutine(Outer(log), "outer");
    EXPECT_EQ(log, std::vector<std::string>{"start@0"}) << "a routine runs at once up to its first wait";
    for (int i = 0; i < 5; ++i) rt::Engine::Get().Tick(0.1f);
    // frame 1 resumes the frame wait; 0.25 s counted from frame 1 (0.1 s) ends at frame 4.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "frame@1", "seconds@4", "end@4", "outer-done"}));
    // A finished routine has to leave the engine's count, the nested one included.
    EXPECT_EQ(rt::Engine::Get().RunningRoutineCount(), 0u);
}

// Counts before it waits, so the count is 1 as soon as the routine starts and goes up by one with
// each frame that resumes it.
rt::Routine Forever(int& count) {
    for (;;) {
        ++count;
        co_await rt::WaitFrame{};
    }
}

TEST_F(EngineTest, RoutinesStopByNameByHandleAndWithTheirObject) {
    rt::Engine::Get().LoadSceneNow("A");
    auto* o = rt::SceneObject::Create("o");
    auto* t = AddTracer(o, "t");
    int a = 0, b = 0, c = 0;
    t->StartRoutine(Forever(a), "a");
    rt::RoutineHandle hb = t->StartRoutine(Forever(b), "b");
    t->StartRoutine(Forever(c), "c");
    rt::Engine::Get().Tick(0.1f);
    // By now each count is 2: one from the start and one from the first tick. Stopping a by name
    // and b by handle freezes both there, while c goes on to 3.
    t->StopRoutines("a");
    t->StopRoutine(hb);
    rt::Engine::Get().Tick(0.1f);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    // Deactivating the object ends its routines and does not merely pause them: the running count
    // drops to 0, not just c's progress.
    o->SetActive(false);
    rt::Engine::Get().Tick(0.1f);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(rt::Engine::Get().RunningRoutineCount(), 0u);
}

// The loop is bounded on purpose of the check: if the wait resumed within the same end-of-frame
// pass, count would run up to 100 in one tick and fail the test instead of hanging it.
rt::Routine EveryEndOfFrame(int& count) {
    for (int i = 0; i < 100; ++i) {
        ++count;
        co_await rt::WaitEndOfFrame{};
    }
}

TEST_F(EngineTest, RoutineLoopingOnEndOfFrameResumesOncePerFrame) {
    rt::Engine::Get().LoadSceneNow("A");
    auto* t = AddTracer(rt::SceneObject::Create("o"), "t");
    int count = 0;
    t->StartRoutine(EveryEndOfFrame(count), "loop");
    EXPECT_EQ(count, 1);
    rt::Engine::Get().Tick(0.1f);
    EXPECT_EQ(count, 2);
    // A wait begun while the end-of-frame waits are being resumed belongs to the next frame, so
    // each tick adds exactly one.
    rt::Engine::Get().Tick(0.1f);
    EXPECT_EQ(count, 3);
}

// Asks for an immediate scene load from inside the update phase.
class SceneSwitcher : public rt::Component {
    void OnUpdate() override { rt::Engine::Get().LoadSceneNow("B"); }
};

TEST_F(EngineTest, ImmediateSceneLoadDuringAFrameWaitsForTheFrameEnd) {
    rt::Engine::Get().LoadSceneNow("A");
    // Added before "later", so its OnUpdate asks for the load before "later" has had its update. A
    // load carried out on the spot would cut "later.update" and "later.after" from the trace.
    rt::SceneObject::Create("switch")->AddComponent<SceneSwitcher>();
    AddTracer(rt::SceneObject::Create("later"), "later");
    g_trace.clear();
    rt::Engine::Get().Tick(0.1f);
    // The components after the switcher still finish the frame; the scene changes at its end.
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"later.first", "later.update", "later.after", "later.disable", "later.destroy"}));
    ASSERT_NE(rt::Engine::Get().ActiveScene(), nullptr);
    EXPECT_EQ(rt::Engine::Get().ActiveScene()->Name(), "B");
}

// Adds a component to its own object, and makes a new root, while being torn down.
class LateAdder : public rt::Component {
    void OnDestroy() override {
        // Owner() can still be used in OnDestroy. On a live object AddTracer would run OnCreate as
        // its batch ends; on one in teardown the new component must stay unstarted.
        AddTracer(Owner(), "added-in-teardown");
        AddTracer(rt::SceneObject::Create("made-in-teardown"), "root-in-teardown");
    }
};

TEST_F(EngineTest, ComponentsAddedDuringTeardownNeverOutliveTheirObject) {
    for (bool bySceneLoad : {false, true}) {
        SCOPED_TRACE(bySceneLoad ? "scene load" : "destroy");
        // In the second round this load also clears the "made-in-teardown" root that outlives the
        // first round. Were it left over, the last check could not tell it from a new one.
        rt::Engine::Get().LoadSceneNow("A");
        auto* o = rt::SceneObject::Create("dying");
        o->AddComponent<LateAdder>();
        rt::Engine::Get().Tick(0.1f);
        g_trace.clear();
        if (bySceneLoad) {
            rt::Engine::Get().LoadSceneNow("B");
        } else {
            rt::Destroy(o);
        }
        for (int i = 0; i < 3; ++i) rt::Engine::Get().Tick(0.1f);  // would touch freed components
        EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "added-in-teardown.create"), 0)
            << "a component added to an object in teardown never starts";
        EXPECT_EQ(rt::SceneObject::Find("dying"), nullptr);
        // A root made while the old scene is torn down goes with that scene.
        EXPECT_EQ(rt::SceneObject::Find("made-in-teardown") == nullptr, bySceneLoad);
    }
}

// Throws on every update. It is added before the "good" object, so reaching "g.update" shows that
// the update pass went on past the exception.
class Thrower : public rt::Component {
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(EngineTest, ThrowingComponentIsLoggedAndTheFrameGoesOn) {
    rt::Engine::Get().LoadSceneNow("A");
    rt::SceneObject::Create("bad")->AddComponent<Thrower>();
    AddTracer(rt::SceneObject::Create("good"), "g");
    std::vector<std::string> errors;
    // The sink refers to the local vector, so the old sink has to be back before the test returns.
    // That is done ahead of the ASSERT, which could leave the test early.
    auto old = rt::Log::SetSink([&](rt::LogLevel l, std::string_view m) {
        if (l == rt::LogLevel::Error) errors.emplace_back(m);
    });
    g_trace.clear();
    rt::Engine::Get().Tick(0.1f);
    rt::Log::SetSink(old);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the object, in quotes, as well as carry the exception's text.
    EXPECT_NE(errors[0].find("\"bad\""), std::string::npos);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "g.update"), g_trace.end());
}

}  // namespace

namespace {

TEST(InputInstall, InstallingTwiceStillSeesEachPressOnce) {
    rt::RunState::Get().Reset();
    rt::Input::Install();
    rt::Input::Install();  // the game and a front end may both ask for it
    // A report alone changes nothing the game can read; the latch in the next Tick turns it into a
    // press.
    rt::Input::ReportKey(rt::Key::Escape, true);
    rt::Engine::Get().Tick(1 / 60.f);
    EXPECT_TRUE(rt::Input::GetKeyDown(rt::Key::Escape)) << "a second latch in the frame turned the press into a hold";
    // No release was reported, so the key is still held, but the press edge belongs to the
    // previous frame only.
    rt::Engine::Get().Tick(1 / 60.f);
    EXPECT_FALSE(rt::Input::GetKeyDown(rt::Key::Escape));
    EXPECT_TRUE(rt::Input::GetKey(rt::Key::Escape));
    rt::RunState::Get().Reset();
}

}  // namespace
