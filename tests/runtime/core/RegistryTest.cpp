/*
 * Checks the type registry, which maps types and their fields to names, and the Value and
 * FieldTraits types that carry data through it. A test registers a type with its fields, then
 * reads and writes them by name; a write is either taken whole or refused with a reason. The
 * registry is one global instance, and registrations last from test to test, so the names here
 * carry their own "RegistryTest." prefix.
 */
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Base : rt::Component {
    int m_Power = 1;
};
struct Derived : Base {
    float m_Speed = 0;
};
// Not registered anywhere in these tests, so naming it as the base of OrphanDerived has to throw.
struct OtherBase : rt::Component {};
struct OrphanDerived : OtherBase {};

}  // namespace

TEST(TypeRegistry, ABaseComesBeforeWhatDerivesFromIt) {
    auto& r = rt::TypeRegistry::Get();
    EXPECT_THROW(r.Register<OrphanDerived>("RegistryTest.OrphanDerived").Base<OtherBase>(), std::logic_error);

    r.Register<Base>("RegistryTest.Base").Field("m_Power", &Base::m_Power);
    r.Register<Derived>("RegistryTest.Derived").Base<Base>().Field("m_Speed", &Derived::m_Speed);
    const rt::TypeInfo* d = r.Find<Derived>();
    ASSERT_NE(d, nullptr);
    // m_Power is registered on Base only; the lookup on Derived has to find it through the base
    // link. That is why a base must be known first.
    EXPECT_NE(d->FindField("m_Power"), nullptr);
    EXPECT_NE(d->FindField("m_Speed"), nullptr);
}

TEST(TypeRegistry, CoreBasesAreRegisteredButCannotBeAddedByName) {
    auto& r = rt::TypeRegistry::Get();
    for (const char* name : {"Component", "Transform"}) {
        const rt::TypeInfo* info = r.Find(name);
        ASSERT_NE(info, nullptr) << name;
        // The entry exists so that other types can name it as their base, but its create function
        // is empty and nothing can be made from it.
        EXPECT_FALSE(info->create) << name;
    }
    struct Marker : rt::Transform {};
    EXPECT_NO_THROW(r.Register<Marker>("RegistryTest.Marker").Base<rt::Transform>());
}

namespace {

// The gap at 1 is used below: an integer between two valid values must still be refused.
enum class Mood { Calm = 0, Cross = 2 };

// Has one field for each sort of value the registry test writes, plus m_Small with a check and
// m_Clamped with a setter. setterCalls is not registered; it shows whether the setter was used.
struct Gauge : rt::Component {
    int m_Count = 1;
    float m_Level = 0;
    rt::Vec2 m_Size{1, 1};
    rt::Color m_Tint;
    std::string m_Label;
    Mood m_Mood = Mood::Calm;
    rt::Ref<rt::Transform> m_Target;
    int m_Small = 0;
    float m_Clamped = 0;
    int setterCalls = 0;
    // Limits the upper end only: 5 becomes 1, while a negative value is kept as it is.
    void SetClamped(float v) {
        ++setterCalls;
        m_Clamped = v > 1 ? 1 : v;
    }
};

}  // namespace

template <>
struct rt::EnumNames<Mood> {
    // The list is a function-local static, so it is built once and the returned reference stays
    // valid. The names are views of string literals, which live as long as the program.
    static const std::vector<std::pair<std::string_view, Mood>>& Get() {
        static const std::vector<std::pair<std::string_view, Mood>> n{{"Calm", Mood::Calm}, {"Cross", Mood::Cross}};
        return n;
    }
};

