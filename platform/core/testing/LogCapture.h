/*
 * Swaps in a log sink that appends each line's level and a copy of its text to a vector, which
 * tests then read, count or search by level.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/EngineLog.h"

namespace Engine::Testing {

// Records every engine log line while alive and puts the previous sink back afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    LogCapture() {
        previous_ = SetLogSink([this](LogLevel level, std::string_view message) {
            lines_.push_back(Line{level, std::string(message)});
        });
    }
    // Captures that overlap must end in reverse order, as each one reinstalls the sink it found.
    ~LogCapture() { SetLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

    std::size_t Count(LogLevel level) const {
        std::size_t n = 0;
        for (const Line& line : lines_) n += line.level == level ? 1 : 0;
        return n;
    }
    // Matching is a case-sensitive substring search, so an empty part matches any line of that
    // level.
    bool Contains(LogLevel level, std::string_view part) const {
        for (const Line& line : lines_) {
            if (line.level == level && line.message.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    LogSink previous_;
    std::vector<Line> lines_;
};

}  // namespace Engine::Testing
