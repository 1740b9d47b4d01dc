#pragma once
// Identity and weak references.
//
// Every runtime object that something may hold on to beyond one call (scene objects,
// components, scenes) derives from rt::Object. Each object owns a slot in one table; the slot's
// generation changes when the object is freed, so an rt::Ref taken earlier reads as null from
// then on, even if new memory lands at the same address.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace rt {

struct ObjectId {
    std::uint32_t index = 0;       // slot in the object table; 0 is never used
    std::uint32_t generation = 0;  // slot generation at the time the id was taken

    bool Valid() const { return index != 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// The object table's storage: pages of slots that never move or go away, so a registration may
// keep a pointer to its owner's slot and check liveness with one compare. The page list is
// published so that Object::IsLive is inline. Written only by Object's constructor, on the main
// thread.
inline constexpr unsigned kObjectPageBits = 10;
inline constexpr std::uint32_t kObjectPageSize = 1u << kObjectPageBits;
inline ObjectSlot* const* g_objectPages = nullptr;
inline std::size_t g_objectPageCount = 0;
inline const ObjectSlot* SlotOf(ObjectId id) {
    const std::size_t page = id.index >> kObjectPageBits;
    return id.index != 0 && page < g_objectPageCount ? &g_objectPages[page][id.index & (kObjectPageSize - 1)] : nullptr;
}
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }
    // Never reused within a run; handy as a stable key and in log lines.
    std::uint64_t Serial() const { return m_serial; }

    // True while the object exists (it is false for a stale id).
    static bool IsLive(ObjectId id) {
        const detail::ObjectSlot* slot = detail::SlotOf(id);
        return slot && slot->generation == id.generation && slot->object;
    }
    static Object* Find(ObjectId id);
    // Number of live objects; tests use it to check that teardown frees everything.
    static std::size_t LiveCount();

private:
    ObjectId m_id;
    std::uint64_t m_serial = 0;
};

// A weak handle: reads as null once its target has been freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p) {
        if (p) m_id = static_cast<const Object*>(p)->Id();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return m_ptr && Object::IsLive(m_id) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { *this = Ref(); }

    // A checked down-cast: null when the target is gone or is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.Id() == b.Id();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* m_ptr = nullptr;
    ObjectId m_id;
};

// The identity of a registration owner, which may be any object. For rt::Object owners it
// remembers the owner's slot and its generation too, so that registrations of a freed owner are
// never mistaken for those of a new object at the same address, and can be told apart as dead
// by one compare (the bus and the scheduler check it on every call).
class OwnerKey {
public:
    OwnerKey() = default;
    template <class T>
    OwnerKey(const T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            m_ptr = static_cast<const Object*>(p);
            if (p) {
                const ObjectId id = static_cast<const Object*>(p)->Id();
                m_slot = detail::SlotOf(id);
                m_generation = id.generation;
            }
        } else if constexpr (std::is_polymorphic_v<T>) {
            m_ptr = p ? dynamic_cast<const void*>(p) : nullptr;
        } else {
            m_ptr = p;
        }
    }

    const void* Address() const { return m_ptr; }
    bool IsNull() const { return m_ptr == nullptr; }
    // False once an rt::Object owner has been freed; plain owners always count as alive.
    bool IsAlive() const { return m_ptr && (!m_slot || m_slot->generation == m_generation); }

    friend bool operator==(const OwnerKey& a, const OwnerKey& b) {
        return a.m_ptr == b.m_ptr && a.m_slot == b.m_slot && a.m_generation == b.m_generation;
    }

    struct Hash {
        std::size_t operator()(const OwnerKey& k) const noexcept {
            return std::hash<const void*>()(k.m_ptr) ^ (std::size_t(k.m_generation) << 1);
        }
    };

private:
    const void* m_ptr = nullptr;
    const detail::ObjectSlot* m_slot = nullptr;  // rt::Object owners only
    std::uint32_t m_generation = 0;
};

}  // namespace rt