TEST(Value, NumbersKeepTheirDoubleAndVectorsTheirSize) {
    const rt::Value precise(0.1);
    EXPECT_TRUE(precise.IsFloat());
    EXPECT_EQ(precise.AsDouble(), 0.1) << "no narrowing to float on the way in";
    EXPECT_EQ(precise.AsFloat(), 0.1f);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; passing through one would
    // give 16777216.
    EXPECT_EQ(rt::Value(16777217).AsDouble(), 16777217.0);
    EXPECT_EQ(rt::Value(rt::Vec2{1, 2}).Kind(), rt::ValueKind::Vec2);
    // Going from two to three components fills z with 0, and going back drops z. Equality does not
    // convert this way, so (1, 2) and (1, 2, 0) differ below.
    EXPECT_EQ(rt::Value(rt::Vec2{1, 2}).AsVec3(), (rt::Vec3{1, 2, 0}));
    EXPECT_EQ(rt::Value(rt::Vec3{1, 2, 3}).AsVec2(), (rt::Vec2{1, 2}));
    // Numbers compare by amount, so an int and a double with the same amount are equal.
    EXPECT_EQ(rt::Value(2), rt::Value(2.0));
    EXPECT_NE(rt::Value(rt::Vec2{1, 2}), rt::Value(rt::Vec3{1, 2, 0}));
    EXPECT_EQ(rt::Value("a"), rt::Value(std::string("a")));
}

namespace {
// Called by two tests, in the same process when they run together, so registering the same type
// and fields again has to be accepted.
void RegisterGauge() {
    rt::TypeRegistry::Get()
        .Register<Gauge>("RegistryTest.Gauge")
        .Field("m_Count", &Gauge::m_Count)
        .Field("m_Level", &Gauge::m_Level)
        .Field("m_Size", &Gauge::m_Size)
        .Field("m_Tint", &Gauge::m_Tint)
        .Field("m_Label", &Gauge::m_Label)
        .Field("m_Mood", &Gauge::m_Mood)
        .Field("m_Target", &Gauge::m_Target)
        .Field("m_Small", &Gauge::m_Small,
               [](const int& v, std::string& e) {
                   // Runs on the new value before it is stored. Returning false refuses the write,
                   // and the text goes to the caller as the error.
                   if (v < 10) return true;
                   e = "must be below 10";
                   return false;
               })
        .Field("m_Clamped", &Gauge::m_Clamped, &Gauge::SetClamped);
}
}  // namespace

TEST(TypeRegistry, FieldsReadAndWriteByNameThroughValuesWithoutNarrowing) {
    RegisterGauge();
    auto& r = rt::TypeRegistry::Get();
    Gauge g;
    struct Case {
        const char* field;
        rt::Value value;
        bool accepted;
        rt::Value after;  // what GetValue gives afterwards
    };
    // The rows share one Gauge and build on each other, so their order matters: after a refused
    // row, the expected value is what the row before it left. 4.5 does not fit an int field, so
    // m_Count stays 4, while the int 3 widens to 3.0 for m_Level. "Cross" is written by name and
    // read back as 2.
    const Case cases[] = {
        {"m_Count", rt::Value(4), true, rt::Value(4)},
        {"m_Count", rt::Value(4.5f), false, rt::Value(4)},
        {"m_Level", rt::Value(3), true, rt::Value(3.0)},
        {"m_Level", rt::Value(0.25), true, rt::Value(0.25)},
        {"m_Level", rt::Value("high"), false, rt::Value(0.25)},
        {"m_Size", rt::Value(rt::Vec2{3, 4}), true, rt::Value(rt::Vec2{3, 4})},
        {"m_Size", rt::Value(rt::Vec3{5, 6, 7}), false, rt::Value(rt::Vec2{3, 4})},
        {"m_Tint", rt::Value(rt::Color{1, 0, 0, 1}), true, rt::Value(rt::Color{1, 0, 0, 1})},
        {"m_Label", rt::Value("on"), true, rt::Value("on")},
        {"m_Mood", rt::Value("Cross"), true, rt::Value(2)},
        {"m_Mood", rt::Value(0), true, rt::Value(0)},
        {"m_Mood", rt::Value(1), false, rt::Value(0)},
        {"m_Mood", rt::Value("Sulky"), false, rt::Value(0)},
        {"m_Small", rt::Value(3), true, rt::Value(3)},
        {"m_Small", rt::Value(30), false, rt::Value(3)},
        {"m_Clamped", rt::Value(5.f), true, rt::Value(1.0)},
        {"m_Enabled", rt::Value(false), true, rt::Value(false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field));
        std::string error;
        EXPECT_EQ(r.SetValue(g, c.field, c.value, &error), c.accepted) << error;
        // Accepted writes leave the error empty and refused ones fill it.
        EXPECT_EQ(c.accepted, error.empty()) << error;
        EXPECT_EQ(r.GetValue(g, c.field), c.after);
    }
    // One row writes m_Clamped, with 5, and reads back 1, so the value went through SetClamped and
    // not straight to the member.
    EXPECT_EQ(g.setterCalls, 1) << "typed writes go through the registered setter";
    EXPECT_EQ(r.Find<Gauge>()->FindValue("m_Mood")->kind, rt::ValueKind::Int);

    std::string error;
    EXPECT_FALSE(r.SetValue(g, "m_Nothing", rt::Value(1), &error));
    // The whole message is compared, so a change to its wording has to be made here too.
    EXPECT_EQ(error, "no field \"m_Nothing\" with a value on \"RegistryTest.Gauge\"");
    EXPECT_TRUE(r.GetValue(g, "m_Nothing").IsNone());
}

