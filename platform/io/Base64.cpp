/*
 * Converts bytes to padded Base64 text and back, 3 bytes to 4 characters at a time through a
 * 24-bit integer. Encoding indexes the alphabet with 6-bit values; decoding uses the inverse
 * table, built from the same alphabet at compile time. Decoding returns an error at the first
 * violation, so a caller never gets partial bytes.
 */
#include "platform/io/Base64.h"

#include <array>

#include <fmt/format.h>

namespace Engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Covers all 256 byte values, so any character can index it; -1 marks those outside the alphabet,
// '=' included.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

std::string Describe(char c) {
    auto u = static_cast<unsigned char>(c);
    // Space and control characters would be invisible in quotes, so they are shown in hex.
    return u >= 0x21 && u < 0x7F ? fmt::format("'{}'", c) : fmt::format("byte 0x{:02X}", u);
}

}  // namespace

std::string Base64::Encode(ByteSpan bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "foo" is 0x666F6F, which splits into 25, 38, 61, 47 and gives "Zm9v".
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        std::uint32_t v = bytes[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

Result<Bytes> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return Error(fmt::format("Base64 text of {} characters is not a whole number of 4-character groups",
                                 text.size()));
    }
    std::size_t padding = 0;
    // Counts two '=' at most; any further one falls among the data characters and is refused
    // there.
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;

    Bytes out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t dataChars = text.size() - padding;
    for (std::size_t group = 0; group < text.size(); group += 4) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::size_t pos = group + k;
            if (pos >= dataChars) {
                // Padding shifts in six zero bits, so the bytes below sit at the same positions as
                // in a full group.
                v <<= 6;
                continue;
            }
            std::int8_t d = kDecode[static_cast<unsigned char>(text[pos])];
            if (d < 0) {
                return Error(fmt::format("Base64 text has {} at offset {}{}", Describe(text[pos]), pos,
                                         text[pos] == '=' ? " (padding before the end)" : ""));
            }
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        const bool last = group + 4 == text.size();
        const std::size_t bytesHere = last ? 3 - padding : 3;
        // "Zh==" gives v = 0x661000: the top byte is 0x66, but the low 16 bits are 0x1000, so it
        // is refused. "Zg==" leaves them zero.
        if (last && padding > 0) {
            // The bits below the last byte must be zero in the canonical form.
            const std::uint32_t stray = padding == 2 ? (v & 0xFFFF) : (v & 0xFF);
            if (stray != 0) return Error("Base64 text has stray bits before its padding");
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (bytesHere >= 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (bytesHere >= 3) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

}  // namespace Engine
