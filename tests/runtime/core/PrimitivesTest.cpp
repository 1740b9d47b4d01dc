// Identity, delegates, values, the shared dispatch rule and input latching.

#include "runtime/core/Application.h"
#include "runtime/core/Delegate.h"
#include "runtime/core/DispatchList.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Value.h"
#include "runtime/input/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The two steps differ in size, so the sum shows which method a delegate called: Inc and Add
// together give 11.
struct Counter {
    int n = 0;
    void Inc() { ++n; }
    void Add() { n += 10; }
};

TEST(Delegate, EqualWhenSameFunctionOnSameObject) {
    Counter a, b;
    // d2 repeats d1, d3 differs in the object only and d4 in the method only, so each half of the
    // comparison is tested by itself.
    rt::Delegate<void()> d1(&a, &Counter::Inc), d2(&a, &Counter::Inc), d3(&b, &Counter::Inc), d4(&a, &Counter::Add);
    EXPECT_EQ(d1, d2);
    EXPECT_FALSE(d1 == d3);
    EXPECT_FALSE(d1 == d4);
    d1();
    d4();
    EXPECT_EQ(a.n, 11);

    // The compile-time form compares by the same rule.
    auto b1 = rt::Delegate<void()>::Bind<&Counter::Inc>(&a), b2 = rt::Delegate<void()>::Bind<&Counter::Inc>(&a);
    EXPECT_EQ(b1, b2);
    EXPECT_FALSE(b1 == rt::Delegate<void()>::Bind<&Counter::Inc>(&b));
    EXPECT_FALSE(b1 == rt::Delegate<void()>::Bind<&Counter::Add>(&a));
    b1();
    EXPECT_EQ(a.n, 12);
}

// Being an rt::Object gives it an identity slot, which is what lets references and delegates
// notice its end. Poke exists only to have something to bind.
struct Thing : rt::Object {
    void Poke() {}
};

TEST(Object, StaleRefAndOwnerKeyAreNotRevivedByReusedSlots) {
    auto first = std::make_unique<Thing>();
    rt::Ref<Thing> ref(first.get());
    rt::OwnerKey key(first.get());
    rt::Delegate<void()> d(first.get(), &Thing::Poke);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(d.IsAlive());
    first.reset();
    auto second = std::make_unique<Thing>();  // may land in the same slot and memory
    EXPECT_FALSE(ref);
    EXPECT_FALSE(key.IsAlive());
    EXPECT_FALSE(d.IsAlive());
    // Both objects may share an address and a slot, so a key has to compare more than these, or
    // the new object would pass for the old owner.
    EXPECT_FALSE(key == rt::OwnerKey(second.get()));
}

TEST(Object, OwnerKeysStayTrueWhileTheTableGrows) {
    // Keys keep a pointer to their owner's slot: growing the table by many pages must not move
    // the slots under them.
    std::vector<std::unique_ptr<Thing>> things;
    std::vector<rt::OwnerKey> keys;
    for (int i = 0; i < 5000; ++i) {
        things.push_back(std::make_unique<Thing>());
        keys.emplace_back(things.back().get());
    }
    // Frees the even indices, 2500 slots in all. The 5000 objects made next can fill those and
    // still need 2500 new ones.
    for (std::size_t i = 0; i < things.size(); i += 2) things[i].reset();
    std::vector<std::unique_ptr<Thing>> more;
    for (int i = 0; i < 5000; ++i) more.push_back(std::make_unique<Thing>());  // reuses the freed slots, then grows
    for (std::size_t i = 0; i < things.size(); ++i) {
        // Only keys at odd indices still have their owner. An even one must stay dead even when
        // its slot now holds an object from more.
        EXPECT_EQ(keys[i].IsAlive(), i % 2 == 1) << i;
        if (things[i]) {
            EXPECT_EQ(rt::Object::Find(things[i]->Id()), things[i].get());
        }
    }
    // A plain owner has no slot and always counts as alive.
    int plain = 0;
    EXPECT_TRUE(rt::OwnerKey(&plain).IsAlive());
    // A key made from nothing has no owner at all and, unlike a plain owner, does not count as
    // alive.
    EXPECT_FALSE(rt::OwnerKey().IsAlive());
}

