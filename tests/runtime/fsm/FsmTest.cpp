// State machines from content: transitions, FINISHED, the order of enter and exit, variables
// of this machine, of another and global ones, disabling and enabling, the transition cap,
// and the validator's checks.

#include "runtime/content/Content.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/fsm/FsmGlobals.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/UITypes.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Shared by every Record action of every machine in the scene, in the order the actions ran.
std::vector<std::string> g_trace;

// Writes its label to the trace on enter and exit. It finishes inside OnEnter, so it never holds
// up the FINISHED event of its state.
class Record : public rt::FsmAction {
public:
    std::string label;
    void OnEnter() override {
        g_trace.push_back("enter " + label);
        Finish();
    }
    void OnExit() override { g_trace.push_back("exit " + label); }
};

// Receives the method calls that machines make by name. The start value of -1 cannot be mistaken
// for a distance, so a call that never came shows up in the checks.
class Probe : public rt::Component {
public:
    std::vector<std::string> hits;
    std::string pairMachine;
    float pairValue = -1;
    void Hit(const std::string& s) { hits.push_back(s); }
    void Pair(rt::Fsm* machine, float value) {
        pairMachine = machine ? machine->MachineName() : "none";
        pairValue = value;
    }
};

class FsmTest : public ::testing::Test {
protected:
    // The trace and the global variables are static and outlive a test, so both are cleared first.
    // The types must be registered before a scene loads, because the content refers to them by
    // name.
    void SetUp() override {
        g_trace.clear();
        rt::FsmGlobals::Reset();
        rt::RegisterRenderTypes();
        rt::RegisterUITypes();
        rt::RegisterFsmTypes();
        rt::FsmActions::Register<Record>("Record", "test", "records enter and exit").Field("label", &Record::label);
        rt::TypeRegistry::Get().Register<Probe>("Probe").Method("Hit", &Probe::Hit).Method("Pair", &Probe::Pair);
    }
    // Gives the first machine on the object when no name is passed, and null when the object or a
    // machine of that name is missing. Most tests use the result without a check, so they depend
    // on the scene content having it.
    static rt::Fsm* Machine(rt::test::Harness& h, std::string_view object, std::string_view name = {}) {
        rt::SceneObject* o = h.Find(object, true);
        if (!o) return nullptr;
        for (rt::Fsm* m : o->GetComponents<rt::Fsm>())
            if (name.empty() || m->MachineName() == name) return m;
        return nullptr;
    }
    // Matches a whole line and says nothing about order; tests that care about order compare the
    // list itself.
    static bool Traced(std::string_view line) { return std::find(g_trace.begin(), g_trace.end(), line) != g_trace.end(); }
};

TEST_F(FsmTest, FinishedChainsStatesAndVariablesDecideTheWay) {
    rt::test::Harness h(rt::test::Harness::SourcePath("tests/runtime/fsm/content"));
    ASSERT_TRUE(h.LoadScene("Machines")) << h.Log().Dump();
    h.Step(1);
    rt::Fsm* chain = Machine(h, "Chain");
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->ActiveStateName(), "S1");
    h.StepSeconds(0.6f);
    // 5 + 3 wraps to 1 modulo 7; the test holds, so the machine moved on.
    EXPECT_EQ(chain->ActiveStateName(), "S3");
    EXPECT_EQ(chain->Variables().Find("n")->i, 1);
    EXPECT_EQ(rt::FsmGlobals::Store().Find("Score")->i, 11);
    EXPECT_TRUE(Traced("enter chain-done"));
}

TEST_F(FsmTest, AnEventSentFromEnterRunsAtOnceAndTheRestOfTheStateNever) {
    rt::test::Harness h(rt::test::Harness::SourcePath("tests/runtime/fsm/content"));
    ASSERT_TRUE(h.LoadScene("Machines")) << h.Log().Dump();
    h.Step(1);
    // The trace mixes lines from all machines in the scene, so only this machine's labels are
    // picked out. "enter a2" and "enter never" are among them so that they would break the
    // comparison if those actions ever ran.
    std::vector<std::string> order;
    for (auto& line : g_trace)
        if (line == "enter a1" || line == "exit a1" || line == "enter a2" || line == "enter b" || line == "enter never")
            order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{"enter a1", "exit a1", "enter b"}));
    EXPECT_EQ(Machine(h, "Order")->ActiveStateName(), "S2");
}

