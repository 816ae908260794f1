#pragma once

// Reading captured log lines as a record of what happened, in order.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/testing/LogCapture.h"

namespace Brevant::Installers::Testing {

// Lines that contain `part`, at any level.
inline std::size_t CountLines(const Engine::Testing::LogCapture& log, std::string_view part) {
    std::size_t n = 0;
    for (const auto& line : log.Lines()) n += line.message.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// For each of `parts`, the index of the first line containing it (lines.size() when absent):
// a run's steps happened in the order given when the indices rise.
inline std::vector<std::size_t> FirstLineOf(const Engine::Testing::LogCapture& log,
                                            const std::vector<std::string>& parts) {
    std::vector<std::size_t> at;
    for (const std::string& part : parts) {
        std::size_t i = 0;
        while (i < log.Lines().size() && log.Lines()[i].message.find(part) == std::string::npos) ++i;
        at.push_back(i);
    }
    return at;
}

// The error lines, one a line, for a failure's message.
inline std::string ErrorLines(const Engine::Testing::LogCapture& log) {
    std::string out;
    for (const auto& line : log.Lines()) {
        if (line.level == Engine::LogLevel::Error) out += "\n  " + line.message;
    }
    return out;
}

}  // namespace Brevant::Installers::Testing
