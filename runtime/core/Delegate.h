#pragma once
// A comparable callback: (object, member function) or a plain function.
//
// Two delegates compare equal when they call the same function on the same object, which is
// what lets a registry find and remove a callback that was added earlier. For callbacks that are
// never removed, std::function is the simpler tool.

#include "runtime/core/Object.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace rt {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    // A plain function (or a captureless lambda converted to one).
    Delegate(R (*fn)(A...)) : m_thunk(fn ? &CallFree : nullptr) { Store(fn); }

    template <class T, class M>
    requires std::is_member_function_pointer_v<M> Delegate(T* object, M method)
        : m_object(const_cast<void*>(static_cast<const void*>(object))), m_owner(object), m_thunk(&CallMember<T, M>) {
        static_assert(sizeof(M) <= sizeof(m_fn), "member function pointer too large");
        Store(method);
    }

    // The member function fixed at compile time: one indirect call instead of two, for
    // callbacks on hot paths (the scheduler pass). Equal to another Bind of the same method on
    // the same object; not equal to the run-time form of it.
    template <auto Method, class T>
    requires std::is_member_function_pointer_v<decltype(Method)>
    static Delegate Bind(T* object) {
        Delegate d;
        d.m_object = const_cast<void*>(static_cast<const void*>(object));
        d.m_owner = OwnerKey(object);
        d.m_thunk = &CallBound<T, Method>;
        return d;
    }

    explicit operator bool() const { return m_thunk != nullptr; }

    // False when the delegate is empty or its object was an rt::Object that has been freed.
    bool IsAlive() const { return m_thunk && (m_owner.IsNull() || m_owner.IsAlive()); }
    const OwnerKey& Owner() const { return m_owner; }

    R operator()(A... args) const { return m_thunk(*this, std::forward<A>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.m_thunk == b.m_thunk && a.m_object == b.m_object && std::memcmp(a.m_fn, b.m_fn, sizeof(a.m_fn)) == 0;
    }

private:
    using Thunk = R (*)(const Delegate&, A...);

    template <class F>
    void Store(F f) {
        std::memset(m_fn, 0, sizeof(m_fn));
        std::memcpy(m_fn, &f, sizeof(F));
    }
    template <class F>
    F Load() const {
        F f;
        std::memcpy(&f, m_fn, sizeof(F));
        return f;
    }

    static R CallFree(const Delegate& d, A... args) { return d.Load<R (*)(A...)>()(std::forward<A>(args)...); }

    template <class T, class M>
    static R CallMember(const Delegate& d, A... args) {
        return (static_cast<T*>(d.m_object)->*d.Load<M>())(std::forward<A>(args)...);
    }

    template <class T, auto Method>
    static R CallBound(const Delegate& d, A... args) {
        return (static_cast<T*>(d.m_object)->*Method)(std::forward<A>(args)...);
    }

    void* m_object = nullptr;
    OwnerKey m_owner;
    Thunk m_thunk = nullptr;
    alignas(void*) unsigned char m_fn[2 * sizeof(void*)] = {};
};

}  // namespace rt
