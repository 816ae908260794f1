#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text is kept as UTF-8 in std::string, but the game counts and indexes text the way its
// design does: in UTF-16 code units (a CJK character is 1, an emoji outside the BMP is 2).
// These helpers give that view without converting. Invalid UTF-8 never causes UB: each
// maximal invalid subsequence reads as one U+FFFD (one UTF-16 unit).
namespace Engine::Utf16 {

inline constexpr char32_t kReplacement = 0xFFFD;
inline constexpr std::size_t npos = static_cast<std::size_t>(-1);

// One decoded code point: where it starts in the UTF-8 text and how many bytes it spans.
struct CodePoint {
    char32_t value = 0;
    std::size_t byteOffset = 0;
    std::uint8_t byteLength = 0;  // 1..4; an invalid sequence is 1..3 bytes decoded as U+FFFD
    std::uint8_t units = 0;       // UTF-16 units: 2 above U+FFFF, else 1
};

// Decodes the code point at byte `pos` (pos < text.size()).
CodePoint DecodeAt(std::string_view text, std::size_t pos);

// Appends `cp` as UTF-8; surrogates and values above U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// Number of UTF-16 code units: the length of the text as the game counts it.
std::size_t Length(std::string_view text);

// Byte offset of the code point holding UTF-16 index `index`. An index on the second half of
// a surrogate pair rounds down to the pair's start; index >= Length gives text.size().
std::size_t ByteOffsetOf(std::string_view text, std::size_t index);

// UTF-16 index of the code point starting at or containing byte `byteOffset`
// (offsets past the end give Length).
std::size_t IndexOfByte(std::string_view text, std::size_t byteOffset);

// Substring by UTF-16 start and length, clamped instead of failing: a range beyond the end is cut
// at the end. A surrogate pair cut in half leaves its half as U+FFFD (UTF-8 cannot hold a lone
// surrogate).
std::string Substring(std::string_view text, std::size_t start, std::size_t length = npos);

// The UTF-16 unit at `index`; 0 when out of range.
char16_t UnitAt(std::string_view text, std::size_t index);

std::u16string ToUtf16(std::string_view text);
// Lone surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view text);

// Forward range over the code points: for (CodePoint cp : Utf16::CodePoints(text)) ...
class CodePoints {
public:
    explicit CodePoints(std::string_view text) : text_(text) {}

    class Iterator {
    public:
        Iterator(std::string_view text, std::size_t pos) : text_(text), pos_(pos) { Load(); }
        const CodePoint& operator*() const { return current_; }
        const CodePoint* operator->() const { return &current_; }
        Iterator& operator++() {
            pos_ += current_.byteLength;
            Load();
            return *this;
        }
        bool operator==(const Iterator& other) const { return pos_ == other.pos_; }

    private:
        void Load() {
            if (pos_ < text_.size()) current_ = DecodeAt(text_, pos_);
        }
        std::string_view text_;
        std::size_t pos_;
        CodePoint current_{};
    };

    Iterator begin() const { return Iterator(text_, 0); }
    Iterator end() const { return Iterator(text_, text_.size()); }

private:
    std::string_view text_;
};

}  // namespace Engine::Utf16
