#pragma once
// The registry of named types, their fields and methods, and of named classes.
//
// Content names component types, fields and methods by string; launch classes are created by
// (group, name). Registration is explicit: each library offers a Register...Types() function
// that the program calls at start-up (static initialisers would be dropped by the linker).
//
//   rt::TypeRegistry::Get().Register<Lamp>("Lamp")
//       .Base<rt::Component>()
//       .Field("m_Color", &Lamp::m_Color)
//       .Field("m_Target", &Lamp::m_Target)      // rt::Ref<T>: a path in the same file
//       .Method("Toggle", &Lamp::Toggle);        // void(), void(int|float|bool|std::string)

#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace rt {

class Component;
class SceneObject;

// What a field reader needs from the loader: references inside the file being read and
// resources by path. Implemented by the content loader.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // An object of the same file by path ("" or "." is the root, "a/b" walks down from it).
    virtual SceneObject* ResolveObject(std::string_view path, std::string& error) = 0;
    // A component of that type on an object of the same file.
    virtual Component* ResolveComponent(std::string_view path, std::type_index type, std::string& error) = 0;
    // A typed resource by path (null and an error when absent).
    virtual std::shared_ptr<void> LoadResource(std::type_index type, std::string_view path, std::string& error) = 0;

    // Work that needs every field of the file read first (references between components,
    // checks over a whole component). It runs before the file is accepted, in the order
    // registered. Each line it appends to errors ("<key>: <reason>") is an error of the file at
    // the object whose field was being read; lines appended to warnings are reported the same
    // way but do not refuse the file. Without a file (assets) it runs at once and logs its lines.
    using AfterFieldsCheck = std::function<void(std::vector<std::string>& errors, std::vector<std::string>& warnings)>;
    virtual void AfterFields(AfterFieldsCheck check);

    // Words the file names in its string values (fields, call arguments). Checks over the whole
    // file ask about them, e.g. whether anything in a scene names an event a machine waits for.
    virtual void Mention(std::string_view /*word*/) {}
    virtual bool Mentioned(std::string_view /*word*/) const { return false; }
};

// Reads one field value from JSON. Specialise for new field types; Read returns false and sets
// error when the JSON does not fit.
template <class T, class Enable = void>
struct FieldTraits;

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
RT_FIELD_NUMBER(int, j.is_number_integer())
RT_FIELD_NUMBER(float, j.is_number())
RT_FIELD_NUMBER(double, j.is_number())
RT_FIELD_NUMBER(bool, j.is_boolean())
#undef RT_FIELD_NUMBER

template <>
struct FieldTraits<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx, std::string& e) {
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
struct EnumNames {
    static const std::vector<std::pair<std::string_view, T>>& Get() {
        static const std::vector<std::pair<std::string_view, T>> none;
        return none;
    }
};
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const nlohmann::json& j, T& out, FieldContext&, std::string& e) {
        if (j.is_number_integer()) {
            // With registered names, only their values are accepted.
            const auto& names = EnumNames<T>::Get();
            const T v = static_cast<T>(j.get<int>());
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
        std::vector<T> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T item{};
            if (!FieldTraits<T>::Read(j[i], item, ctx, e)) {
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
            out = o;
            return o != nullptr;
        } else {
            Component* c = ctx.ResolveComponent(path, std::type_index(typeid(T)), e);
            T* t = dynamic_cast<T*>(c);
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
        out = std::static_pointer_cast<T>(ctx.LoadResource(std::type_index(typeid(T)), j.get<std::string>(), e));
        return out != nullptr;
    }
};

// Value: the method takes the argument as it is (objects, components, records).
enum class ArgKind { None, Int, Float, Bool, String, Value };

struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const nlohmann::json&, FieldContext&, std::string& error)> read;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* object, const Value& arg)> call;
    // Methods of two arguments (state machines call them): call passes none as the second.
    ArgKind arg2 = ArgKind::None;
    std::function<void(void* object, const Value& a, const Value& b)> call2;

    int Arity() const { return call2 ? 2 : arg == ArgKind::None ? 0 : 1; }
};

