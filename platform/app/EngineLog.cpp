/*
 * Hands each log entry to the installed sink, or prints it to stderr when there is none.
 */
#include "platform/app/EngineLog.h"

#include <cstdio>
#include <string>
#include <utility>

namespace Engine {

namespace {
EngineLog::Sink& GetSink() {
    static EngineLog::Sink sink;
    return sink;
}
}  // namespace

void EngineLog::Write(Level level, std::string_view text) {
    if (const Sink& sink = GetSink()) {
        sink(level, text);
        return;
    }
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

EngineLog::Sink EngineLog::SetSink(Sink sink) { return std::exchange(GetSink(), std::move(sink)); }

}  // namespace Engine
