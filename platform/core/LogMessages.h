#pragma once

#include <string>
#include <string_view>

#include "platform/core/EngineLog.h"
#include "platform/core/Event.h"

namespace Engine {

// The kinds of a logged message, as the error report names them.
enum class LogType { Error, Assert, Warning, Log, Exception };
const char* LogTypeName(LogType type);

struct LogMessage {
    std::string_view Message;
    // The stack where the message was logged (glibc backtrace), for errors, asserts and
    // exceptions; empty for the others.
    std::string_view StackTrace;
    LogType Type = LogType::Log;
};

// Every message logged on the main thread (the thread that first asked for this event), after
// the sink has it. A message logged while a listener runs is not delivered again (a listener
// that logs cannot recurse). Messages of other threads only reach the sink.
Event<const LogMessage&>& LogMessageReceived();

// An exception caught where nobody could take it (the frame loop, a routine, a native
// delivery): logged as an error and delivered as Exception.
void LogException(std::string_view message);
// A failed assertion: logged as an error and delivered as Assert.
void LogAssert(std::string_view message);

// The current stack, one frame a line (glibc backtrace_symbols).
std::string CurrentStackTrace();

namespace LogDetail {
// Log (EngineLog.h) with the kind the message event reports.
void LogTyped(LogLevel level, std::string_view message, bool asException, bool asAssert);
}  // namespace LogDetail

}  // namespace Engine
