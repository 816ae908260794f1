/*
 * Decodes UTF-8 one code point at a time and answers questions posed in UTF-16 units. DecodeAt
 * does the validation, and the functions that read UTF-8 reach it through the CodePoints range,
 * adding up each code point's units as they go. An indexed lookup therefore walks from the start
 * of the text and costs linear time. In the other direction, FromUtf16 joins surrogate pairs and
 * leaves the encoding to AppendUtf8.
 */
#include "platform/core/Utf16.h"

namespace Engine::Utf16 {

namespace {

// The bytes are read as unsigned char because a signed char would make those from 0x80 up
// negative, and the test would miss them.
bool IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

// byteLength is at least 1 and never reaches past the text, even for bad input. CodePoints relies
// on both: its iterator moves forward on every step and lands exactly on text.size(), where it
// equals end().
CodePoint DecodeAt(std::string_view text, std::size_t pos) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    CodePoint cp;
    cp.byteOffset = pos;
    cp.units = 1;
    const unsigned char lead = s[pos];
    if (lead < 0x80) {
        cp.value = lead;
        cp.byteLength = 1;
        return cp;
    }
    // Allowed range of the second byte and total length by lead byte (the well-formed table);
    // anything else is decoded as U+FFFD over its maximal valid prefix.
    int need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2, value = lead & 0x0F;
        // These four leads narrow the second byte: E0 and F0 to refuse overlong forms, ED to
        // refuse surrogates, F4 to refuse values above U+10FFFF.
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3, value = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        cp.value = kReplacement;
        cp.byteLength = 1;
        return cp;
    }
    std::size_t i = pos + 1;
    for (int k = 0; k < need; ++k, ++i) {
        // The offending byte is not consumed, so decoding resumes on it. E4 B8 at the end of the
        // text gives one U+FFFD of 2 bytes; ED A0 80 fails at A0 and gives three of 1 byte each.
        if (i >= size || s[i] < lo || s[i] > hi) {
            cp.value = kReplacement;
            cp.byteLength = static_cast<std::uint8_t>(i - pos);
            return cp;
        }
        // For E4 B8 AD the value goes 0x4, 0x138, 0x4E2D.
        value = (value << 6) | (s[i] & 0x3F);
        // The narrowed limits hold for the second byte only; later ones take the full continuation
        // range.
        lo = 0x80, hi = 0xBF;
    }
    cp.value = value;
    cp.byteLength = static_cast<std::uint8_t>(need + 1);
    cp.units = value > 0xFFFF ? 2 : 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so a bad value is written as the three bytes of
    // U+FFFD.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t Length(std::string_view text) {
    // In ASCII text one byte is one unit, so no decoding is needed.
    if (IsAscii(text)) return text.size();
    std::size_t units = 0;
    for (const CodePoint& cp : CodePoints(text)) units += cp.units;
    return units;
}

std::size_t ByteOffsetOf(std::string_view text, std::size_t index) {
    std::size_t units = 0;
    for (const CodePoint& cp : CodePoints(text)) {
        if (units + cp.units > index) return cp.byteOffset;
        units += cp.units;
    }
    return text.size();
}

std::size_t IndexOfByte(std::string_view text, std::size_t byteOffset) {
    std::size_t units = 0;
    for (const CodePoint& cp : CodePoints(text)) {
        // The first code point that ends after the byte contains it: in "a😀", bytes 1 to 4 all
        // give index 1.
        if (cp.byteOffset + cp.byteLength > byteOffset) return units;
        units += cp.units;
    }
    return units;
}

std::string Substring(std::string_view text, std::size_t start, std::size_t length) {
    std::string out;
    // Saturates instead of wrapping: with start 3 and length npos the sum would overflow to 2 and
    // cut everything off.
    const std::size_t end = length > npos - start ? npos : start + length;
    std::size_t units = 0;
    for (const CodePoint& cp : CodePoints(text)) {
        if (units >= end) break;
        const std::size_t cpEnd = units + cp.units;
        if (cpEnd > start) {
            // Substring("a😀中b", 2, 2) covers units 2 and 3. The emoji spans units 1 to 2 and
            // starts before the range, so it becomes U+FFFD; 中 at unit 3 is copied whole.
            if (units >= start && cpEnd <= end)
                out.append(text.substr(cp.byteOffset, cp.byteLength));
            else
                AppendUtf8(out, kReplacement);  // half of a surrogate pair
        }
        units = cpEnd;
    }
    return out;
}

char16_t UnitAt(std::string_view text, std::size_t index) {
    std::size_t units = 0;
    for (const CodePoint& cp : CodePoints(text)) {
        if (index < units + cp.units) {
            if (cp.units == 1) return static_cast<char16_t>(cp.value);
            // U+1F600 leaves 0xF600 here: the top ten bits, 0x3D, give 0xD83D and the low ten,
            // 0x200, give 0xDE00.
            const char32_t v = cp.value - 0x10000;
            return static_cast<char16_t>(index == units ? 0xD800 + (v >> 10) : 0xDC00 + (v & 0x3FF));
        }
        units += cp.units;
    }
    return 0;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no code point yields more units than it has bytes.
    out.reserve(text.size());
    for (const CodePoint& cp : CodePoints(text)) {
        if (cp.units == 1) {
            out.push_back(static_cast<char16_t>(cp.value));
        } else {
            const char32_t v = cp.value - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view text) {
    std::string out;
    // Only a starting size, as one unit can need up to three bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // Skips the low surrogate already used by the pair; otherwise it would be read again
            // as a lone one.
            ++i;
        } else {
            AppendUtf8(out, u);  // a lone surrogate turns into U+FFFD here
        }
    }
    return out;
}

}  // namespace Engine::Utf16
