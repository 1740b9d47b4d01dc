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
#include "runtime/core/FieldValue.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/core/TypeInfo.h"
#include "runtime/core/Value.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace rt {

namespace detail {
// Argument conversion for registered methods of two arguments.
template <class A>
struct MethodArg {
    using Plain = std::remove_cvref_t<A>;
    static constexpr ArgKind Kind() {
        if constexpr (std::is_same_v<Plain, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<Plain, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<Plain, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_same_v<Plain, std::string>)
            return ArgKind::String;
        else
            return ArgKind::Value;
    }
    static decltype(auto) From(const Value& v) {
        if constexpr (std::is_same_v<Plain, int>)
            return v.AsInt();
        else if constexpr (std::is_same_v<Plain, float>)
            return v.AsFloat();
        else if constexpr (std::is_same_v<Plain, bool>)
            return v.AsBool();
        else if constexpr (std::is_same_v<Plain, std::string>)
            return v.AsString();
        else if constexpr (std::is_same_v<Plain, Value>)
            return (v);
        else if constexpr (std::is_pointer_v<Plain>)
            return v.As<std::remove_pointer_t<Plain>>();
        else
            static_assert(sizeof(A) == 0, "unsupported argument type");
    }
};
}  // namespace detail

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

    // A field: content sets it by name (FieldTraits<F> reads the JSON), and code reads and
    // writes it through rt::Value when F has a value form (FieldValue<F>).
    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo f{std::move(name), [member](void* o, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
                        return FieldTraits<F>::Read(j, static_cast<T*>(o)->*member, ctx, e);
                    }};
        Typed<F>(f, member, [member](T& t, F v) { t.*member = std::move(v); });
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    // A field whose value must also pass check(value, error) (a positive size, a short list);
    // a refused value is an error of the file (or of the typed write) and leaves the member as
    // it was.
    template <class F, class Check>
    requires std::is_invocable_r_v<bool, Check, const F&, std::string&> TypeBuilder& Field(std::string name, F T::*member,
                                                                                           Check check) {
        FieldInfo f{std::move(name), [member, check](void* o, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
                        F value = static_cast<T*>(o)->*member;
                        if (!FieldTraits<F>::Read(j, value, ctx, e) || !check(std::as_const(value), e)) return false;
                        static_cast<T*>(o)->*member = std::move(value);
                        return true;
                    }};
        Typed<F>(
            f, member, [member](T& t, F v) { t.*member = std::move(v); }, check);
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    // A field whose typed writes go through a setter (which keeps what depends on the member up
    // to date); content still sets the member itself, before the component starts.
    template <class F, class S>
    requires std::is_member_function_pointer_v<S> && std::is_invocable_v<S, T&, F> TypeBuilder& Field(std::string name,
                                                                                                      F T::*member, S setter) {
        FieldInfo f{std::move(name), [member](void* o, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
                        return FieldTraits<F>::Read(j, static_cast<T*>(o)->*member, ctx, e);
                    }};
        Typed<F>(f, member, [setter](T& t, F v) { (t.*setter)(std::move(v)); });
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    // A property: read and written by code through a getter and a setter, never named by
    // content (a transform's world position, a component's enabled flag).
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using F = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(FieldValue<F>::kKind != ValueKind::None, "a property needs a type with a value form");
        FieldInfo f{std::move(name), nullptr};
        f.kind = FieldValue<F>::kKind;
        f.get = [getter](const void* o) { return FieldValue<F>::Get(std::invoke(getter, *static_cast<const T*>(o))); };
        f.set = [setter](void* o, const Value& v, std::string& e) {
            F value{};
            if (!FieldValue<F>::Set(value, v, e)) return false;
            std::invoke(setter, *static_cast<T*>(o), std::move(value));
            return true;
        };
        m_info.properties.push_back(std::move(f));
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

    // Two arguments: int, float, bool, std::string, const Value&, or a pointer to an rt::Object
    // type (taken from an object or component value; null when the value holds another kind).
    template <class A, class B>
    TypeBuilder& Method(std::string name, void (T::*fn)(A, B)) {
        using MA = detail::MethodArg<A>;
        using MB = detail::MethodArg<B>;
        auto call2 = [fn](void* o, const Value& a, const Value& b) { (static_cast<T*>(o)->*fn)(MA::From(a), MB::From(b)); };
        Add(name, MA::Kind(), [call2](void* o, const Value& a) { call2(o, a, Value()); });
        for (auto& m : m_info.methods)
            if (m.name == name) {
                m.arg2 = MB::Kind();
                m.call2 = call2;
            }
        return *this;
    }

private:
    // The typed getter and setter of a field (none when F has no value form). A write converts
    // into a copy of the member first, so a refused value leaves the member untouched.
    template <class F, class Store, class Check = std::nullptr_t>
    static void Typed(FieldInfo& f, F T::*member, Store store, Check check = nullptr) {
        if constexpr (FieldValue<F>::kKind != ValueKind::None) {
            f.kind = FieldValue<F>::kKind;
            f.get = [member](const void* o) { return FieldValue<F>::Get(static_cast<const T*>(o)->*member); };
            f.set = [member, store, check](void* o, const Value& v, std::string& e) {
                T& t = *static_cast<T*>(o);
                F value = t.*member;
                if (!FieldValue<F>::Set(value, v, e)) return false;
                if constexpr (!std::is_same_v<Check, std::nullptr_t>) {
                    if (!check(std::as_const(value), e)) return false;
                } else {
                    (void)check;  // clang warns of an unused capture otherwise
                }
                store(t, std::move(value));
                return true;
            };
        }
    }

    TypeBuilder& Add(std::string name, ArgKind kind, std::function<void(void*, const Value&)> call) {
        for (auto& m : m_info.methods)
            if (m.name == name) {
                m.arg = kind;
                m.call = std::move(call);
                m.arg2 = ArgKind::None;
                m.call2 = nullptr;
                return *this;
            }
        m_info.methods.push_back(MethodInfo{std::move(name), kind, std::move(call), ArgKind::None, nullptr});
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
    // The base's thunks expect a B*; a T* is adjusted first.
    auto rebase = [](const FieldInfo& f) {
        FieldInfo out(f.name, nullptr);
        out.kind = f.kind;
        if (auto read = f.read)
            out.read = [read](void* o, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
                return read(static_cast<B*>(static_cast<T*>(o)), j, ctx, e);
            };
        if (auto get = f.get) out.get = [get](const void* o) { return get(static_cast<const B*>(static_cast<const T*>(o))); };
        if (auto set = f.set)
            out.set = [set](void* o, const Value& v, std::string& e) { return set(static_cast<B*>(static_cast<T*>(o)), v, e); };
        return out;
    };
    for (const FieldInfo& f : base->fields) m_info.fields.push_back(rebase(f));
    for (const FieldInfo& f : base->properties) m_info.properties.push_back(rebase(f));
    for (const MethodInfo& m : base->methods) {
        auto call = m.call;
        MethodInfo copy{m.name, m.arg, [call](void* o, const Value& v) { call(static_cast<B*>(static_cast<T*>(o)), v); }, m.arg2,
                        nullptr};
        if (m.call2) {
            auto call2 = m.call2;
            copy.call2 = [call2](void* o, const Value& a, const Value& b) { call2(static_cast<B*>(static_cast<T*>(o)), a, b); };
        }
        m_info.methods.push_back(std::move(copy));
    }
    return *this;
}

}  // namespace rt

#include "runtime/core/SceneObject.h"

template <class T>
rt::Component* rt::TypeRegistry::AddTo(SceneObject& o) {
    return o.AddComponent<T>();
}