TEST_F(FsmTest, ACycleOfFinishedTransitionsIsCappedPerFrameAndGoesOnNextFrame) {
    rt::test::Harness h(rt::test::Harness::SourcePath("tests/runtime/fsm/content"));
    ASSERT_TRUE(h.LoadScene("Machines")) << h.Log().Dump();
    h.Step(1);
    rt::Fsm* loop = Machine(h, "Loop");
    // Copies the number, since the variable goes on changing. Growth after the second step shows
    // that the cap only pauses the cycle until the next frame and does not stop the machine.
    const int first = loop->Variables().Find("laps")->i;
    EXPECT_GT(first, 0);
    EXPECT_LE(first, rt::Fsm::kMaxTransitionsPerFrame);
    EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Error, "transitions in one frame"));
    h.Step(1);
    EXPECT_GT(loop->Variables().Find("laps")->i, first);
}

TEST_F(FsmTest, MachinesBouncingEventsAreCutOffAndGoOnNextFrame) {
    rt::test::Harness h(rt::test::Harness::SourcePath("tests/runtime/fsm/content"));
    ASSERT_TRUE(h.LoadScene("Machines")) << h.Log().Dump();
    h.Step(1);
    EXPECT_TRUE(h.Log().Contains(rt::LogLevel::Error, "nested")) << h.Log().Dump();
    // The cut-off must not leave the machine stuck: after two more frames its count has to be
    // higher than this one.
    const int first = Machine(h, "PingA")->Variables().Find("n")->i;
    h.Step(2);
    EXPECT_GT(Machine(h, "PingA")->Variables().Find("n")->i, first);
}

TEST_F(FsmTest, DisablingExitsTheStateAndEnablingEntersTheStartOrTheKeptState) {
    rt::test::Harness h(rt::test::Harness::SourcePath("tests/runtime/fsm/content"));
    ASSERT_TRUE(h.LoadScene("Machines")) << h.Log().Dump();
    h.Step(1);
    // One object carries both machines, so they have to be told apart by name. They get the same
    // events and differ only in where they resume.
    rt::Fsm* restarts = Machine(h, "Door", "Restarts");
    rt::Fsm* keeps = Machine(h, "Door", "Keeps");
    restarts->SendEvent("OPEN");
    keeps->SendEvent("OPEN");
    EXPECT_EQ(restarts->ActiveStateName(), "Open");
    // Drops the lines from loading and opening, so the exits found below can only come from the
    // deactivation.
    g_trace.clear();
    h.Find("Door")->SetActive(false);
    EXPECT_TRUE(Traced("exit open"));
    EXPECT_TRUE(Traced("exit kept-open"));
    EXPECT_EQ(restarts->ActiveState(), nullptr);
    restarts->SendEvent("OPEN");  // a stopped machine ignores events
    // Drops the exit lines, so the exact list at the end holds nothing but what enabling causes.
    // It also fixes the order: the restarting machine enters before the keeping one.
    g_trace.clear();
    h.Find("Door", true)->SetActive(true);
    EXPECT_EQ(restarts->ActiveStateName(), "Shut");
    EXPECT_EQ(keeps->ActiveStateName(), "Open");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"enter shut", "enter kept-open"}));
}

TEST_F(FsmTest, EventTargetsAndVariablesOfAnotherMachine) {
    rt::test::Harness h(rt::test::Harness::SourcePath("tests/runtime/fsm/content"));
    ASSERT_TRUE(h.LoadScene("Machines")) << h.Log().Dump();
    h.Step(1);
    rt::Fsm* dial = Machine(h, "Dial");
    rt::Fsm* box = Machine(h, "Box");
    // Each TURN raises the dial's d by one, and the box then decides by testing d and the lid. The
    // first brings d to 1, which leaves the box in T1.
    dial->SendEvent("TURN");
    EXPECT_EQ(box->ActiveStateName(), "T1");  // d = 1: not yet
    dial->SendEvent("TURN");
    EXPECT_EQ(box->ActiveStateName(), "T3");  // d = 2 and the lid is active
    // The lid was active when the box tested it and is inactive afterwards, which matters for the
    // last check of this test.
    EXPECT_FALSE(h.Find("Lid", true)->ActiveSelf());
    // The dial wraps modulo 3.
    box->SetState("T1");
    dial->SendEvent("TURN");
    EXPECT_EQ(dial->Variables().Find("d")->i, 0);
    EXPECT_EQ(box->ActiveStateName(), "T1");  // the lid is off now
}

