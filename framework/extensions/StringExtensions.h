#pragma once

// Helpers over texts (UTF-8, counted in UTF-16 units as the game counts text).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace TK::Extensions {

struct StringExtensions {
    static constexpr std::string_view Glyphs = "abcdefghijklmnopqrstuvwxyz0123456789";

    static bool IsNullOrEmpty(const std::string* text) { return !text || text->empty(); }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    // Empty, or nothing but white space (Unicode's, the ideographic space included).
    static bool IsNullOrWhitespace(const std::string* text) { return !text || IsNullOrWhitespace(*text); }
    static bool IsNullOrWhitespace(std::string_view text);
    // The last UTF-16 unit; 0 (NUL) for an empty text.
    static char16_t LastChar(std::string_view text);
    // "<color=#RRGGBBAA>" + text + "</color>", channels scaled to 0-255.
    static std::string Colored(std::string_view text, Engine::Color colour);
    // `length` glyphs drawn from Glyphs; empty for 0 or less.
    static std::string RandomString(std::int32_t length);

    // Pieces of at most maxLength UTF-16 units, produced one at a time:
    //   for (auto splitter = SplitByLength(text, 4); auto piece = splitter.Next();) ...
    // A text of k * maxLength units ends with a full piece; an empty text gives one empty
    // piece. A maxLength below 1 is an argument error (std::invalid_argument).
    class Splitter {
    public:
        std::optional<std::string> Next();

    private:
        friend struct StringExtensions;
        Splitter(std::string_view text, std::int32_t maxLength);
        std::string text_;
        std::size_t length_;  // in UTF-16 units
        std::size_t index_ = 0;
        std::size_t maxLength_;
        bool done_ = false;
    };
    static Splitter SplitByLength(std::string_view text, std::int32_t maxLength);
};

}  // namespace TK::Extensions
