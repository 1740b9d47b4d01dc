#include "runtime/core/Registry.h"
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
    EXPECT_NE(d->FindField("m_Power"), nullptr);
    EXPECT_NE(d->FindField("m_Speed"), nullptr);
}

TEST(TypeRegistry, CoreBasesAreRegisteredButCannotBeAddedByName) {
    auto& r = rt::TypeRegistry::Get();
    for (const char* name : {"Component", "Transform"}) {
        const rt::TypeInfo* info = r.Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_FALSE(info->create) << name;
    }
    struct Marker : rt::Transform {};
    EXPECT_NO_THROW(r.Register<Marker>("RegistryTest.Marker").Base<rt::Transform>());
}
