/*
 * Turns one JSON value into one C++ value through a static Read per field type: a refused value
 * gives false and a message in e, an accepted one is written to the target. The list and map
 * readers call the Read of their element type, so nested types compose and an error gains its
 * position at each level. The FieldContext travels down the same calls: strings are mentioned to
 * it, and references and resources are looked up through it. The number, list and map readers
 * leave the target untouched on failure, while a failed reference or resource lookup sets it to
 * null.
 */
#pragma once
// The JSON readers of field values: numbers, strings, vectors, rectangles, colours, enums,
// lists, maps, references to objects of the same file and resources by path. Only the code that
// registers fields (and the content loader) includes this header, since it needs the full JSON
// library.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/core/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace rt {

namespace detail {
// An integer that an int holds: a larger one would wrap on the way in.
inline bool FitsInt(const nlohmann::json& j) {
    // Unsigned values are compared as 64-bit unsigned first, because is_number_integer is also
    // true for them and reading them as signed could wrap: 18446744073709551615 would become -1
    // and pass the range test below.
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    // A number written with a fraction is refused even when it is whole, so 3.0 does not fit but 3
    // does.
    if (!j.is_number_integer()) return false;
    const std::int64_t v = j.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}
}  // namespace detail

// CHECK is an expression over j, the parameter name inside the generated Read, and it must hold
// before j.get runs. #T puts the type name into the message, such as "expected int".
#define RT_FIELD_NUMBER(T, CHECK)                                                          \
    template <>                                                                            \
    struct FieldTraits<T> {                                                                \
        static bool Read(const nlohmann::json& j, T& out, FieldContext&, std::string& e) { \
            if (!(CHECK)) {                                                                \
                e = "expected " #T;                                                        \
                return false;                                                              \
            }                                                                              \
            out = j.get<T>();                                                              \
            return true;                                                                   \
        }                                                                                  \
    };
// An int must pass the range check, while float and double also accept JSON integers. A bool takes
// only true or false, so 0 and 1 are refused.
RT_FIELD_NUMBER(int, detail::FitsInt(j))
RT_FIELD_NUMBER(float, j.is_number())
RT_FIELD_NUMBER(double, j.is_number())
RT_FIELD_NUMBER(bool, j.is_boolean())
#undef RT_FIELD_NUMBER

template <>
struct FieldTraits<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx, std::string& e) {
        // Null is a valid way to write an empty string, and it returns before ctx.Mention is
        // reached.
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_string()) {
            e = "expected a string";
            return false;
        }
        out = j.get<std::string>();
        ctx.Mention(out);
        return true;
    }
};

namespace detail {
bool ReadFloats(const nlohmann::json& j, float* out, int n, int minimum, std::string& e);
}

