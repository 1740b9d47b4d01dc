#pragma once
// Lazy singleton base: SP() creates the one instance of T on its first read (exactly once, even
// when first reads race) and keeps it to the end of the program.

#include <atomic>
#include <mutex>

template <class T>
class GVSingleton {
public:
    static T* SP() {
        T* p = Instance().load(std::memory_order_acquire);
        if (p) return p;
        std::lock_guard lock(Mutex());
        p = Instance().load(std::memory_order_relaxed);
        if (!p) {
            p = new T();
            Instance().store(p, std::memory_order_release);
        }
        return p;
    }

    // Drops the instance so that the next SP() builds a fresh one. Test harness only: nothing
    // may still hold the old instance.
    static void ResetForTests() {
        std::lock_guard lock(Mutex());
        delete Instance().exchange(nullptr);
    }

protected:
    GVSingleton() = default;
    ~GVSingleton() = default;

private:
    static std::atomic<T*>& Instance() {
        static std::atomic<T*> instance{nullptr};
        return instance;
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
};
