#include "platform/core/EngineLog.h"

#include "platform/core/LogMessages.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace Engine {

namespace {

struct SinkSlot {
    std::mutex mutex;
    std::shared_ptr<const LogSink> sink;  // null: stderr
};

SinkSlot& GetSlot() {
    static SinkSlot slot;
    return slot;
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
    SinkSlot& slot = GetSlot();
    auto next = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
    std::lock_guard lock(slot.mutex);
    std::shared_ptr<const LogSink> previous = std::exchange(slot.sink, std::move(next));
    return previous ? *previous : LogSink{};
}

namespace LogDetail {
void Publish(LogLevel level, std::string_view message, bool asException, bool asAssert);

void LogTyped(LogLevel level, std::string_view message, bool asException, bool asAssert) {
    std::shared_ptr<const LogSink> sink;
    {
        SinkSlot& slot = GetSlot();
        std::lock_guard lock(slot.mutex);
        sink = slot.sink;
    }
    // Called outside the lock: a sink that logs again (or swaps the sink) must not deadlock.
    if (sink) {
        (*sink)(level, message);
    } else {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    Publish(level, message, asException, asAssert);
}
}  // namespace LogDetail

// Every message also goes to LogMessageReceived (LogMessages.h).
void Log(LogLevel level, std::string_view message) {
    LogDetail::LogTyped(level, message, false, false);
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "Error";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Info:
            return "Info";
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Verbose:
            return "Verbose";
    }
    return "Unknown";
}

}  // namespace Engine
