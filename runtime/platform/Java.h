#pragma once
// The stand-in of the phone's Java interop.
//
// Classes are registered by name (the desktop stand-ins in native/ do that at start-up) with
// static methods, static fields and instance methods; each method declares the types of its
// parameters. The framework calls them by class and method name with typed arguments, exactly
// as a phone build calls into Java, so a phone build can replace this file's implementation.
//
//   auto sdk = rt::platform::Java::FindClass("com.example.Sdk");
//   rt::Value wrapper = sdk->CallStatic("Init", {std::string("cfg"), 1.5f});
//   rt::platform::Java::Call(wrapper, "Show", {std::string("banner")});
//
// Unknown classes, methods or fields, a wrong number of arguments or an argument of the wrong
// type: one error line naming the class and method, and an empty answer (rt::Value()).
//
// Interface proxies: the game implements a Java interface by deriving from JavaProxy; the native
// side calls it through Java::Invoke, on whatever thread it runs on.
//
// Messages: the native side addresses a scene object by name (Java::SendMessage, from any
// thread). They are delivered on the main thread in the next frame, after the input modules and
// before the update phase, to every component of the first active object of that name that has
// a registered method of that name taking a text.

#include "runtime/core/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt::platform {

enum class JType { Int, Float, Bool, String, Object };

// The runtime's player class; its static field "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "com.brevane.runtime.PlayerActivity";

// A Java object handed across: carried in an rt::Value as a boxed value.
class JavaObject : public Boxed {
public:
    explicit JavaObject(std::string className) : m_className(std::move(className)) {}
    const std::string& ClassName() const { return m_className; }

private:
    std::string m_className;
};

// A game-side implementation of a Java interface.
class JavaProxy : public JavaObject {
public:
    explicit JavaProxy(std::string interfaceName) : JavaObject(std::move(interfaceName)) {}
    // Called by the native side with the interface method's name and arguments.
    virtual void Invoke(std::string_view method, const Args& args) = 0;
};

struct JavaMethod {
    std::string name;
    std::vector<JType> params;
    // self is the object for instance methods, null for static ones.
    std::function<Value(JavaObject* self, const Args& args)> body;
};

struct JavaClassDef {
    std::string name;
    std::vector<JavaMethod> staticMethods;
    std::vector<JavaMethod> methods;
    std::vector<std::pair<std::string, std::function<Value()>>> staticFields;
};

// A class handle, as the interop's class lookup returns it.
class JavaClass {
public:
    explicit JavaClass(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    Value CallStatic(std::string_view method, const Args& args = {}) const;
    Value GetStatic(std::string_view field) const;

private:
    std::string m_name;
};

class Java {
public:
    // Registers (or replaces) a class.
    static void RegisterClass(JavaClassDef def);
    static void UnregisterClass(std::string_view name);
    static bool HasClass(std::string_view name);
    // Null, with an error line, for an unknown class.
    static std::shared_ptr<JavaClass> FindClass(std::string_view name);

    static Value CallStatic(std::string_view className, std::string_view method, const Args& args = {});
    static Value GetStaticField(std::string_view className, std::string_view field);
    // An instance method of the object's class; object must hold a JavaObject.
    static Value Call(const Value& object, std::string_view method, const Args& args = {});

    // The native side's call into a proxy (any thread). A value that is no proxy: one error line.
    static void Invoke(const Value& proxy, std::string_view method, const Args& args);

    // Any thread. Delivered in the next frame (see above).
    static void SendMessage(std::string objectName, std::string method, std::string message);
    // Delivers the waiting messages now (the frame hook calls it; tests may too).
    static void DeliverMessages();
    static std::size_t PendingMessages();

    // Adds the frame hook that delivers messages; call after each rt::Engine::Reset.
    static void Install();
    // Drops waiting messages (a new run). Registered classes stay.
    static void Reset();

    static const char* TypeName(JType type);
};

}  // namespace rt::platform
