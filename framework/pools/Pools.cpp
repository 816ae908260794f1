#include "framework/pools/Pools.h"

#include <cassert>
#include <cstdio>

namespace TK::GameBase::Detail {

void ReportDoubleRelease(const char* what) {
    // The logger sits above the pools; stderr keeps this free of cycles.
    std::fprintf(stderr, "[ObjectPool]an idle object of %s was released again; ignored\n", what);
    assert(false && "object released to its pool twice");
}

}  // namespace TK::GameBase::Detail