template <>
struct FieldTraits<Vec2> {
    static bool Read(const nlohmann::json& j, Vec2& v, FieldContext&, std::string& e) {
        float f[2] = {v.x, v.y};
        if (!detail::ReadFloats(j, f, 2, 2, e)) return false;
        v = {f[0], f[1]};
        return true;
    }
};
template <>
struct FieldTraits<Vec3> {
    static bool Read(const nlohmann::json& j, Vec3& v, FieldContext&, std::string& e) {
        // The third element starts at 0 and not at v.z, so a z that ReadFloats leaves unwritten
        // becomes 0 instead of keeping the field's earlier value. The minimum of 2 passed below
        // goes with this.
        float f[3] = {v.x, v.y, 0};
        if (!detail::ReadFloats(j, f, 3, 2, e)) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
};
template <>
struct FieldTraits<Rect> {
    static bool Read(const nlohmann::json& j, Rect& v, FieldContext&, std::string& e) {
        float f[4] = {};
        if (!detail::ReadFloats(j, f, 4, 4, e)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static bool Read(const nlohmann::json& j, Color& c, FieldContext&, std::string& e);
};

// Enums: an integer, or a name registered with EnumNames<T>. When names are registered, an
// integer must be the value of one of them.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const nlohmann::json& j, T& out, FieldContext&, std::string& e) {
        if (j.is_number_integer()) {
            // With registered names, only their values are accepted.
            const auto& names = EnumNames<T>::Get();
            // The range test has to come before the conversion to int: 4294967297 would otherwise
            // wrap to 1 and could match a registered value of 1.
            if (!detail::FitsInt(j)) {
                e = "no value " + j.dump() + (names.empty() ? " of the enum" : " among the names");
                return false;
            }
            const T v = static_cast<T>(j.get<int>());
            // With no registered names this starts true and the loop does nothing, so any integer
            // that fits an int is accepted.
            bool known = names.empty();
            for (auto& [name, value] : names) known = known || value == v;
            if (!known) {
                e = "no value " + j.dump() + " among the names";
                return false;
            }
            out = v;
            return true;
        }
        if (j.is_string()) {
            // The match is exact, including case. An enum without registered names refuses every
            // string, since there is nothing to compare with.
            for (auto& [name, value] : EnumNames<T>::Get())
                if (name == j.get_ref<const std::string&>()) {
                    out = value;
                    return true;
                }
            e = "unknown name \"" + j.get<std::string>() + "\"";
            return false;
        }
        e = "expected an integer or a name";
        return false;
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx, std::string& e) {
        if (!j.is_array()) {
            e = "expected an array";
            return false;
        }
        // Elements are read into a separate list that replaces the field's only at the end, so a
        // bad element never leaves it half filled. The new list replaces the old one and does not
        // append to it.
        std::vector<T> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T item{};
            if (!FieldTraits<T>::Read(j[i], item, ctx, e)) {
                // Each level puts its index in front, so in a list of int lists a bad first entry
                // of the third list reads "[2]: [0]: expected int".
                e = "[" + std::to_string(i) + "]: " + e;
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

template <class T>
struct FieldTraits<std::map<std::string, T>> {
    static bool Read(const nlohmann::json& j, std::map<std::string, T>& out, FieldContext& ctx, std::string& e) {
        if (!j.is_object()) {
            e = "expected an object";
            return false;
        }
        // As with lists, the result is built aside and replaces the whole map, so keys the field
        // held before are gone unless the JSON repeats them.
        std::map<std::string, T> items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            T item{};
            if (!FieldTraits<T>::Read(it.value(), item, ctx, e)) {
                e = it.key() + ": " + e;
                return false;
            }
            items.emplace(it.key(), std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

// References to objects or components of the same file: a path string, or null.
template <class T>
struct FieldTraits<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx, std::string& e) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            e = "expected a path";
            return false;
        }
        const std::string& path = j.get_ref<const std::string&>();
        if constexpr (std::is_same_v<T, SceneObject>) {
            SceneObject* o = ctx.ResolveObject(path, e);
            // Assigned even when the lookup gave null, so a failed read clears the reference. The
            // message then comes from ResolveObject through e.
            out = o;
            return o != nullptr;
        } else {
            Component* c = ctx.ResolveComponent(path, std::type_index(typeid(T)), e);
            T* t = dynamic_cast<T*>(c);
            // Written only when a component was found but is not a T. When c is null, e keeps what
            // ResolveComponent put there.
            if (c && !t) e = "the component at \"" + path + "\" has the wrong type";
            out = t;
            return t != nullptr;
        }
    }
};

// Resources by path ("Sprites/Lamp"): a string, or null. T is the resource type.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<T>& out, FieldContext& ctx, std::string& e) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            e = "expected a resource path";
            return false;
        }
        // The static cast checks nothing at run time, so LoadResource must return an object that
        // really is a T for the type index passed. A null result overwrites the field's earlier
        // resource before the read fails.
        out = std::static_pointer_cast<T>(ctx.LoadResource(std::type_index(typeid(T)), j.get<std::string>(), e));
        return out != nullptr;
    }
};

}  // namespace rt
