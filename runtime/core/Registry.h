#pragma once
// Registering types: their fields and methods, for content and for code that reads and writes
// fields by name. Each type registers itself in a static function in its own source file; a
// folder's registration function only lists those calls. A base is registered before the types
// derived from it (Base<B>() of an unregistered base throws).
//
//   void Lamp::RegisterType(rt::TypeRegistry& r) {
//       r.Register<Lamp>("Lamp")
//           .Base<rt::Component>()
//           .Field("m_Color", &Lamp::m_Color)
//           .Field("m_Target", &Lamp::m_Target)      // rt::Ref<T>: a path in the same file
//           .Method("Toggle", &Lamp::Toggle);        // void(), void(int|float|bool|std::string)
//   }

#include "runtime/core/FieldTraits.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/core/TypeInfo.h"
#include "runtime/core/Value.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace rt {

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& r, TypeInfo& info) : m_registry(r), m_info(info) {}

    // Copies the fields and methods of an already registered base type; throws
    // std::logic_error when B is not registered yet.
    template <class B>
    TypeBuilder& Base();

    // Registered for its fields and methods only: content cannot add it by name (transforms,
    // bases that are not meant to stand alone).
    TypeBuilder& NotAddable() {
        m_info.create = nullptr;
        return *this;
    }

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        m_info.fields.push_back(
            FieldInfo{std::move(name), [member](void* o, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
                          return FieldTraits<F>::Read(j, static_cast<T*>(o)->*member, ctx, e);
                      }});
        return *this;
    }

    // A field whose value must also pass check(value, error) (a positive size, a short list);
    // a refused value is an error of the file and leaves the member as it was.
    template <class F, class Check>
    requires std::is_invocable_r_v<bool, Check, const F&, std::string&>
    TypeBuilder& Field(std::string name, F T::*member, Check check) {
        m_info.fields.push_back(FieldInfo{
            std::move(name), [member, check](void* o, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
                F value = static_cast<T*>(o)->*member;
                if (!FieldTraits<F>::Read(j, value, ctx, e) || !check(std::as_const(value), e)) return false;
                static_cast<T*>(o)->*member = std::move(value);
                return true;
            }});
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        return Add(std::move(name), ArgKind::None, [fn](void* o, const Value&) { (static_cast<T*>(o)->*fn)(); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(int)) {
        return Add(std::move(name), ArgKind::Int, [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(v.AsInt()); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
        return Add(std::move(name), ArgKind::Float, [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(v.AsFloat()); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
        return Add(std::move(name), ArgKind::Bool, [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(v.AsBool()); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(std::string)) {
        return Add(std::move(name), ArgKind::String, [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(v.AsString()); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
        return Add(std::move(name), ArgKind::String, [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(v.AsString()); });
    }

    TypeBuilder& Method(std::string name, void (T::*fn)(const Value&)) {
        return Add(std::move(name), ArgKind::Value, [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(v); });
    }

private:
    TypeBuilder& Add(std::string name, ArgKind kind, std::function<void(void*, const Value&)> call) {
        for (auto& m : m_info.methods)
            if (m.name == name) {
                m.arg = kind;
                m.call = std::move(call);
                return *this;
            }
        m_info.methods.push_back(MethodInfo{std::move(name), kind, std::move(call)});
        return *this;
    }
    TypeRegistry& m_registry;
    TypeInfo& m_info;
};

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
    TypeInfo& info = Slot(name, std::type_index(typeid(T)));
    if constexpr (std::is_base_of_v<Component, T>) {
        info.cast = [](Component* c) -> void* { return static_cast<void*>(dynamic_cast<T*>(c)); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = [](SceneObject& o) -> Component* { return AddTo<T>(o); };
        }
    }
    return TypeBuilder<T>(*this, info);
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* base = m_registry.Find(std::type_index(typeid(B)));
    // A derived type registered first would silently lose its base's fields and methods.
    if (!base) throw std::logic_error("type \"" + m_info.name + "\" is registered before its base type");
    for (const FieldInfo& f : base->fields) {
        auto read = f.read;
        m_info.fields.push_back(FieldInfo{f.name, [read](void* o, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
                                              return read(static_cast<B*>(static_cast<T*>(o)), j, ctx, e);
                                          }});
    }
    for (const MethodInfo& m : base->methods) {
        auto call = m.call;
        m_info.methods.push_back(
            MethodInfo{m.name, m.arg, [call](void* o, const Value& v) { call(static_cast<B*>(static_cast<T*>(o)), v); }});
    }
    return *this;
}

}  // namespace rt

#include "runtime/core/SceneObject.h"

template <class T>
rt::Component* rt::TypeRegistry::AddTo(SceneObject& o) {
    return o.AddComponent<T>();
}
