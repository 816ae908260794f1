/*
 * Decides whether a string may serve as a file name, and rewrites arbitrary text until it may. The
 * yes/no test and the path builder both defer to one check, which reports the first rule that is
 * broken. The rewriting shares that check's character set and byte limit but applies the dot rules
 * in its own way, so a changed rule has to be carried into both.
 */
#include "platform/io/SafeFileName.h"

#include "platform/core/Utf16.h"
#include "platform/io/Utf8.h"

namespace Engine {

namespace {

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
        // Where char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test;
        // the cast keeps UTF-8 text from turning into '?'.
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
    // The limit counts bytes: an ideograph of three UTF-8 bytes fits 42 times (126 bytes), not 128
    // times.
    if (name.size() > kMaxSafeFileNameBytes) return fail("is longer than 128 bytes");
    if (name.front() == '.') return fail("starts with '.'");
    if (name.find("..") != std::string_view::npos) return fail("contains \"..\"");
    if (!IsValidUtf8(name)) return fail("is not valid UTF-8");
    for (Utf16::CodePoint c : Utf16::CodePoints(name)) {
        if (!IsAllowedChar(c.value)) {
            return fail("contains a character other than letters, digits, '_', '-' and '.'");
        }
    }
    return {};
}

bool IsSafeFileName(std::string_view name) { return CheckSafeFileName(name).Ok(); }

SaveDataResult<std::filesystem::path> SafeFilePath(const std::filesystem::path& folder, std::string_view name) {
    SaveDataStatus check = CheckSafeFileName(name);
    if (!check) return check;
    // The u8string makes path read the bytes as UTF-8 whatever the platform's narrow encoding is.
    return folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string MakeSafeFileName(std::string_view text) {
    std::string out;
    for (Utf16::CodePoint c : Utf16::CodePoints(text)) {
        // Invalid bytes decode as U+FFFD, which is not allowed, so they become '_' too.
        const bool keep = IsAllowedChar(c.value) && !(c.value == '.' && (out.empty() || out.back() == '.'));
        const std::size_t add = keep ? c.byteLength : 1;
        if (out.size() + add > kMaxSafeFileNameBytes) break;
        if (keep) {
            out.append(text.substr(c.byteOffset, c.byteLength));
        } else {
            out.push_back('_');
        }
    }
    if (out.empty()) out.push_back('_');
    return out;
}

}  // namespace Engine
