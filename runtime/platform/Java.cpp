/*
 * Answers calls by class and method name from a table of registered C++ functions, and carries
 * text messages to scene objects. A call looks up its class, finds the method and checks the
 * arguments before the body runs; a mismatch logs an error and yields an empty value. Messages
 * queue until a hook in the event system phase takes the whole batch and hands it to components
 * through the type registry. One mutex guards the table and the queue, and it is released before
 * method bodies or receivers run, so these may call back in.
 */
#include "runtime/platform/Java.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"
#include "runtime/core/SceneObject.h"

#include <map>
#include <mutex>

namespace rt::platform {
namespace {

struct Message {
    std::string object, method, text;
};

// The transparent comparator lets the map be searched with a string_view without building a
// string. A hook of 0 means no phase hook has been added yet.
struct State {
    std::mutex mutex;  // classes are registered on the main thread, but read by native threads too
    std::map<std::string, std::shared_ptr<const JavaClassDef>, std::less<>> classes;
    std::vector<Message> messages;
    std::vector<Message> delivering;
    int hook = 0;
};

// Never freed, so native threads still running during shutdown find the mutex and the queue
// intact.
State& S() {
    static State* s = new State();
    return *s;
}

// Hands out a shared reference, not a pointer into the map. A call in progress keeps its
// definition alive even if the class is replaced or unregistered meanwhile.
std::shared_ptr<const JavaClassDef> Lookup(std::string_view name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.classes.find(name);
    return it == s.classes.end() ? nullptr : it->second;
}

// Tests the value's kind against the declared parameter type and converts nothing. Null is
// accepted for an Object parameter.
bool Fits(JType type, const Value& v) {
    switch (type) {
        case JType::Int: return v.IsInt();
        case JType::Float: return v.IsFloat();
        case JType::Bool: return v.IsBool();
        case JType::String: return v.IsString();
        case JType::Object: return v.IsNone() || v.Is<JavaObject>();
    }
    return false;
}

const char* KindOf(const Value& v) {
    if (v.IsNone()) return "null";
    if (v.IsInt()) return "int";
    if (v.IsFloat()) return "float";
    if (v.IsBool()) return "boolean";
    if (v.IsString()) return "String";
    return "Object";
}

// The first method with a matching name decides: there is no overloading, so a second entry of
// that name with other parameters is not tried. A null self marks a static call, which also
// selects the wording of the last error.
Value Run(const std::vector<JavaMethod>& list, std::string_view cls, std::string_view method, JavaObject* self,
          const Args& args) {
    for (const JavaMethod& m : list) {
        if (m.name != method) continue;
        if (m.params.size() != args.size()) {
            Log::Errorf("Java: {}.{} takes {} arguments, not {}", cls, method, m.params.size(), args.size());
            return {};
        }
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (!Fits(m.params[i], args[i])) {
                // Arguments are counted from 1 in the message, so args[0] is reported as argument
                // 1.
                Log::Errorf("Java: {}.{} argument {} must be {}, not {}", cls, method, i + 1, Java::TypeName(m.params[i]),
                            KindOf(args[i]));
                return {};
            }
        }
        // A method registered without a body is a valid no-op that answers with an empty value and
        // logs nothing.
        return m.body ? m.body(self, args) : Value();
    }
    Log::Errorf("Java: {} has no {}method {}", cls, self ? "" : "static ", method);
    return {};
}

}  // namespace

const char* Java::TypeName(JType type) {
    switch (type) {
        case JType::Int: return "int";
        case JType::Float: return "float";
        case JType::Bool: return "boolean";
        case JType::String: return "String";
        case JType::Object: return "Object";
    }
    return "?";
}

void Java::RegisterClass(JavaClassDef def) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The key is copied first because def is moved from on the next line.
    std::string name = def.name;
    s.classes[name] = std::make_shared<const JavaClassDef>(std::move(def));
}

void Java::UnregisterClass(std::string_view name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Erasing by key does not take a string_view before C++23, so the entry is found first and
    // erased by iterator. An unknown name is ignored.
    if (auto it = s.classes.find(name); it != s.classes.end()) s.classes.erase(it);
}

bool Java::HasClass(std::string_view name) { return Lookup(name) != nullptr; }

std::shared_ptr<JavaClass> Java::FindClass(std::string_view name) {
    // The handle stores the name alone. Its calls look the class up again, so they follow a later
    // replacement and report an error once the class is unregistered.
    if (!Lookup(name)) {
        Log::Errorf("Java: no class {}", name);
        return nullptr;
    }
    return std::make_shared<JavaClass>(std::string(name));
}

