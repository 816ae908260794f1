#pragma once

// The one logger of the game. Messages start with the writer's class in brackets,
// "[Timer]Already has a timer with same id = {0}, ignore.". Never pass a password,
// token, session id or identity-card number, also not inside an object's ToString: nothing
// here masks them. It has no way to log a request, a header, a preference or an object dump
// by itself; item and config text forms carry only ids, counts, states and names.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/EngineLog.h"
#include "platform/core/Format.h"
#include "platform/core/Object.h"

namespace TK {

template <class M>
concept NotContext = !std::is_convertible_v<const M&, const Engine::Object*>;

class TKLog {
public:
    enum class LogLevel : std::int32_t { Error = 0, Warning = 1, Info = 2, Debug = 3, Verbose = 4 };

    // Process-wide settings, read without locking as the rest of the game does.
    static inline bool Enabled = true;
    static inline LogLevel logLevel = LogLevel::Debug;

    template <class M, class... A>
        requires NotContext<M>
    static void LogError(const M& message, const A&... args) { Write(LogLevel::Error, nullptr, message, args...); }
    template <class M, class... A>
    static void LogError(const Engine::Object* context, const M& message, const A&... args) {
        Write(LogLevel::Error, context, message, args...);
    }
    template <class M, class... A>
        requires NotContext<M>
    static void LogWarning(const M& message, const A&... args) { Write(LogLevel::Warning, nullptr, message, args...); }
    template <class M, class... A>
    static void LogWarning(const Engine::Object* context, const M& message, const A&... args) {
        Write(LogLevel::Warning, context, message, args...);
    }
    template <class M, class... A>
        requires NotContext<M>
    static void LogInfo(const M& message, const A&... args) { Write(LogLevel::Info, nullptr, message, args...); }
    template <class M, class... A>
    static void LogInfo(const Engine::Object* context, const M& message, const A&... args) {
        Write(LogLevel::Info, context, message, args...);
    }
    template <class M, class... A>
        requires NotContext<M>
    static void LogDebug(const M& message, const A&... args) { Write(LogLevel::Debug, nullptr, message, args...); }
    template <class M, class... A>
    static void LogDebug(const Engine::Object* context, const M& message, const A&... args) {
        Write(LogLevel::Debug, context, message, args...);
    }
    template <class M, class... A>
        requires NotContext<M>
    static void LogVerbose(const M& message, const A&... args) { Write(LogLevel::Verbose, nullptr, message, args...); }
    template <class M, class... A>
    static void LogVerbose(const Engine::Object* context, const M& message, const A&... args) {
        Write(LogLevel::Verbose, context, message, args...);
    }

    // A false condition is written as an error.
    template <class... A>
    static void Assert(bool condition, std::string_view message, const A&... args) {
        if (!condition) LogError(message, args...);
    }

    static bool IsWritten(LogLevel level) { return Enabled && static_cast<int>(logLevel) >= static_cast<int>(level); }

    static void BeginSample(std::string_view name);
    static void EndSample();

private:
    template <class M>
    static constexpr bool IsText = std::is_convertible_v<const M&, std::string_view>;

    // Errors and warnings take only a text message; other levels take any object's text form.
    template <class M>
    static std::string MessageText(LogLevel level, const M& message) {
        if constexpr (IsText<M>) {
            return std::string(std::string_view(message));
        } else if (level <= LogLevel::Warning) {
            return {};
        } else {
            return Engine::FormatValue(message);
        }
    }

    template <class M, class... A>
    static void Write(LogLevel level, const Engine::Object* context, const M& message, const A&... args) {
        if (!IsWritten(level)) return;
        std::string line = Decorate(level, MessageText(level, message));
        if constexpr (sizeof...(A) > 0) line = Engine::Format(line, args...);
        Emit(level, context, line);
    }

    static std::string Decorate(LogLevel level, std::string text);
    static void Emit(LogLevel level, const Engine::Object* context, const std::string& line);
};

// A stopwatch that sums every running interval; it has no reset.
class TKTimeWatch {
public:
    void BeginWatch();
    void EndWatch();
    std::int64_t ElapsedMilliseconds() const;

private:
    bool running_ = false;
    std::int64_t startNs_ = 0;
    std::int64_t accumulatedNs_ = 0;
};

}  // namespace TK
