/*
 * Checks that one call to RunState::Reset puts state shared across the runtime back to its
 * starting values. The tests look in turn at states looked up by type and named reset callbacks,
 * at the values behind the static facades, and at the warning for objects that outlive a reset.
 * All of them work on one shared RunState, so the first test empties its callbacks when done and
 * the last puts back the reporting flag it changed.
 */
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Component teardown and the reset callbacks append to this one list, so their order relative to
// each other can be compared.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

struct Counter {
    int n = 0;
};
// A state with its own reset keeps what that reset keeps.
struct Keeper {
    int kept = 5;
    int n = 0;
    void Reset() { n = 0; }
};

struct Tracer : rt::Component {
    void OnDestroy() override { Trace().push_back("OnDestroy"); }
};

TEST(RunState, StatesComeBackFreshAndResetsRunAfterTheScenesLatestFirst) {
    rt::RunState& rs = rt::RunState::Get();
    rs.Reset();
    // The values move off their defaults of 0 and 5, so a later check can tell a reset from a
    // value nobody touched.
    rs.State<Counter>().n = 3;
    rs.State<Keeper>().n = 3;
    rs.State<Keeper>().kept = 9;
    EXPECT_EQ(&rs.State<Counter>(), &rs.State<Counter>());

    Trace().clear();
    rs.AddReset("RunStateTest.Lower", [] { Trace().push_back("lower"); });
    rs.AddReset("RunStateTest.Upper", [] { Trace().push_back("upper (first)"); });
    rs.AddReset("RunStateTest.Upper", [] { Trace().push_back("upper"); });  // replaces, keeps its place
    rt::SceneObject::Create("Traced")->AddComponent<Tracer>();
    rs.Reset();

    EXPECT_EQ(Trace(), (std::vector<std::string>{"OnDestroy", "upper", "lower"}));
    EXPECT_EQ(rs.State<Counter>().n, 0);
    EXPECT_EQ(rs.State<Keeper>().n, 0);
    EXPECT_EQ(rs.State<Keeper>().kept, 9);
    // Empty functions take the place of the lambdas, so later resets in this process no longer
    // write to the trace.
    rs.AddReset("RunStateTest.Lower", {});
    rs.AddReset("RunStateTest.Upper", {});
}

TEST(RunState, OneResetCoversTheRuntimeFacades) {
    rt::RunState& rs = rt::RunState::Get();
    const std::string identifier = rt::Application::Identifier();
    rt::Device::SetScreenSize(100, 200);
    rt::Device::SetLanguage("German");
    rt::Application::SetFocus(false);
    rt::Application::RequestQuit();
    rt::Time::SetTimeScale(0.5f);
    rt::Engine::Get().Tick(0.1f);
    rt::Input::ReportKey(rt::Key::Escape, true);
    // A reported key reaches GetKey only at the next Latch. The assertion below keeps the final
    // check from passing just because the press never registered.
    rt::Input::Latch();
    ASSERT_TRUE(rt::Input::GetKey(rt::Key::Escape));

    rs.Reset();
    EXPECT_EQ(rt::Device::ScreenWidth(), 640);
    EXPECT_EQ(rt::Device::Language(), "English");
    EXPECT_TRUE(rt::Application::HasFocus());
    EXPECT_FALSE(rt::Application::QuitRequested());
    EXPECT_EQ(rt::Application::Identifier(), identifier);
    EXPECT_EQ(rt::Time::TimeScale(), 1.f);
    EXPECT_EQ(rt::Time::FrameCount(), 0);
    // Latching once more shows that the reset left no pending press to surface in the next frame.
    rt::Input::Latch();
    EXPECT_FALSE(rt::Input::GetKey(rt::Key::Escape));
}

struct Lamp : rt::Component {};

TEST(RunState, ReportsObjectsStillAliveByName) {
    rt::RunState& rs = rt::RunState::Get();
    const bool reported = rs.ReportsLiveObjects();
    rs.SetReportLiveObjects(true);
    rt::TypeRegistry::Get().Register<Lamp>("RunStateTest.Lamp");
    // Clears what earlier tests left behind before the capture starts, so exactly one warning is
    // expected.
    rs.Reset();
    {
        rt::test::LogCapture log;
        auto held = std::make_unique<Lamp>();  // outside every scene: no reset frees it
        rt::SceneObject::Create("Freed");
        rs.Reset();
        ASSERT_EQ(log.Warnings().size(), 1u) << log.Dump();
        EXPECT_EQ(log.Warnings()[0], "Still alive after the run state's reset (1): RunStateTest.Lamp on \"\"");
        EXPECT_EQ(rt::RunState::LiveObjects(), (std::vector<std::string>{"RunStateTest.Lamp on \"\""}));
    }
    rt::test::LogCapture quiet;
    rs.Reset();
    EXPECT_TRUE(quiet.Warnings().empty()) << quiet.Dump();
    rs.SetReportLiveObjects(reported);
}

}  // namespace
