/*
 * Checks, colours, generates and cuts up UTF-8 texts, with lengths and positions counted in UTF-16
 * units. SplitByLength validates the limit and hands back a Splitter, whose Next cuts one piece
 * per call and remembers its place in between.
 */
#include "framework/extensions/StringExtensions.h"

#include <cstdio>
#include <stdexcept>

#include "platform/core/Random.h"
#include "platform/core/Utf16.h"

namespace TK::Extensions {

namespace {
bool IsWhiteSpace(char32_t c) {
    switch (c) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}
}  // namespace

bool StringExtensions::IsNullOrWhitespace(std::string_view text) {
    for (const Engine::Utf16::CodePoint& cp : Engine::Utf16::CodePoints(text)) {
        if (!IsWhiteSpace(cp.value)) return false;
    }
    return true;
}

char16_t StringExtensions::LastChar(std::string_view text) {
    const std::size_t length = Engine::Utf16::Length(text);
    // The zero check keeps length - 1 from wrapping round. For a final character stored as a
    // surrogate pair, the result is only the pair's second half.
    return length == 0 ? u'\0' : Engine::Utf16::UnitAt(text, length - 1);
}

std::string StringExtensions::Colored(std::string_view text, Engine::Color colour) {
    const Engine::Color32 c = Engine::Color32::From(colour);
    char hex[9];
    // Two zero-padded digits per channel make eight characters plus the terminating NUL, which the
    // append below leaves out.
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    std::string out = "<color=#";
    out.append(hex, 8).append(">").append(text).append("</color>");
    return out;
}

std::string StringExtensions::RandomString(std::int32_t length) {
    std::string out;
    if (length <= 0) return out;
    out.reserve(static_cast<std::size_t>(length));
    Engine::Random& random = Engine::Random::Global();
    for (std::int32_t i = 0; i < length; ++i) {
        out += Glyphs[static_cast<std::size_t>(random.Range(0, static_cast<int>(Glyphs.size())))];
    }
    return out;
}

// Keeps its own copy of the text, so the caller's buffer need not outlive the splitter.
StringExtensions::Splitter::Splitter(std::string_view text, std::int32_t maxLength)
    : text_(text), length_(Engine::Utf16::Length(text)), maxLength_(static_cast<std::size_t>(maxLength)) {}

std::optional<std::string> StringExtensions::Splitter::Next() {
    if (done_) return std::nullopt;
    // Strictly less, so a last full piece takes the final branch. With 8 units and a limit of 4,
    // the second call finds 4 + 4 < 8 false, returns the last 4 units and sets done_, so no empty
    // piece follows.
    if (index_ + maxLength_ < length_) {
        std::string piece = Engine::Utf16::Substring(text_, index_, maxLength_);
        index_ += maxLength_;
        return piece;
    }
    done_ = true;
    return Engine::Utf16::Substring(text_, index_);
}

StringExtensions::Splitter StringExtensions::SplitByLength(std::string_view text, std::int32_t maxLength) {
    // A length below 1 would never advance.
    if (maxLength < 1) throw std::invalid_argument("SplitByLength: maxLength must be at least 1");
    return Splitter(text, maxLength);
}

}  // namespace TK::Extensions
