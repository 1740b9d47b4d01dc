#pragma once
// The event of a widget (a click, a changed value): listeners connected by code, and calls
// bound by content to a registered method of a component by name. The widget fires it; others
// reach it as a UIEventSink.
//
// A bound call with its own argument gets that argument; one without gets the event's value
// (the float of a slider, the bool of a toggle), which a method without a parameter ignores.
// Code listeners follow the runtime's one re-entrancy rule (rt::DispatchList).

#include "runtime/content/Binding.h"
#include "runtime/core/Delegate.h"
#include "runtime/core/Signal.h"

#include <functional>

#include <vector>

namespace rt {

// What the outside of a widget sees of one of its events: listeners to connect and
// disconnect, and the calls content binds. Only the widget fires it (UIEvent::Invoke).
template <class... A>
class UIEventSink {
    static_assert(sizeof...(A) <= 1, "a widget event carries at most one value");

public:
    using Listener = Delegate<void(A...)>;

    // A delegate is skipped (and dropped) once its owner is freed.
    Connection AddListener(Listener l) { return m_listeners.Connect(l); }
    Connection AddListener(std::function<void(A...)> f) { return m_listeners.Connect(std::move(f)); }
    void RemoveListener(const Listener& l) { m_listeners.Disconnect(l); }
    void RemoveAllListeners() { m_listeners.Clear(); }
    std::size_t ListenerCount() const { return m_listeners.Size(); }

    std::vector<MethodBinding>& Calls() { return m_Calls; }
    const std::vector<MethodBinding>& Calls() const { return m_Calls; }

protected:
    UIEventSink() = default;
    ~UIEventSink() = default;

    std::vector<MethodBinding> m_Calls;
    Signal<A...> m_listeners;
};

// The widget's own side of an event.
template <class... A>
class UIEvent : public UIEventSink<A...> {
public:
    void Invoke(A... value) {
        auto& calls = this->m_Calls;
        // Bound calls follow the same rule as the listeners: only those present now, each
        // copied first, since a called method may add bindings and move the storage.
        for (std::size_t i = 0, n = calls.size(); i < n && i < calls.size(); ++i) {
            MethodBinding call = calls[i];
            if constexpr (sizeof...(A) == 1) {
                if (call.arg.IsNone()) call.arg = Value(value...);
            }
            call.Invoke();
        }
        this->m_listeners.Emit(value...);
    }
};

// Content writes a widget event as the list of its bound calls.
template <class... A>
struct FieldTraits<UIEvent<A...>> {
    static bool Read(const nlohmann::json& j, UIEvent<A...>& out, FieldContext& ctx, std::string& e) {
        return ReadMethodBindings(j, out.Calls(), ctx, e);
    }
};

}  // namespace rt
