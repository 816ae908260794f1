#pragma once

// The form of a mainland resident identity number, header only and allocation free, so that
// the local publisher service checks numbers with the very rules the game applies.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Brevant::Support::IdCard {

struct BirthDate {
    int Year = 0, Month = 0, Day = 0;
};

namespace Detail {

// The accepted province codes, separated by the letter x; a code is accepted when it occurs.
inline constexpr std::string_view ProvinceSeq =
    "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64x65x71x81x82x91";
// Position weights and check characters of GB 11643.
inline constexpr std::array<int, 17> MultiCodes = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
inline constexpr std::string_view VerifyCodes = "10x98765432";

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

constexpr int Number(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

constexpr bool IsProvince(std::string_view code) {
    return ProvinceSeq.find(code) != std::string_view::npos;
}

constexpr bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr bool IsDate(int year, int month, int day) {
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = month == 2 && IsLeap(year) ? 29 : days[month - 1];
    return day <= last;
}

}  // namespace Detail

// The birth date of a well-formed number; nothing for any other text. Two-digit years of
// 15-character numbers: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
constexpr std::optional<BirthDate> CheckIdCardForm(std::string_view id) {
    using namespace Detail;
    if (id.size() == 18) {
        if (!AllDigits(id.substr(0, 17))) return std::nullopt;
        const char last = id[17];
        if (!IsDigit(last) && last != 'x' && last != 'X') return std::nullopt;
        if (!IsProvince(id.substr(0, 2))) return std::nullopt;
        const BirthDate birth{Number(id.substr(6, 4)), Number(id.substr(10, 2)), Number(id.substr(12, 2))};
        if (!IsDate(birth.Year, birth.Month, birth.Day)) return std::nullopt;
        int sum = 0;
        for (std::size_t i = 0; i < 17; ++i) sum += (id[i] - '0') * MultiCodes[i];
        const char expected = VerifyCodes[static_cast<std::size_t>(sum % 11)];
        const char given = last == 'X' ? 'x' : last;
        if (expected != given) return std::nullopt;
        return birth;
    }
    if (id.size() == 15) {
        if (!AllDigits(id)) return std::nullopt;
        if (!IsProvince(id.substr(0, 2))) return std::nullopt;
        const int yy = Number(id.substr(6, 2));
        const BirthDate birth{yy < 30 ? 2000 + yy : 1900 + yy, Number(id.substr(8, 2)), Number(id.substr(10, 2))};
        if (!IsDate(birth.Year, birth.Month, birth.Day)) return std::nullopt;
        return birth;
    }
    return std::nullopt;
}

// Whole years from the birth date to the given day (a birthday counts from its own day).
constexpr int AgeOn(BirthDate birth, int year, int month, int day) {
    int age = year - birth.Year;
    if (month < birth.Month || (month == birth.Month && day < birth.Day)) --age;
    return age;
}

}  // namespace Brevant::Support::IdCard
