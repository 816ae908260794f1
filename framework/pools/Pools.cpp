/*
 * Logs a repeated release, then asserts; with NDEBUG defined it returns, and the pool refuses the
 * object.
 */
#include "framework/pools/Pools.h"

#include <cassert>
#include <string>

#include "framework/logging/TKLog.h"

namespace TK::GameBase::Detail {

void ReportDoubleRelease(const char* what) {
    TK::TKLog::LogError("[ObjectPool]an idle object of " + std::string(what) + " was released again; ignored");
    assert(false && "object released to its pool twice");
}

}  // namespace TK::GameBase::Detail
