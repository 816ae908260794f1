#pragma once

// The counting global operator new of a bench executable: include it in exactly one .cpp of
// the executable. Every global allocation adds one to g_benchAllocations (BenchAllocations.h).

#include <atomic>
#include <cstdlib>
#include <new>

#include "framework/testing/BenchAllocations.h"

namespace TK::Testing {
std::atomic<long> g_benchAllocations{0};
}  // namespace TK::Testing

// Out of line, so that the compiler never pairs an inlined new with the free below.
[[gnu::noinline]] void* operator new(std::size_t size) {
    TK::Testing::g_benchAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The library's own nothrow allocations (temporary buffers of stable sorts) come back through
// the plain delete below: they must come from malloc too.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    TK::Testing::g_benchAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
