#pragma once
// How a field type reads into and writes from an rt::Value: the typed side of a registered
// field, beside its JSON reader (FieldTraits.h). A type without a specialisation has no value
// form (kind None): lists, maps, bound calls.
//
// Writing never narrows silently: an int field takes an int; a number field takes a number or
// an int; a vector takes a vector of its own size; an enum takes one of its registered values
// (an int) or names; an object reference takes an object of its type or nothing.

#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/core/TypeInfo.h"
#include "runtime/core/Value.h"

#include <memory>
#include <string>
#include <type_traits>

namespace rt {

template <class F, class Enable = void>
struct FieldValue {
    static constexpr ValueKind kKind = ValueKind::None;
};

#define RT_FIELD_VALUE(T, KIND, IS, AS, EXPECTED)               \
    template <>                                                 \
    struct FieldValue<T> {                                      \
        static constexpr ValueKind kKind = ValueKind::KIND;     \
        static Value Get(const T& f) { return Value(f); }       \
        static bool Set(T& f, const Value& v, std::string& e) { \
            if (!v.IS()) {                                      \
                e = EXPECTED;                                   \
                return false;                                   \
            }                                                   \
            f = v.AS();                                         \
            return true;                                        \
        }                                                       \
    };
RT_FIELD_VALUE(int, Int, IsInt, AsInt, "expected an integer")
RT_FIELD_VALUE(bool, Bool, IsBool, AsBool, "expected true or false")
RT_FIELD_VALUE(std::string, String, IsString, AsString, "expected a string")
RT_FIELD_VALUE(Vec2, Vec2, IsVec2, AsVec2, "expected a 2D vector")
RT_FIELD_VALUE(Vec3, Vec3, IsVec3, AsVec3, "expected a 3D vector")
RT_FIELD_VALUE(Color, Color, IsColor, AsColor, "expected a colour")
#undef RT_FIELD_VALUE

template <class F>
struct FieldValue<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static constexpr ValueKind kKind = ValueKind::Float;
    static Value Get(F f) { return Value(double(f)); }
    static bool Set(F& f, const Value& v, std::string& e) {
        if (!v.IsFloat() && !v.IsInt()) {
            e = "expected a number";
            return false;
        }
        f = static_cast<F>(v.AsDouble());
        return true;
    }
};

// Enums read as their int value and take an int (one of the registered values, when names are
// registered) or a registered name.
template <class F>
struct FieldValue<F, std::enable_if_t<std::is_enum_v<F>>> {
    static constexpr ValueKind kKind = ValueKind::Int;
    static Value Get(F f) { return Value(static_cast<int>(f)); }
    static bool Set(F& f, const Value& v, std::string& e) {
        const auto& names = EnumNames<F>::Get();
        if (v.IsInt()) {
            const F candidate = static_cast<F>(v.AsInt());
            bool known = names.empty();
            for (auto& [name, value] : names) known = known || value == candidate;
            if (known) {
                f = candidate;
                return true;
            }
        } else if (v.IsString()) {
            for (auto& [name, value] : names)
                if (name == v.AsString()) {
                    f = value;
                    return true;
                }
        }
        e = "expected one of the enum's values or names";
        return false;
    }
};

template <class T>
struct FieldValue<Ref<T>> {
    static constexpr ValueKind kKind = ValueKind::Object;
    static Value Get(const Ref<T>& f) { return Value(f); }
    static bool Set(Ref<T>& f, const Value& v, std::string& e) {
        if (v.IsNone()) {
            f = nullptr;
            return true;
        }
        T* t = v.As<T>();
        if (!t) {
            e = "expected a live object of the field's type";
            return false;
        }
        f = t;
        return true;
    }
};

template <class T>
struct FieldValue<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Boxed, T>>> {
    static constexpr ValueKind kKind = ValueKind::Boxed;
    static Value Get(const std::shared_ptr<T>& f) { return Value(f); }
    static bool Set(std::shared_ptr<T>& f, const Value& v, std::string& e) {
        if (v.IsNone()) {
            f = nullptr;
            return true;
        }
        auto t = v.Share<T>();
        if (!t) {
            e = "expected a value of the field's type";
            return false;
        }
        f = std::move(t);
        return true;
    }
};

}  // namespace rt
