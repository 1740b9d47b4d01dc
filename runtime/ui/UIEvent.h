#pragma once
// The event of a widget (a click, a changed value): listeners added by code, and calls bound
// by content to a registered method of a component by name.
//
// A bound call with its own argument gets that argument; one without gets the event's value
// (the float of a slider, the bool of a toggle), which a method without a parameter ignores.
// Code listeners follow the runtime's one re-entrancy rule (rt::DispatchList).

#include "runtime/content/Binding.h"
#include "runtime/core/Delegate.h"
#include "runtime/core/DispatchList.h"

#include <vector>

namespace rt {

template <class... A>
class UIEvent {
    static_assert(sizeof...(A) <= 1, "a widget event carries at most one value");

public:
    using Listener = Delegate<void(A...)>;

    void AddListener(Listener l) { m_listeners.Add(l); }
    void RemoveListener(const Listener& l) { m_listeners.Remove(l); }
    void RemoveAllListeners() { m_listeners.Clear(); }
    std::size_t ListenerCount() const { return m_listeners.Size(); }

    std::vector<MethodBinding>& Calls() { return m_Calls; }
    const std::vector<MethodBinding>& Calls() const { return m_Calls; }

    void Invoke(A... value) {
        // Bound calls follow the same rule as the listeners: only those present now, each
        // copied first, since a called method may add bindings and move the storage.
        for (std::size_t i = 0, n = m_Calls.size(); i < n && i < m_Calls.size(); ++i) {
            MethodBinding call = m_Calls[i];
            if constexpr (sizeof...(A) == 1) {
                if (call.arg.IsNone()) call.arg = Value(value...);
            }
            call.Invoke();
        }
        m_listeners.ForEach([&](const Listener& l) {
            if (l.IsAlive()) l(value...);
        });
    }

private:
    std::vector<MethodBinding> m_Calls;
    DispatchList<Listener> m_listeners;
};

// Content writes a widget event as the list of its bound calls.
template <class... A>
struct FieldTraits<UIEvent<A...>> {
    static bool Read(const nlohmann::json& j, UIEvent<A...>& out, FieldContext& ctx, std::string& e) {
        return ReadMethodBindings(j, out.Calls(), ctx, e);
    }
};

}  // namespace rt