namespace detail {
// Argument conversion for registered methods of two arguments.
template <class A>
struct MethodArg {
    using Plain = std::remove_cvref_t<A>;
    static constexpr ArgKind Kind() {
        if constexpr (std::is_same_v<Plain, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<Plain, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<Plain, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<Plain, std::string>) return ArgKind::String;
        else return ArgKind::Value;
    }
    static decltype(auto) From(const Value& v) {
        if constexpr (std::is_same_v<Plain, int>) return v.AsInt();
        else if constexpr (std::is_same_v<Plain, float>) return v.AsFloat();
        else if constexpr (std::is_same_v<Plain, bool>) return v.AsBool();
        else if constexpr (std::is_same_v<Plain, std::string>) return v.AsString();
        else if constexpr (std::is_same_v<Plain, Value>) return (v);
        else if constexpr (std::is_pointer_v<Plain>) return v.As<std::remove_pointer_t<Plain>>();
        else static_assert(sizeof(A) == 0, "unsupported argument type");
    }
};
}  // namespace detail

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    // Adds a component of this type to the object (null for abstract or non-component types).
    std::function<Component*(SceneObject&)> create;
    // Converts a Component* of this type to the pointer the field and method thunks expect.
    std::function<void*(Component*)> cast;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

class TypeRegistry;

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& r, TypeInfo& info) : m_registry(r), m_info(info) {}

    // Copies the fields and methods of an already registered base type.
    template <class B>
    TypeBuilder& Base();

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        m_info.fields.push_back(
            FieldInfo{std::move(name), [member](void* o, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
                          return FieldTraits<F>::Read(j, static_cast<T*>(o)->*member, ctx, e);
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

class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Registers (or re-opens) a type under a name. Components get a factory; abstract types and
    // non-components are registered for their fields and methods only.
    template <class T>
    TypeBuilder<T> Register(std::string name) {
        TypeInfo& info = Slot(name, std::type_index(typeid(T)));
        if constexpr (std::is_base_of_v<Component, T>) {
            info.cast = [](Component* c) -> void* { return static_cast<void*>(dynamic_cast<T*>(c)); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                info.create = [](SceneObject& o) -> Component* { return AddTo<T>(o); };
            }
        }
        return TypeBuilder<T>(*this, info);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // The registered name of a component's dynamic type ("" when unregistered).
    std::string_view NameOf(const Component& c) const;

    // Calls a registered method by name on a component (searching its type); false, with an
    // error line, when there is no such method.
    bool CallMethod(Component& c, std::string_view method, const Value& arg = {}) const;
    bool CallMethod(Component& c, std::string_view method, const Value& a, const Value& b) const;

    // Named classes (launch classes and the like), grouped by module name.
    using ClassFactory = std::function<std::unique_ptr<Boxed>()>;
    void RegisterClass(std::string group, std::string name, ClassFactory factory);
    // Null when the group or the class is unknown.
    std::unique_ptr<Boxed> CreateClass(std::string_view group, std::string_view name) const;
    bool HasClass(std::string_view group, std::string_view name) const;

    std::vector<std::string> TypeNames() const;

private:
    friend class TypeBuilderAccess;
    template <class T>
    friend class TypeBuilder;
    TypeInfo& Slot(const std::string& name, std::type_index type);
    template <class T>
    static Component* AddTo(SceneObject& o);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> m_types;
    std::map<std::type_index, TypeInfo*> m_byType;
    std::map<std::string, std::map<std::string, ClassFactory, std::less<>>, std::less<>> m_classes;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* base = m_registry.Find(std::type_index(typeid(B)));
    if (!base) return *this;
    for (const FieldInfo& f : base->fields) {
        auto read = f.read;
        m_info.fields.push_back(FieldInfo{f.name, [read](void* o, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
                                              return read(static_cast<B*>(static_cast<T*>(o)), j, ctx, e);
                                          }});
    }
    for (const MethodInfo& m : base->methods) {
        auto call = m.call;
        MethodInfo copy{m.name, m.arg, [call](void* o, const Value& v) { call(static_cast<B*>(static_cast<T*>(o)), v); },
                        m.arg2, nullptr};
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
