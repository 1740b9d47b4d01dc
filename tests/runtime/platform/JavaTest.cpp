// The Java-interop stand-in: typed calls by name, fields, proxies and messages to scene objects.

#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/platform/Java.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using rt::platform::Java;
using rt::platform::JType;

class Counter : public rt::platform::JavaObject {
public:
    Counter() : JavaObject("test.Counter") {}
    int value = 0;
};

// Records a callback as "method:argument". Invoke reads the first argument unconditionally, so a
// call to this proxy has to carry at least one, and it must be a string.
struct Listener : rt::platform::JavaProxy {
    Listener() : JavaProxy("test.Listener") {}
    void Invoke(std::string_view method, const rt::Args& args) override {
        calls.push_back(std::string(method) + ":" + args.at(0).AsString());
    }
    std::vector<std::string> calls;
};

class JavaTest : public ::testing::Test {
protected:
    // Registers the class that the tests call by name. Make's closure captures this fixture to
    // write to made, so the registration must not outlive the fixture.
    JavaTest() {
        rt::platform::JavaClassDef def{"test.Counter", {}, {}, {}};
        def.staticMethods.push_back({"Make", {JType::Int, JType::Float, JType::String, JType::Object},
                                     [this](rt::platform::JavaObject*, const rt::Args& a) {
                                         auto c = std::make_shared<Counter>();
                                         c->value = a[0].AsInt();
                                         // std::to_string writes a float with six decimals, so "x"
                                         // and 1.5 give "x1.500000".
                                         made = a[2].AsString() + std::to_string(a[1].AsFloat());
                                         // The proxy is called back before Make returns, so a
                                         // caller can check the listener right away. An empty
                                         // value in this place skips the callback.
                                         if (a[3].Is<rt::platform::JavaProxy>()) Java::Invoke(a[3], "onMade", {std::string("yes")});
                                         return rt::Value(std::shared_ptr<rt::Boxed>(c));
                                     }});
        def.methods.push_back({"Add", {JType::Int}, [](rt::platform::JavaObject* self, const rt::Args& a) {
                                   // The cast is unchecked and relies on self being a Counter,
                                   // which is what Make creates for this class name.
                                   auto* c = static_cast<Counter*>(self);
                                   c->value += a[0].AsInt();
                                   // The answer tells whether the new total is above 10; exactly
                                   // 10 still gives false.
                                   return rt::Value(c->value > 10);
                               }});
        // The field is a getter function, run to produce the value, not a stored one.
        def.staticFields.push_back({"current", [] { return rt::Value(std::string("activity")); }});
        Java::RegisterClass(std::move(def));
    }
    ~JavaTest() override {
        // Must happen before the fixture is gone, because the registered Make closure still points
        // to it.
        Java::UnregisterClass("test.Counter");
        Java::Reset();
    }
    rt::test::Harness h;
    std::string made;
};

TEST_F(JavaTest, StaticAndInstanceCallsWithTypedArguments) {
    auto listener = std::make_shared<Listener>();
    auto cls = Java::FindClass("test.Counter");
    ASSERT_NE(cls, nullptr);
    // The listener is converted to a shared pointer to Boxed first, the form in which a Value
    // takes an object.
    rt::Value counter = cls->CallStatic("Make", {7, 1.5f, std::string("x"), rt::Value(std::shared_ptr<rt::Boxed>(listener))});
    ASSERT_TRUE(counter.Is<Counter>());
    EXPECT_EQ(made, "x1.500000");
    EXPECT_EQ(listener->calls, std::vector<std::string>{"onMade:yes"});
    // Make started the counter at 7, so the first Add gives 9 and answers false, and the second
    // gives 11 and answers true.
    EXPECT_FALSE(Java::Call(counter, "Add", {2}).AsBool());
    EXPECT_TRUE(Java::Call(counter, "Add", {2}).AsBool());
    EXPECT_EQ(counter.As<Counter>()->value, 11);
    EXPECT_EQ(cls->GetStatic("current").AsString(), "activity");
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();
}

TEST_F(JavaTest, BadCallsLogOneErrorAndAnswerNothing) {
    // An empty value is accepted for the object parameter, so this call succeeds and leaves a
    // counter at 1 for the cases below.
    rt::Value counter = Java::CallStatic("test.Counter", "Make", {1, 1.f, std::string(), rt::Value()});
    ASSERT_TRUE(counter.Is<Counter>());
    struct Case {
        const char* what;
        // Held as a function so that the call runs inside the loop, after the log has been cleared
        // for its case.
        std::function<rt::Value()> call;
        const char* logged;
    };
    // Types must match exactly: the int 2 is not widened to float, nor the text "1" parsed as an
    // int. Messages count arguments from 1.
    const Case cases[] = {
        {"unknown class", [] { return Java::CallStatic("test.Nope", "Make"); }, "no class test.Nope"},
        {"unknown method", [] { return Java::CallStatic("test.Counter", "Take"); }, "no static method Take"},
        {"int for a float", [] { return Java::CallStatic("test.Counter", "Make", {1, 2, std::string(), rt::Value()}); },
         "argument 2 must be float, not int"},
        {"too few", [&] { return Java::Call(counter, "Add"); }, "takes 1 arguments, not 0"},
        {"text for an int", [&] { return Java::Call(counter, "Add", {std::string("1")}); }, "must be int, not String"},
        {"not an object", [] { return Java::Call(rt::Value(3), "Add", {1}); }, "no Java object"},
        {"unknown field", [] { return Java::GetStaticField("test.Counter", "gone"); }, "no static field gone"},
    };
    for (const Case& c : cases) {
        h.Log().Clear();
        EXPECT_TRUE(c.call().IsNone()) << c.what;
        // An ASSERT, because the next line reads the first entry and would go out of bounds on an
        // empty list.
        ASSERT_EQ(h.Log().Errors().size(), 1u) << c.what << "\n" << h.Log().Dump();
        EXPECT_NE(h.Log().Errors()[0].find(c.logged), std::string::npos) << h.Log().Errors()[0];
    }
    // Still the value from Make: the refused Add calls never reached the method.
    EXPECT_EQ(counter.As<Counter>()->value, 1);
}

struct Receiver : rt::Component {
    std::vector<std::string> got;
    void OnAnswer(const std::string& text) { got.push_back(text); }
};

TEST_F(JavaTest, MessagesReachTheNamedObjectInTheNextFrame) {
    // The message names its method as text, so the component type and the method have to be
    // registered under those names first.
    rt::TypeRegistry::Get().Register<Receiver>("JavaTestReceiver").Method("OnAnswer", &Receiver::OnAnswer);
    Java::Install();
    auto* receiver = rt::SceneObject::Create("Dialogs")->AddComponent<Receiver>();
    // Sent from another thread, as native callbacks may be. Joining before the checks ensures that
    // the message has been handed over and that no other thread is still running.
    std::thread native([] { Java::SendMessage("Dialogs", "OnAnswer", "7"); });
    native.join();
    Java::SendMessage("Nobody", "OnAnswer", "8");
    // Sending just queues: neither the call from the thread nor the one from this thread has an
    // effect before the frame runs.
    EXPECT_TRUE(receiver->got.empty());
    h.Step();
    EXPECT_EQ(receiver->got, std::vector<std::string>{"7"});
    EXPECT_EQ(h.Log().Errors().size(), 1u) << h.Log().Dump();
    EXPECT_TRUE(h.Log().Contains("reached no receiver"));
    // A second frame shows that a delivered message is taken off the queue and not repeated.
    h.Step();
    EXPECT_EQ(receiver->got.size(), 1u);
}

}  // namespace
