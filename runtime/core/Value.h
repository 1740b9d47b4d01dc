#pragma once
// Values carried in argument arrays (event arguments, bound method arguments).
//
// A value is nothing, an int, a float, a bool, a string, a runtime object (held weakly: a scene
// object or a component reads as null once destroyed) or a shared boxed value (records, sprites
// and anything else derived from rt::Boxed). Is<T>() and As<T>() answer for derived types too.

#include "runtime/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace rt {

// Base of values shared by pointer rather than owned by a scene (records, sprites).
class Boxed {
public:
    virtual ~Boxed() = default;
};

class Value {
public:
    Value() = default;
    Value(int v) : m_v(v) {}
    Value(float v) : m_v(v) {}
    Value(double v) : m_v(static_cast<float>(v)) {}
    template <class B>
    requires std::is_same_v<B, bool> Value(B v) : m_v(v) {}
    Value(const char* v) : m_v(std::string(v)) {}
    Value(std::string v) : m_v(std::move(v)) {}
    Value(std::string_view v) : m_v(std::string(v)) {}
    template <class T>
    requires std::is_base_of_v<Object, T> Value(T* object) : m_v(Ref<Object>(object)) {}
    template <class T>
    requires std::is_base_of_v<Object, T> Value(const Ref<T>& object) : m_v(Ref<Object>(object.Get())) {}
    template <class T>
    requires std::is_base_of_v<Boxed, T> Value(std::shared_ptr<T> boxed) : m_v(std::shared_ptr<Boxed>(std::move(boxed))) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(m_v); }
    bool IsInt() const { return std::holds_alternative<int>(m_v); }
    bool IsFloat() const { return std::holds_alternative<float>(m_v); }
    bool IsBool() const { return std::holds_alternative<bool>(m_v); }
    bool IsString() const { return std::holds_alternative<std::string>(m_v); }

    // Typed reads; a value of another kind gives the type's zero value.
    int AsInt() const { return IsInt() ? std::get<int>(m_v) : 0; }
    float AsFloat() const { return IsFloat() ? std::get<float>(m_v) : IsInt() ? float(std::get<int>(m_v)) : 0.f; }
    bool AsBool() const { return IsBool() && std::get<bool>(m_v); }
    const std::string& AsString() const {
        static const std::string empty;
        return IsString() ? std::get<std::string>(m_v) : empty;
    }

    // For runtime objects and boxed values: is it a T (or derived from T)?
    template <class T>
    bool Is() const {
        return As<T>() != nullptr;
    }

    template <class T>
    T* As() const {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (auto* r = std::get_if<Ref<Object>>(&m_v)) return dynamic_cast<T*>(r->Get());
            return nullptr;
        } else if constexpr (std::is_base_of_v<Boxed, T>) {
            if (auto* b = std::get_if<std::shared_ptr<Boxed>>(&m_v)) return dynamic_cast<T*>(b->get());
            return nullptr;
        } else {
            static_assert(sizeof(T) == 0, "As<T> is for rt::Object and rt::Boxed types; use AsInt() and friends");
            return nullptr;
        }
    }

    // Shared ownership of a boxed value (null when this is not a T).
    template <class T>
    requires std::is_base_of_v<Boxed, T> std::shared_ptr<T> Share()
    const {
        if (auto* b = std::get_if<std::shared_ptr<Boxed>>(&m_v)) return std::dynamic_pointer_cast<T>(*b);
        return nullptr;
    }

private:
    std::variant<std::monostate, int, float, bool, std::string, Ref<Object>, std::shared_ptr<Boxed>> m_v;
};

// The argument array of an event or a call. Passed by reference, never copied by dispatchers.
using Args = std::vector<Value>;

}  // namespace rt
