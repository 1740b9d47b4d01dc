#pragma once
// Values carried in argument arrays (event arguments, bound method arguments) and read or
// written through registered fields (TypeInfo.h).
//
// A value is nothing, an int, a number, a bool, a string, a 2D or 3D vector, a colour, a runtime
// object (held weakly: a scene object or a component reads as null once destroyed) or a shared
// boxed value (records, sprites and anything else derived from rt::Boxed). Is<T>() and As<T>()
// answer for derived types too. A number keeps the double it was made from: AsDouble() gives it
// back whole, AsFloat() rounds it.

#include "runtime/core/Math.h"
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

// What a value holds; Kind() of a value, and the kind a registered field reads and writes.
enum class ValueKind { None, Int, Float, Bool, String, Vec2, Vec3, Color, Object, Boxed };

class Value {
public:
    Value() = default;
    Value(int v) : m_v(v) {}
    Value(float v) : m_v(double(v)) {}
    Value(double v) : m_v(v) {}
    Value(Vec2 v) : m_v(v) {}
    Value(Vec3 v) : m_v(v) {}
    Value(Color v) : m_v(v) {}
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
    bool IsFloat() const { return std::holds_alternative<double>(m_v); }
    bool IsBool() const { return std::holds_alternative<bool>(m_v); }
    bool IsString() const { return std::holds_alternative<std::string>(m_v); }
    bool IsVec2() const { return std::holds_alternative<Vec2>(m_v); }
    bool IsVec3() const { return std::holds_alternative<Vec3>(m_v); }
    bool IsColor() const { return std::holds_alternative<Color>(m_v); }
    ValueKind Kind() const { return static_cast<ValueKind>(m_v.index()); }

    // Typed reads; a value of another kind gives the type's zero value.
    int AsInt() const { return IsInt() ? std::get<int>(m_v) : 0; }
    float AsFloat() const { return float(AsDouble()); }
    double AsDouble() const { return IsFloat() ? std::get<double>(m_v) : IsInt() ? double(std::get<int>(m_v)) : 0.0; }
    bool AsBool() const { return IsBool() && std::get<bool>(m_v); }
    const std::string& AsString() const {
        static const std::string empty;
        return IsString() ? std::get<std::string>(m_v) : empty;
    }
    // A 2D vector is a 3D one with z = 0; a 3D vector read as 2D drops z.
    Vec2 AsVec2() const { return IsVec2() ? std::get<Vec2>(m_v) : IsVec3() ? std::get<Vec3>(m_v).xy() : Vec2{}; }
    Vec3 AsVec3() const { return IsVec3() ? std::get<Vec3>(m_v) : IsVec2() ? Vec3(std::get<Vec2>(m_v)) : Vec3{}; }
    Color AsColor() const { return IsColor() ? std::get<Color>(m_v) : Color{}; }

    // Same kind and same contents (an int and a number compare by value; objects by identity,
    // boxed values by pointer).
    friend bool operator==(const Value& a, const Value& b) {
        if ((a.IsInt() || a.IsFloat()) && (b.IsInt() || b.IsFloat()) && a.IsInt() != b.IsInt())
            return a.AsDouble() == b.AsDouble();
        return a.m_v == b.m_v;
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
    // In ValueKind's order.
    std::variant<std::monostate, int, double, bool, std::string, Vec2, Vec3, Color, Ref<Object>, std::shared_ptr<Boxed>> m_v;
};

// The argument array of an event or a call. Passed by reference, never copied by dispatchers.
using Args = std::vector<Value>;

}  // namespace rt
