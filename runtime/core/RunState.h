#pragma once
// The run state: everything one run of the runtime keeps behind its static facades (the engine
// with its scenes, hooks and scene sources; the clock; device and application facts; the state
// of every library that registers with it), with one reset.
//
// A library keeps its state here in one of two ways, and the core never names it:
//   struct InputState { ... };                       // a plain struct with defaults
//   InputState& S() { return rt::RunState::Get().State<InputState>(); }
// made on first use and given back fresh by Reset() (T::Reset() when T has one, else T{});
// or, for state it must keep elsewhere (an instance pointer, a thread pool):
//   rt::RunState::Get().AddReset("GVDirector", &GVDirector::ResetForTests);
//
// Reset() tears the engine down first (every scene, kept object, routine, hook and scene
// source; OnDisable and OnDestroy run), then resets the libraries' states, the latest made or
// registered first (higher layers before the layers they stand on). Resets therefore run when
// no scene object is left: hold rt::Ref, not raw pointers, to objects. Main thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace rt {

class Engine;

class RunState {
public:
    static RunState& Get();

    template <class T>
    T& State() {
        static const std::size_t index = NextIndex();
        if (index < m_states.size() && m_states[index]) return *static_cast<T*>(m_states[index]);
        return *static_cast<T*>(Make(index, typeid(T).name(), &New<T>, &ResetState<T>));
    }

    // A reset for state a library keeps itself. A second registration under the same name
    // replaces the function and keeps its place.
    void AddReset(std::string name, std::function<void()> reset);

    void Reset();

    // "SceneObject \"Lamp\"", "Component on \"Lamp\"", "Scene \"Main\"", "Object": one entry per
    // runtime object still alive.
    static std::vector<std::string> LiveObjects();
    // Whether Reset() logs (as a warning) the objects still alive once everything was torn
    // down. On in debug builds, off otherwise.
    void SetReportLiveObjects(bool report) { m_reportLive = report; }
    bool ReportsLiveObjects() const { return m_reportLive; }

    Engine& GetEngine() { return *m_engine; }

private:
    RunState();
    struct Entry {
        std::string name;
        std::function<void()> reset;
    };
    template <class T>
    static void* New() {
        return new T();
    }
    template <class T>
    static void ResetState(void* p) {
        T& t = *static_cast<T*>(p);
        if constexpr (requires { t.Reset(); })
            t.Reset();
        else
            t = T{};
    }
    static std::size_t NextIndex();
    void* Make(std::size_t index, const char* name, void* (*make)(), void (*reset)(void*));

    std::vector<void*> m_states;  // by State<T>'s index; never freed, like the run state
    std::vector<Entry> m_resets;
    Engine* m_engine;  // made with the run state and never freed, like it
#ifdef NDEBUG
    bool m_reportLive = false;
#else
    bool m_reportLive = true;
#endif
};

}  // namespace rt
