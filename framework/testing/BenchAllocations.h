#pragma once

// A bench executable's counting operator new (CountingOperatorNew.h, included by one of its
// files): every global allocation of the executable adds one here.

#include <atomic>

namespace TK::Testing {
extern std::atomic<long> g_benchAllocations;
}  // namespace TK::Testing
