#pragma once

#include <functional>
#include <string_view>

namespace Engine {

// The engine's log console: ordinary, warning and error entries. Writes to
// stderr unless a sink is installed (tests capture entries through one).
// Callers format their values into the text and start it with "[ClassName]".
class EngineLog {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Warning(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }
    static void Write(Level level, std::string_view text);

    // Replaces the sink; returns the previous one so that a caller can put it back.
    static Sink SetSink(Sink sink);
};

}  // namespace Engine
