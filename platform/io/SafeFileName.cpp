#include "platform/io/SafeFileName.h"

#include <cstdint>

namespace Engine {

namespace {

// Decodes one UTF-8 sequence at `pos` strictly (no overlong forms, no surrogates).
// Returns its length, 0 when the bytes there are not valid UTF-8.
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    std::size_t len = 0;
    char32_t cp = 0, min = 0;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (pos + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}

bool IsIdeograph(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3134F);
}

bool IsAllowedChar(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || IsIdeograph(c);
}

std::string Quoted(std::string_view name) {
    // Keeps a refused name readable in a log without letting control bytes through.
    std::string out = "'";
    for (char ch : name.substr(0, 64)) {
        const auto u = static_cast<unsigned char>(ch);
        out += (u < 0x20 || u == 0x7F) ? '?' : ch;
    }
    if (name.size() > 64) out += "...";
    return out + "'";
}

}  // namespace

SaveDataStatus CheckSafeFileName(std::string_view name) {
    const auto fail = [&](const char* why) {
        return SaveDataStatus::Failure(SaveDataErrc::BadFileName, "file name " + Quoted(name) + " " + why);
    };
    if (name.empty()) return fail("is empty");
    if (name.size() > kMaxSafeFileNameBytes) return fail("is longer than 128 bytes");
    if (name.front() == '.') return fail("starts with '.'");
    if (name.find("..") != std::string_view::npos) return fail("contains \"..\"");
    for (std::size_t pos = 0; pos < name.size();) {
        char32_t c = 0;
        const std::size_t len = DecodeUtf8(name, pos, c);
        if (len == 0) return fail("is not valid UTF-8");
        if (!IsAllowedChar(c)) {
            return fail("contains a character other than letters, digits, '_', '-' and '.'");
        }
        pos += len;
    }
    return {};
}

bool IsSafeFileName(std::string_view name) { return CheckSafeFileName(name).Ok(); }

SaveDataResult<std::filesystem::path> SafeFilePath(const std::filesystem::path& folder, std::string_view name) {
    SaveDataStatus check = CheckSafeFileName(name);
    if (!check) return check;
    return folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string MakeSafeFileName(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = 0;
        std::size_t len = DecodeUtf8(text, pos, c);
        std::string_view piece;
        bool keep = len > 0 && IsAllowedChar(c) && !(c == '.' && (out.empty() || out.back() == '.'));
        if (len == 0) len = 1;  // a stray byte becomes one '_'
        if (keep) piece = text.substr(pos, len);
        const std::size_t add = keep ? piece.size() : 1;
        if (out.size() + add > kMaxSafeFileNameBytes) break;
        if (keep) {
            out += piece;
        } else {
            out += '_';
        }
        pos += len;
    }
    if (out.empty()) out.push_back('_');
    return out;
}

}  // namespace Engine