Value Java::CallStatic(std::string_view className, std::string_view method, const Args& args) {
    auto def = Lookup(className);
    if (!def) {
        Log::Errorf("Java: no class {} (calling {})", className, method);
        return {};
    }
    return Run(def->staticMethods, className, method, nullptr, args);
}

Value Java::GetStaticField(std::string_view className, std::string_view field) {
    auto def = Lookup(className);
    if (!def) {
        Log::Errorf("Java: no class {} (reading {})", className, field);
        return {};
    }
    // The reader runs at each request, so the answer is computed then, not at registration. A
    // field with an empty reader gives an empty value without an error.
    for (const auto& [name, read] : def->staticFields)
        if (name == field) return read ? read() : Value();
    Log::Errorf("Java: {} has no static field {}", className, field);
    return {};
}

Value Java::Call(const Value& object, std::string_view method, const Args& args) {
    JavaObject* self = object.As<JavaObject>();
    if (!self) {
        Log::Errorf("Java: {} called on {}", method, object.IsNone() ? "null" : "a value that is no Java object");
        return {};
    }
    // The method list comes from the class name the object carries, not from its C++ type, and no
    // parent class is searched.
    auto def = Lookup(self->ClassName());
    if (!def) {
        Log::Errorf("Java: no class {} (calling {})", self->ClassName(), method);
        return {};
    }
    return Run(def->methods, self->ClassName(), method, self, args);
}

void Java::Invoke(const Value& proxy, std::string_view method, const Args& args) {
    auto* p = proxy.As<JavaProxy>();
    if (!p) {
        Log::Errorf("Java: {} invoked on a value that is no proxy", method);
        return;
    }
    // Runs on the calling thread with no lock held, so an implementation must itself guard what it
    // shares with the main thread.
    p->Invoke(method, args);
}

Value JavaClass::CallStatic(std::string_view method, const Args& args) const { return Java::CallStatic(m_name, method, args); }
Value JavaClass::GetStatic(std::string_view field) const { return Java::GetStaticField(m_name, field); }

// The target is not checked here; its name is resolved at delivery, so an object created in
// between can still receive the message.
void Java::SendMessage(std::string objectName, std::string method, std::string message) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.messages.push_back(Message{std::move(objectName), std::move(method), std::move(message)});
}

std::size_t Java::PendingMessages() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.messages.size();
}

void Java::DeliverMessages() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        if (s.messages.empty()) return;
        // The swap keeps the lock brief: senders wait for an exchange of buffers, not for the
        // receivers to finish.
        s.delivering.swap(s.messages);
    }
    // Messages sent while these are delivered wait for the next delivery.
    std::vector<Message> batch = std::move(s.delivering);
    s.delivering.clear();
    const TypeRegistry& registry = TypeRegistry::Get();
    for (const Message& m : batch) {
        SceneObject* target = SceneObject::Find(m.object);
        bool delivered = false;
        if (target) {
            for (const auto& c : target->Components()) {
                // typeid on the dereferenced component gives its dynamic type, so the lookup uses
                // the concrete class. A component whose type is not registered is skipped.
                const TypeInfo* type = registry.Find(std::type_index(typeid(*c)));
                const MethodInfo* method = type ? type->FindMethod(m.method) : nullptr;
                if (!method || method->arg != ArgKind::String || !type->cast(c.get())) continue;
                // Set before the call, so a receiver that throws counts as reached and logs the
                // failure alone, not a second error about no receiver.
                delivered = true;
                // A standard exception from one receiver is logged here, and the remaining
                // components and messages still get their turn.
                try {
                    method->call(type->cast(c.get()), Value(m.text));
                } catch (const std::exception& ex) {
                    Log::Errorf("Java: message {} to \"{}\" failed: {}", m.method, m.object, ex.what());
                }
            }
        }
        // Covers both a missing object and an object with no component that accepts the message.
        if (!delivered) Log::Errorf("Java: message {} to \"{}\" reached no receiver", m.method, m.object);
    }
}

void Java::Install() {
    State& s = S();
    RunState::Get().AddReset("rt::platform", &Java::Reset);
    Engine& engine = Engine::Get();
    // Installing again replaces the earlier hook instead of adding a second one beside it.
    if (s.hook) engine.RemovePhaseHook(s.hook);
    s.hook = engine.AddPhaseHook(Phase::EventSystem, [] { DeliverMessages(); });
}

void Java::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.messages.clear();
}

}  // namespace rt::platform