// Content integers too large for an int are refused, not wrapped.
TEST(FieldTraits, IntegersOutsideAnIntAreRefused) {
    struct None final : rt::FieldContext {
        rt::SceneObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
        rt::Component* ResolveComponent(std::string_view, std::type_index, std::string&) override { return nullptr; }
        std::shared_ptr<void> LoadResource(std::type_index, std::string_view, std::string&) override { return nullptr; }
    } ctx;
    // The first is 2^32, which would wrap to 0 and pass as Mood::Calm. The second is one below the
    // smallest int. The third is 2^63, too large even for a signed 64-bit integer, so a check made
    // after converting to one would miss it.
    for (const char* text : {"4294967296", "-2147483649", "9223372036854775808"}) {
        SCOPED_TRACE(text);
        int n = 7;
        Mood m = Mood::Calm;
        std::string e;
        EXPECT_FALSE(rt::FieldTraits<int>::Read(nlohmann::json::parse(text), n, ctx, e));
        // A refused read leaves the target at its old value.
        EXPECT_EQ(n, 7);
        EXPECT_FALSE(rt::FieldTraits<Mood>::Read(nlohmann::json::parse(text), m, ctx, e));
    }
    int n = 0;
    std::string e;
    // The smallest int itself is still in range, so the limit must include it.
    EXPECT_TRUE(rt::FieldTraits<int>::Read(nlohmann::json::parse("-2147483648"), n, ctx, e));
    EXPECT_EQ(n, -2147483648);
}

TEST(TypeRegistry, ReferencesAndTransformPropertiesWorkByName) {
    RegisterGauge();
    rt::RunState::Get().Reset();
    auto& r = rt::TypeRegistry::Get();
    auto* parent = rt::SceneObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    auto* child = rt::SceneObject::Create("Child", parent->GetTransform());
    rt::Transform* t = child->GetTransform();
    // m_Position is the world position: with the parent at (10, 0, 0), writing (12, 1, 0) has to
    // leave (2, 1, 0) as the local one.
    EXPECT_TRUE(r.SetValue(*t, "m_Position", rt::Value(rt::Vec3{12, 1, 0})));
    EXPECT_EQ(t->LocalPosition(), (rt::Vec3{2, 1, 0}));
    EXPECT_EQ(r.GetValue(*t, "m_LocalPosition"), rt::Value(rt::Vec3{2, 1, 0}));
    EXPECT_FALSE(r.Find<rt::Transform>()->FindField("m_Position")) << "properties are not content fields";

    auto* gauge = child->AddComponent<Gauge>();
    EXPECT_TRUE(r.SetValue(*gauge, "m_Target", rt::Value(parent->GetTransform())));
    EXPECT_EQ(gauge->m_Target.Get(), parent->GetTransform());
    std::string error;
    // Passed as a plain Component, so the static type tells nothing. The registry has to look at
    // the object itself, find that a Gauge is no Transform, and keep the old target.
    EXPECT_FALSE(r.SetValue(*gauge, "m_Target", rt::Value(static_cast<rt::Component*>(gauge)), &error));
    EXPECT_EQ(gauge->m_Target.Get(), parent->GetTransform()) << error;
    // An empty Value is accepted for a reference and clears it.
    EXPECT_TRUE(r.SetValue(*gauge, "m_Target", rt::Value()));
    EXPECT_EQ(gauge->m_Target.Get(), nullptr);
    rt::RunState::Get().Reset();
}
