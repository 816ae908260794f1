/*
 * Writes messages to stderr, one per line, and drops those of Debug level.
 */
#include "platform/net/NetLog.h"

#include <cstdio>

namespace Engine {

void NetLog(NetLogLevel level, std::string_view message) {
    if (level == NetLogLevel::Debug) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace Engine
