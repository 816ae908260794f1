#pragma once

#include <string_view>

namespace Engine {

enum class NetLogLevel { Warning = 1, Info = 2, Debug = 3 };

// Log lines of the network layer. Callers pass only redacted text (RedactUrlForLog).
void NetLog(NetLogLevel level, std::string_view message);

}  // namespace Engine
