#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Same numbering as the game's logger, so its sink can map levels one to one.
enum class LogLevel { Error = 0, Warning = 1, Info = 2, Debug = 3, Verbose = 4 };

// Where engine-layer messages go. The game installs its logger here at start; until then
// (and whenever an empty sink is set) lines go to stderr. A sink may be called from any
// thread and must not assume the main thread.
using LogSink = std::function<void(LogLevel level, std::string_view message)>;

// Replaces the sink and returns the previous one (empty when it was the stderr default),
// so that a test can put it back (Engine::Testing::LogCapture in testing/LogCapture.h
// does that for a scope and keeps the lines).
LogSink SetLogSink(LogSink sink);

void Log(LogLevel level, std::string_view message);
inline void LogError(std::string_view message) {
    Log(LogLevel::Error, message);
}
inline void LogWarning(std::string_view message) {
    Log(LogLevel::Warning, message);
}
inline void LogInfo(std::string_view message) {
    Log(LogLevel::Info, message);
}

const char* LogLevelName(LogLevel level);

// What the stderr sink writes for a message: the game's colour markup ("<color=red>",
// "<color=#FF9933>" ... "</color>", the forms its logger decorates errors and warnings with)
// becomes that colour on a terminal and is dropped in files and pipes; the rest of the text,
// and anything that is no such tag, stays as it is.
std::string ConsoleText(std::string_view message, bool terminal);

}  // namespace Engine