TEST_F(FsmTest, MoveArrivesThenPositionsDistancesAndCallsWithTwoArguments) {
    rt::test::Harness h(rt::test::Harness::SourcePath("tests/runtime/fsm/content"));
    ASSERT_TRUE(h.LoadScene("Machines")) << h.Log().Dump();
    h.Step(1);
    rt::Fsm* mover = Machine(h, "Mover");
    mover->SendEvent("GO");
    h.StepSeconds(0.5f);
    // OutQuart at half time is 1 - 0.5^4 = 0.9375, so about 2.81 of the 3 units are covered, which
    // fits between the two bounds.
    const float x = h.Find("Mover")->GetTransform()->Position().x;
    EXPECT_GT(x, 2.5f);  // OutQuart is well past halfway at half time
    EXPECT_LT(x, 3.f);
    EXPECT_EQ(mover->ActiveStateName(), "M2");
    // Brings the total to 1.1 seconds, just past the end of the move, so the machine can go on to
    // M3.
    h.StepSeconds(0.6f);
    EXPECT_EQ(mover->ActiveStateName(), "M3");
    EXPECT_FLOAT_EQ(mover->Variables().Find("p")->v.x, 3.f);
    // The offsets are 3 and 1, so the distance is the square root of 10, about 3.16. The probe
    // gets the same number as its second argument below, next to a reference to another machine.
    EXPECT_FLOAT_EQ(mover->Variables().Find("dist")->f, std::hypot(3.f, 1.f));
    auto* probe = h.Find("Probe")->GetComponent<Probe>();
    EXPECT_EQ(probe->hits, (std::vector<std::string>{"moved"}));
    EXPECT_EQ(probe->pairMachine, "Dial");
    EXPECT_FLOAT_EQ(probe->pairValue, std::hypot(3.f, 1.f));
}

TEST_F(FsmTest, TheValidatorNamesEveryProblemOfAMachine) {
    rt::test::Harness h;
    std::vector<std::string> errors, warnings;
    // The result is false because errors were found, yet validation does not stop at the first
    // one: a single call has to collect every message listed below.
    EXPECT_FALSE(rt::Content::Validate(rt::test::Harness::SourcePath("tests/runtime/fsm/broken"), errors, &warnings));
    // Joined into one text, so each expected message is looked for as a part of it, whatever the
    // order.
    std::string all;
    for (auto& e : errors) all += e + "\n";
    for (const char* expected : {
             "Scenes/Broken.json: A: Fsm.states.S1.actions[0].action: unknown action \"Wiat\"",
             "S1.actions[1] (Wait).tiem: unknown parameter of \"Wait\" (its parameters: time, event)",
             "S1.actions[2] (Wait).time: the variable \"label\" is string, this parameter takes float",
             "S2.machine: a state cannot run another machine (there are no sub-machines)",
             "S2.actions[0] (Add).var: this machine has no variable \"missing\"",
             "S1.on.GO: no state \"S9\" (states: S1, S2)",
             "start: no state \"Nowhere\"",
             "S2.actions[1] (AnimatorSpeed).target: \"A\" has no Animator",
             "S2.actions[2] (Test).all[0]: string values compare only with = and !=",
         })
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
    // A transition on an event that nothing in the file sends: a warning, not an error.
    std::string warned;
    for (auto& w : warnings) warned += w + "\n";
    EXPECT_NE(warned.find("Scenes/Stuck.json: Lamp: Fsm.states.S1.on.LIGHT: nothing in this file sends \"LIGHT\""),
              std::string::npos)
        << warned;
    // PING must not draw the warning, and the file that only earned a warning must not turn up
    // among the errors.
    EXPECT_EQ(warned.find("PING"), std::string::npos) << warned;
    EXPECT_EQ(all.find("Stuck.json"), std::string::npos) << all;
}

}  // namespace
