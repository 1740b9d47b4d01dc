#pragma once
// A list of callbacks a publisher notifies: plain functions, or delegates whose owner is
// checked on every call (the delegate of a freed rt::Object is skipped and dropped). Connect
// returns a Connection; a delegate can also be disconnected by value. Built on DispatchList,
// so it follows the same re-entrancy rule.
//
// A publisher keeps the Signal and hands out only what subscribers need (see Application and
// Engine::OnActiveSceneChanged).

#include "runtime/core/Delegate.h"
#include "runtime/core/DispatchList.h"

#include <functional>
#include <memory>

namespace rt {

template <class... A>
class Signal {
public:
    using Function = std::function<void(A...)>;
    using Listener = Delegate<void(A...)>;

    Connection Connect(Function f) {
        if (!f) return {};
        return m_list.Add(Entry{std::make_shared<const Function>(std::move(f)), {}});
    }
    Connection Connect(Listener d) {
        if (!d) return {};
        return m_list.Add(Entry{nullptr, d});
    }
    // Takes out the last connection of an equal delegate.
    bool Disconnect(const Listener& d) {
        return m_list.RemoveLastIf([&](const Entry& e) { return !e.fn && e.delegate == d; });
    }

    void Emit(A... args) {
        Each([&](const auto& callback) { callback(args...); });
    }
    // Hands every live callback to call(callback), which invokes it: a publisher that must go on
    // after a callback throws wraps the call.
    template <class Call>
    void Each(Call&& call) {
        bool dead = false;
        m_list.ForEach([&](const Entry& e) {
            if (e.fn) {
                call(*e.fn);
            } else if (e.delegate.IsAlive()) {
                call(e.delegate);
            } else {
                dead = true;
            }
        });
        if (dead) m_list.RemoveAllIf([](const Entry& e) { return !e.fn && !e.delegate.IsAlive(); });
    }

    std::size_t Size() const { return m_list.Size(); }
    bool Empty() const { return m_list.Empty(); }
    void Clear() { m_list.Clear(); }

private:
    struct Entry {
        // Shared so that a dispatch holds it without copying the function.
        std::shared_ptr<const Function> fn;
        Listener delegate;
    };
    DispatchList<Entry> m_list;
};

}  // namespace rt
