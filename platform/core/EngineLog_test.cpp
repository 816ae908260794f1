/*
 * Checks where log lines go and how colour markup is rendered. Each test that changes the
 * process-wide sink saves the previous one and puts it back, so later tests start from the same
 * state.
 */
#include "platform/core/EngineLog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::LogLevel;

TEST(EngineLogTest, SinkReceivesLinesAndCanBePutBack) {
    std::vector<std::string> lines;
    Engine::LogSink previous = Engine::SetLogSink([&](LogLevel level, std::string_view message) {
        // The sink holds lines by reference, so it must be replaced before this test returns.
        lines.push_back(std::string(Engine::LogLevelName(level)) + "|" + std::string(message));
    });
    Engine::LogWarning("[Timer]Already has a timer");
    Engine::Log(LogLevel::Verbose, "中文");
    Engine::SetLogSink(std::move(previous));
    // Goes to the restored sink, so lines must still hold just two entries.
    Engine::LogInfo("not captured");
    EXPECT_EQ(lines, (std::vector<std::string>{"Warning|[Timer]Already has a timer", "Verbose|中文"}));
}

TEST(EngineLogTest, WithoutASinkLinesGoToStderr) {
    Engine::LogSink previous = Engine::SetLogSink({});
    ::testing::internal::CaptureStderr();
    Engine::LogError("[SignalBus]boom");
    std::string err = ::testing::internal::GetCapturedStderr();
    Engine::SetLogSink(std::move(previous));
    EXPECT_EQ(err, "[Error] [SignalBus]boom\n");
}

TEST(EngineLogTest, TheConsoleShowsTheColourMarkupOnATerminalAndDropsItElsewhere) {
    struct Case {
        std::string message, plain, terminal;
    };
    // In the nested case #0F0 expands to 0;255;0, and closing the inner blue tag emits that green
    // again before " d"; only the outer close resets to 39. The 80 in #FF993380 is alpha and
    // leaves no trace.
    const std::vector<Case> cases = {
        {"<color=#FF9933>[EasySaveArchive]key not exists!</color>", "[EasySaveArchive]key not exists!",
         "\x1b[38;2;255;153;51m[EasySaveArchive]key not exists!\x1b[39m"},
        {"<color=red>[Timer]失败</color>", "[Timer]失败", "\x1b[38;2;255;0;0m[Timer]失败\x1b[39m"},
        {"a <color=#0F0>b <color=#00f>c</color> d</color> e", "a b c d e",
         "a \x1b[38;2;0;255;0mb \x1b[38;2;0;0;255mc\x1b[38;2;0;255;0m d\x1b[39m e"},
        {"<color=#FF993380>left open", "left open", "\x1b[38;2;255;153;51mleft open\x1b[39m"},
        // Not the markup: stays text.
        {"x < 3 </color> <color=notacolour>y", "x < 3 </color> <color=notacolour>y",
         "x < 3 </color> <color=notacolour>y"},
        {"plain [Info] line", "plain [Info] line", "plain [Info] line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Engine::ConsoleText(c.message, false), c.plain);
        EXPECT_EQ(Engine::ConsoleText(c.message, true), c.terminal);
    }
    // The stderr sink writes the plain form into a pipe; the message itself keeps its markup.
    Engine::LogSink previous = Engine::SetLogSink({});
    ::testing::internal::CaptureStderr();
    // gtest's capture redirects the stderr descriptor, so isatty reports no terminal and the tags
    // are dropped.
    Engine::LogWarning("<color=#FF9933>[Archive]warned</color>");
    const std::string err = ::testing::internal::GetCapturedStderr();
    Engine::SetLogSink(std::move(previous));
    EXPECT_EQ(err, "[Warning] [Archive]warned\n");
}

}  // namespace
