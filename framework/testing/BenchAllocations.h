#pragma once

// The framework benchmarks share one counting operator new (defined once, in
// Inventory_bench.cpp): every global allocation of the bench executable adds one here.

#include <atomic>

namespace TK::Testing {
extern std::atomic<long> g_benchAllocations;
}  // namespace TK::Testing
