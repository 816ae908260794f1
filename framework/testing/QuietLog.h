#pragma once

#include "framework/logging/TKLog.h"

namespace TK::Testing {

// Keeps info and debug lines out while alive: in benches they would dominate what is measured.
struct QuietLog {
    QuietLog() : previous_(TK::TKLog::logLevel) { TK::TKLog::logLevel = TK::TKLog::LogLevel::Warning; }
    ~QuietLog() { TK::TKLog::logLevel = previous_; }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    TK::TKLog::LogLevel previous_;
};

}  // namespace TK::Testing