struct Record : rt::Boxed {};
struct SpecialRecord : Record {};

TEST(Value, AnswersIsForDerivedTypes) {
    // The last value is stored as a SpecialRecord, so the Is<Record> check below has to look at
    // the object's base types and not just at the exact stored type.
    rt::Args args{rt::Value(3), rt::Value(2.5f), rt::Value(true), rt::Value("tag"), rt::Value(std::make_shared<SpecialRecord>())};
    EXPECT_EQ(args[0].AsInt(), 3);
    EXPECT_FLOAT_EQ(args[1].AsFloat(), 2.5f);
    EXPECT_TRUE(args[2].AsBool());
    EXPECT_EQ(args[3].AsString(), "tag");
    EXPECT_TRUE(args[4].Is<Record>());
    EXPECT_TRUE(args[4].Is<SpecialRecord>());
    // Asking for the wrong kind gives an empty result: the int 3 is not turned into text.
    EXPECT_EQ(args[0].AsString(), "");
    rt::Engine::Get().Reset();
    auto* o = rt::SceneObject::Create("o");
    rt::Value v(o);
    EXPECT_EQ(v.As<rt::SceneObject>(), o);
    // The Value does not keep the object alive. After the tick its As returns null instead of a
    // stale pointer.
    rt::Destroy(o);
    rt::Engine::Get().Tick(0.1f);
    EXPECT_EQ(v.As<rt::SceneObject>(), nullptr) << "objects are held weakly";
    rt::Engine::Get().Reset();
}

TEST(DispatchList, CallsOnlyEntriesPresentAtStartAndSkipsRemovedOnes) {
    rt::DispatchList<int> list;
    for (int i = 1; i <= 3; ++i) list.Add(i);
    std::vector<int> called;
    // While 1 is being called, 2 goes and 4 arrives. The nested dispatch starts after that and
    // sees 1, 3 and 4, giving 101, 103 and 104. The outer one then skips 2, calls 3 and leaves out
    // 4, which was not there when it began.
    list.ForEach([&](int v) {
        called.push_back(v);
        if (v == 1) {
            list.Remove(2);
            list.Add(4);
            list.ForEach([&](int inner) { called.push_back(100 + inner); });  // nested dispatch
        }
    });
    EXPECT_EQ(called, (std::vector<int>{1, 101, 103, 104, 3}));
    EXPECT_EQ(list.Size(), 3u);
    called.clear();
    list.ForEach([&](int v) { called.push_back(v); });
    EXPECT_EQ(called, (std::vector<int>{1, 3, 4}));
}

TEST(Input, KeyAndTouchEdgesLastOneFrame) {
    rt::RunState::Get().Reset();
    // Reports only gather up; Latch makes them the state of the new frame. Both reports fall
    // before one Latch, and the press must still be seen.
    rt::Input::ReportKey(rt::Key::Escape, true);
    rt::Input::ReportKey(rt::Key::Escape, false);  // pressed and released between two frames
    rt::Input::ReportTouchDown(7, {10, 20});
    rt::Input::Latch();
    EXPECT_TRUE(rt::Input::GetKeyDown(rt::Key::Escape));
    ASSERT_EQ(rt::Input::TouchCount(), 1);
    EXPECT_EQ(rt::Input::GetTouch(0).phase, rt::TouchPhase::Began);
    // 7 is the id under which the touch is reported, while GetTouch takes an index from 0 to
    // TouchCount() - 1. The move from x 10 to 15 gives a delta of 5.
    rt::Input::ReportTouchMove(7, {15, 20});
    rt::Input::Latch();
    EXPECT_FALSE(rt::Input::GetKeyDown(rt::Key::Escape));
    EXPECT_EQ(rt::Input::GetTouch(0).phase, rt::TouchPhase::Moved);
    EXPECT_EQ(rt::Input::GetTouch(0).deltaPosition, (rt::Vec2{5, 0}));
    rt::Input::ReportTouchUp(7, {15, 20});
    rt::Input::Latch();
    EXPECT_EQ(rt::Input::GetTouch(0).phase, rt::TouchPhase::Ended);
    // An ended touch stays in the list for one frame so that its Ended phase can be read; this
    // latch removes it.
    rt::Input::Latch();
    EXPECT_EQ(rt::Input::TouchCount(), 0);
    rt::RunState::Get().Reset();
}

}  // namespace

