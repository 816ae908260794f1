#include "platform/core/EngineLog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::LogLevel;

TEST(EngineLogTest, SinkReceivesLinesAndCanBePutBack) {
    std::vector<std::string> lines;
    Engine::LogSink previous = Engine::SetLogSink([&](LogLevel level, std::string_view message) {
        lines.push_back(std::string(Engine::LogLevelName(level)) + "|" + std::string(message));
    });
    Engine::LogWarning("[Timer]Already has a timer");
    Engine::Log(LogLevel::Verbose, "中文");
    Engine::SetLogSink(std::move(previous));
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

}  // namespace
