/*
 * Replaces the program's global operator new and delete, so that the plain, array, aligned and
 * nothrow forms of new add one to a shared counter and then take memory from the C heap. The
 * deletes pass their block to std::free and leave the counter alone, so it tells requests made,
 * not blocks alive. AllocCounter reads it through bench::Allocations() at both ends of its scope
 * and works with the difference.
 */
#include "bench/support/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialized, so it already counts when static constructors allocate before main.
std::atomic<std::size_t> g_allocs{0};

void* CountedAlloc(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* CountedAlignedAlloc(std::size_t n, std::align_val_t al) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(al);
    // The size is rounded up to a multiple of the alignment: 100 bytes at alignment 64 become 163
    // / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::size_t bench::Allocations() { return g_allocs.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void* operator new(std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
// The nothrow forms too: the library's temporary buffers (std::stable_sort) take nothrow new and
// give back with plain delete, so every form must come from the same allocator.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
// Does not count by itself; the form it forwards to does, so a request adds one.
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    // A bad_alloc leaving this noexcept function would end the program, so it becomes the null
    // that nothrow callers test for.
    try {
        return CountedAlignedAlloc(n, a);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t& t) noexcept { return operator new(n, a, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