namespace {
enum class Lamp { Off = 0, On = 1 };
// Has no EnumNames on purpose of the last check, in contrast to Lamp.
enum class Free { A = 0 };
}  // namespace

// A specialization has to stand in a namespace that encloses rt, so the unnamed namespace is
// closed before it and opened again after. It must also come before the first use of the names for
// Lamp.
template <>
struct rt::EnumNames<Lamp> {
    static const std::vector<std::pair<std::string_view, Lamp>>& Get() {
        static const std::vector<std::pair<std::string_view, Lamp>> n{{"Off", Lamp::Off}, {"On", Lamp::On}};
        return n;
    }
};

namespace {

// Resolves nothing. Reading an enum needs no objects, components or resources, but Read asks for a
// context all the same.
struct NoContext : rt::FieldContext {
    rt::SceneObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
    rt::Component* ResolveComponent(std::string_view, std::type_index, std::string&) override { return nullptr; }
    std::shared_ptr<void> LoadResource(std::type_index, std::string_view, std::string&) override { return nullptr; }
};

TEST(FieldTraits, EnumsTakeTheirNamesOrTheirValuesOnly) {
    NoContext ctx;
    // Names and values must both match a registered entry: 2 and "Dim" do not, and the JSON value
    // true is not accepted as 1.
    struct Case {
        nlohmann::json j;
        bool ok;
        Lamp expected;
    } cases[] = {
        {"On", true, Lamp::On}, {1, true, Lamp::On},       {0, true, Lamp::Off},
        {2, false, Lamp::Off},  {"Dim", false, Lamp::Off}, {true, false, Lamp::Off},
    };
    for (const Case& c : cases) {
        Lamp out = Lamp::Off;
        std::string e;
        // The result and the error text go together: a refused value has to explain itself.
        EXPECT_EQ(rt::FieldTraits<Lamp>::Read(c.j, out, ctx, e), c.ok) << c.j.dump();
        if (c.ok)
            EXPECT_EQ(out, c.expected) << c.j.dump();
        else
            EXPECT_FALSE(e.empty()) << c.j.dump();
    }
    // Without registered names any integer is taken as it is.
    Free f{};
    std::string e;
    EXPECT_TRUE(rt::FieldTraits<Free>::Read(7, f, ctx, e));
    EXPECT_EQ(static_cast<int>(f), 7);
}

}  // namespace

namespace {

TEST(Application, EveryListenerHearsANotificationEvenAfterOneThrows) {
    rt::RunState::Get().Reset();
    std::vector<std::string> heard;
    rt::Application::OnPause([&](bool p) {
        heard.push_back(p ? "pause-1" : "resume-1");
        throw std::runtime_error("listener fault");
    });
    rt::Application::OnPause([&](bool p) { heard.push_back(p ? "pause-2" : "resume-2"); });
    // An int is not a std::exception, so the notifier has to catch more than that type for
    // "quit-2" to be heard.
    rt::Application::OnQuit([] { throw 7; });
    rt::Application::OnQuit([&] { heard.push_back("quit-2"); });
    rt::Application::OnFocus([](bool) { throw std::runtime_error("focus fault"); });
    rt::Application::OnFocus([&](bool f) { heard.push_back(f ? "focus-2" : "blur-2"); });

    rt::Application::NotifyPause(true);
    rt::Application::NotifyQuit();
    // Flips whatever the focus is now, so the call is a real change. The expected line is then
    // read from the new state.
    rt::Application::SetFocus(!rt::Application::HasFocus());
    const std::string focusLine = rt::Application::HasFocus() ? "focus-2" : "blur-2";
    EXPECT_EQ(heard, (std::vector<std::string>{"pause-1", "pause-2", "quit-2", focusLine}));
    // The listeners refer to the local vector, so they have to go before the test returns.
    rt::RunState::Get().Reset();
}

}  // namespace
