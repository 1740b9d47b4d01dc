/*
 * Checks how listeners are added to and leave the list, signal and engine events. The first test
 * drives a DispatchList directly through its Connection handles, including removal during a
 * dispatch, moves, copies and the end of the list. The other two go through Application and
 * Engine, where a listener is either a delegate bound to a component or a plain function held by a
 * Connection. Those two share global run state, so each resets RunState at its start and at its
 * end.
 */
#include "runtime/core/Application.h"
#include "runtime/core/DispatchList.h"
#include "runtime/core/Engine.h"
#include "runtime/core/RunState.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(Connection, DisconnectsOnceUnderTheDispatchRuleAndOutlivesItsList) {
    auto list = std::make_unique<rt::DispatchList<int>>();
    rt::Connection one = list->Add(1);
    rt::Connection two = list->Add(2);
    list->Add(3);
    std::vector<int> called;
    list->ForEach([&](int v) {
        called.push_back(v);
        if (v == 1) {
            EXPECT_TRUE(two.Disconnect()) << "removed during the dispatch, so not called";
        }
    });
    EXPECT_EQ(called, (std::vector<int>{1, 3}));
    EXPECT_FALSE(two.Connected());
    EXPECT_FALSE(two.Disconnect()) << "the second time does nothing";
    EXPECT_TRUE(one.Connected());

    // A move takes the connections along; a copy does not.
    rt::DispatchList<int> moved = std::move(*list);
    // At this point moved holds 1 and 3. The copy gets the same two values, but one still refers
    // to moved, so disconnecting it leaves 1 entry there and 2 in the copy.
    rt::DispatchList<int> copy = moved;
    EXPECT_TRUE(one.Disconnect());
    EXPECT_EQ(moved.Size(), 1u);
    EXPECT_EQ(copy.Size(), 2u);

    // Adds to the moved-from list, so this connection belongs to the object that reset() destroys
    // next, not to moved.
    rt::Connection last = list->Add(9);
    list.reset();
    EXPECT_FALSE(last.Connected());
    EXPECT_FALSE(last.Disconnect()) << "safe once the list is gone";

    rt::DispatchList<int> scoped;
    {
        rt::ScopedConnection c = scoped.Add(5);
        EXPECT_EQ(scoped.Size(), 1u);
    }
    EXPECT_TRUE(scoped.Empty());
}

struct Listener : rt::Component {
    std::vector<bool> heard;
    void OnPause(bool paused) { heard.push_back(paused); }
};

TEST(Signal, DelegatesEndWithTheirOwnerAndFunctionsWithTheirConnection) {
    rt::RunState::Get().Reset();
    auto* owner = rt::SceneObject::Create("Owner")->AddComponent<Listener>();
    auto* kept = rt::SceneObject::Create("Kept")->AddComponent<Listener>();
    std::vector<bool> byFunction;
    rt::Application::OnPause(rt::Delegate<void(bool)>(owner, &Listener::OnPause));
    rt::Delegate<void(bool)> keptDelegate(kept, &Listener::OnPause);
    rt::Application::OnPause(keptDelegate);
    rt::Connection fn = rt::Application::OnPause([&](bool p) { byFunction.push_back(p); });

    rt::Application::NotifyPause(true);
    rt::Destroy(owner->Owner());
    // Destroy only marks the object; this tick ends its life. From here owner must not be read,
    // which is why only kept->heard is checked below.
    rt::Engine::Get().Tick(0.1f);
    fn.Disconnect();
    rt::Application::NotifyPause(false);
    EXPECT_EQ(byFunction, (std::vector<bool>{true}));
    EXPECT_EQ(kept->heard, (std::vector<bool>{true, false}));

    rt::Signal<bool> signal;
    signal.Connect(keptDelegate);
    EXPECT_TRUE(signal.Disconnect(keptDelegate));
    EXPECT_FALSE(signal.Disconnect(keptDelegate));
    rt::RunState::Get().Reset();
}

struct SceneWatcher : rt::Component {
    std::vector<std::string> scenes;
    void OnScene(rt::Scene& s) { scenes.push_back(s.Name()); }
};

TEST(Signal, SceneChangeListenersCanLeave) {
    rt::RunState::Get().Reset();
    rt::Engine& e = rt::Engine::Get();
    e.AddSceneSource(rt::SceneSource{[](std::string_view) { return true; }, [](std::string_view, rt::Scene&) { return true; }});
    std::vector<std::string> heard;
    rt::Connection c = e.OnActiveSceneChanged([&](rt::Scene& s) { heard.push_back(s.Name()); });
    auto* watcher = rt::SceneObject::Create("Watcher")->AddComponent<SceneWatcher>();
    // The watcher is made before any load, so without this the load of "A" or "B" would take it
    // away along with its delegate.
    rt::KeepAcrossScenes(watcher->Owner());
    e.OnActiveSceneChanged(rt::Delegate<void(rt::Scene&)>(watcher, &SceneWatcher::OnScene));
    e.LoadSceneNow("A");
    c.Disconnect();
    e.LoadSceneNow("B");
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
    EXPECT_EQ(watcher->scenes, (std::vector<std::string>{"A", "B"}));
    rt::RunState::Get().Reset();
}

}  // namespace
