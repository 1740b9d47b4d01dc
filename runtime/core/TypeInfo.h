#pragma once
// The registry of named types, their fields and methods, and of named classes: what code needs
// to look a type up, read its schema or call a method by name. It pulls in no JSON parser;
// registering a type (TypeRegistry::Register<T>) needs runtime/core/Registry.h.

#include "runtime/core/Fwd.h"
#include "runtime/core/Value.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace rt {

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

// Reads one field value from JSON (runtime/core/FieldTraits.h has the readers of the runtime's
// own field types). Specialise for new field types; Read returns false and sets error when the
// JSON does not fit.
template <class T, class Enable>
struct FieldTraits;

// The names of an enum's values, for content (an integer, or one of the names) and for typed
// access. Specialise Get() for an enum that content names.
template <class T>
struct EnumNames {
    static const std::vector<std::pair<std::string_view, T>>& Get() {
        static const std::vector<std::pair<std::string_view, T>> none;
        return none;
    }
};

// Value: the method takes the argument as it is (objects, components, records).
enum class ArgKind { None, Int, Float, Bool, String, Value };

// One entry of a type's schema. A field has a JSON reader (content) and, when its type has a
// value form (FieldValue.h), a typed getter and setter: kind says what get gives and set takes.
// A property (TypeInfo::properties) has the typed pair only: content never names it.
struct FieldInfo {
    using Reader = std::function<bool(void* object, const nlohmann::json&, FieldContext&, std::string& error)>;
    FieldInfo() = default;
    FieldInfo(std::string n, Reader r) : name(std::move(n)), read(std::move(r)) {}

    std::string name;
    Reader read;
    ValueKind kind = ValueKind::None;
    std::function<Value(const void* object)> get;
    // False, with the reason, when the value does not fit; the field is then unchanged.
    std::function<bool(void* object, const Value& value, std::string& error)> set;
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

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    // Adds a component of this type to the object (null for abstract or non-component types).
    std::function<Component*(SceneObject&)> create;
    // Converts a Component* of this type to the pointer the field and method thunks expect.
    std::function<void*(Component*)> cast;
    std::vector<FieldInfo> fields;
    std::vector<FieldInfo> properties;
    std::vector<MethodInfo> methods;

    // A field content may set (the JSON reader's schema).
    const FieldInfo* FindField(std::string_view n) const;
    // A field or a property with a typed getter and setter: what code reads and writes by name.
    const FieldInfo* FindValue(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Registers (or re-opens) a type under a name. Components get a factory; abstract types and
    // non-components are registered for their fields and methods only.
    template <class T>
    TypeBuilder<T> Register(std::string name);  // defined in Registry.h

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

    // Reads or writes a registered field or property by name on a component (searching its
    // type). GetValue gives nothing when there is no such field or it has no value form; SetValue
    // is false, with the reason in *error, when the name is unknown or the value does not fit.
    Value GetValue(const Component& c, std::string_view field) const;
    bool SetValue(Component& c, std::string_view field, const Value& value, std::string* error = nullptr) const;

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

}  // namespace rt
