/*
 * Sends engine log lines to one replaceable sink, or to stderr when none is installed. Log goes
 * through LogTyped, which copies the shared sink pointer under the slot's mutex, calls the sink
 * after unlocking, then hands the unaltered message to Publish. Only the stderr path runs
 * ConsoleText, which turns colour tags into ANSI escapes on a terminal and strips them elsewhere.
 * SetLogSink swaps the same pointer, so a sink being called stays alive until that call ends.
 */
#include "platform/core/EngineLog.h"

#include "platform/core/LogMessages.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// The mutex guards only the pointer. Shared ownership lets a thread go on calling a sink that
// another thread has just replaced.
struct SinkSlot {
    std::mutex mutex;
    std::shared_ptr<const LogSink> sink;  // null: stderr
};

// A function-local static is built on first use, so the slot is ready even for static initialisers
// of other files.
SinkSlot& GetSlot() {
    static SinkSlot slot;
    return slot;
}

struct Rgb {
    int r, g, b;
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (alpha ignored) or a plain colour name.
std::optional<Rgb> MarkupColor(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        // Checking the digits first keeps Hex's -1 out of the arithmetic below.
        for (char c : digits)
            if (Hex(c) < 0) return std::nullopt;
        // A short digit stands for itself doubled: 9 becomes 0x99, and 9 * 17 = 153.
        if (digits.size() == 3 || digits.size() == 4)
            return Rgb{Hex(digits[0]) * 17, Hex(digits[1]) * 17, Hex(digits[2]) * 17};
        if (digits.size() == 6 || digits.size() == 8)
            return Rgb{Hex(digits[0]) * 16 + Hex(digits[1]), Hex(digits[2]) * 16 + Hex(digits[3]),
                       Hex(digits[4]) * 16 + Hex(digits[5])};
        return std::nullopt;
    }
    // Names match exactly and in lower case; a tag naming "Red" yields no colour and stays text.
    static constexpr std::pair<std::string_view, Rgb> kNames[] = {
        {"red", {255, 0, 0}},     {"green", {0, 128, 0}},     {"blue", {0, 0, 255}},    {"yellow", {255, 255, 0}},
        {"cyan", {0, 255, 255}},  {"magenta", {255, 0, 255}}, {"white", {255, 255, 255}}, {"black", {0, 0, 0}},
        {"grey", {128, 128, 128}}, {"gray", {128, 128, 128}}, {"orange", {255, 165, 0}},
    };
    for (const auto& [name, rgb] : kNames)
        if (value == name) return rgb;
    return std::nullopt;
}

// Code 39 restores the terminal's default foreground; 38;2 sets a 24-bit colour.
std::string Foreground(const std::optional<Rgb>& color) {
    if (!color) return "\x1b[39m";
    return "\x1b[38;2;" + std::to_string(color->r) + ";" + std::to_string(color->g) + ";" + std::to_string(color->b) +
           "m";
}

// Asked at each line: stderr may be redirected meanwhile.
bool StderrIsTerminal() { return ::isatty(STDERR_FILENO) == 1 && !std::getenv("NO_COLOR"); }

}  // namespace

std::string ConsoleText(std::string_view message, bool terminal) {
    static constexpr std::string_view kOpen = "<color=", kClose = "</color>";
    std::string out;
    out.reserve(message.size());
    std::vector<Rgb> open;  // the colours in force, innermost last
    std::size_t i = 0;
    while (i < message.size()) {
        if (message.compare(i, kOpen.size(), kOpen) == 0) {
            // Without a '>' or a known colour, control falls through to the plain copy below,
            // which emits the '<' and moves on one character.
            const std::size_t end = message.find('>', i + kOpen.size());
            if (end != std::string_view::npos) {
                if (auto color = MarkupColor(message.substr(i + kOpen.size(), end - i - kOpen.size()))) {
                    open.push_back(*color);
                    if (terminal) out += Foreground(*color);
                    i = end + 1;
                    continue;
                }
            }
        } else if (!open.empty() && message.compare(i, kClose.size(), kClose) == 0) {
            open.pop_back();
            // Terminals keep no stack of colours, so closing a tag must set the enclosing colour
            // again, or the default when none is left.
            if (terminal) out += Foreground(open.empty() ? std::nullopt : std::optional<Rgb>(open.back()));
            i += kClose.size();
            continue;
        }
        out += message[i++];
    }
    if (terminal && !open.empty()) out += Foreground(std::nullopt);  // a tag left open ends with the line
    return out;
}

LogSink SetLogSink(LogSink sink) {
    SinkSlot& slot = GetSlot();
    // An empty function becomes null, the state LogTyped reads as stderr.
    auto next = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
    std::lock_guard lock(slot.mutex);
    // A thread that copied the old pointer before the swap may still be calling the old sink, so
    // what that sink captures must outlive such calls.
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
        const std::string text = ConsoleText(message, StderrIsTerminal());
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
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
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "Unknown";
}

}  // namespace Engine
