/*
 * Delivers logged messages to listeners, each tagged with a kind and, for the serious kinds, a
 * stack trace. One shared MessageEvent holds the event and the id of the thread it serves. The
 * first call to LogMessageReceived sets that id, so Publish drops messages logged before then.
 */
#include "platform/core/LogMessages.h"

#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/core/EngineLog.h"

namespace Engine {

namespace {

struct MessageEvent {
    Event<const LogMessage&> event;
    std::atomic<std::thread::id> mainThread{};
};

MessageEvent& Messages() {
    static MessageEvent messages;
    return messages;
}

thread_local bool delivering = false;

}  // namespace

namespace LogDetail {

// Called by Log for every message.
void Publish(LogLevel level, std::string_view message, bool asException, bool asAssert) {
    MessageEvent& messages = Messages();
    // Until a thread has claimed the event, mainThread holds the id of no thread and matches no
    // caller. Checking for listeners here also avoids building a stack trace nobody reads.
    if (delivering || messages.mainThread.load() != std::this_thread::get_id() || messages.event.Empty()) return;
    LogType type = LogType::Log;
    // The flags outrank the level: LogException and LogAssert both log at LogLevel::Error.
    if (asException) {
        type = LogType::Exception;
    } else if (asAssert) {
        type = LogType::Assert;
    } else if (level == LogLevel::Error) {
        type = LogType::Error;
    } else if (level == LogLevel::Warning) {
        type = LogType::Warning;
    }
    const bool withStack = type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
    // LogMessage holds only views, so this string must outlive Invoke.
    const std::string stack = withStack ? CurrentStackTrace() : std::string();
    delivering = true;
    // The destructor clears the flag even if a listener throws; left set, it would mute this
    // thread.
    struct Reset {
        ~Reset() { delivering = false; }
    } reset;
    messages.event.Invoke(LogMessage{message, stack, type});
}

}  // namespace LogDetail

Event<const LogMessage&>& LogMessageReceived() {
    MessageEvent& messages = Messages();
    std::thread::id none{};
    // Succeeds only while no id is stored, so later callers cannot move the event to their thread.
    messages.mainThread.compare_exchange_strong(none, std::this_thread::get_id());
    return messages.event;
}

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void LogException(std::string_view message) {
    LogDetail::LogTyped(LogLevel::Error, message, true, false);
}

void LogAssert(std::string_view message) {
    LogDetail::LogTyped(LogLevel::Error, message, false, true);
}

std::string CurrentStackTrace() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // The symbols come as one malloc'd block, freed as a whole, or as null on failure.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string out;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        out += symbols ? symbols.get()[i] : "?";
        out += '\n';
    }
    return out;
}

}  // namespace Engine
