#pragma once

// Text conversions for the Chinese interface. Indices outside a table are argument errors
// (std::out_of_range), never undefined behaviour.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/helpers/NumericRelation.h"
#include "platform/core/DateTime.h"

namespace TK::ConvertHelper {

class ConvertHelper {
public:
    static constexpr std::array<std::string_view, 10> ChineseNumberList0 = {"零", "一", "二", "三", "四",
                                                                            "五", "六", "七", "八", "九"};
    static constexpr std::array<std::string_view, 4> ChineseNumberList1 = {"十", "百", "千", "万"};
    static constexpr std::array<std::string_view, 10> ChineseGreatNumberList0 = {
        "零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
    static constexpr std::array<std::string_view, 4> ChineseGreatNumberList1 = {"拾", "佰", "仟", "万"};
    static constexpr std::array<std::string_view, 12> ChineseMonthList = {
        "一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
    static constexpr std::array<std::string_view, 10> ChineseNums0 = {"",   "一", "二", "三", "四",
                                                                      "五", "六", "七", "八", "九"};
    static constexpr std::array<std::string_view, 4> ChineseNums1 = {"", "十", "廿", "卅"};

    // 0 to 99 in ordinary characters; "不支持负数" below 0, "不支持>=100的数" above 99.
    static std::string NumberToChinese(std::int32_t number);
    // The same in financial characters.
    static std::string NumberToGreatChinese(std::int32_t number);
    // "一月" .. "十二月"; std::out_of_range outside 1 to 12.
    static std::string ToChineseMonth(std::int32_t month);
    // 1 一, 10 十, 21 廿一, 30 卅, 0 empty; std::out_of_range outside 0 to 39.
    static std::string ToLunarDay(std::int32_t day);
    // "大于" ...; any other value logs a warning and gives "无效".
    static std::string NumericRelationName(TK::Defined::NumericRelation relation);
    // Milliseconds since 1970-01-01 00:00 UTC as the same instant in local time.
    static Engine::DateTime UnixTimeToLocalTime(std::int64_t milliseconds);
};

}  // namespace TK::ConvertHelper

namespace TK::DateTimeUtils {

class DateTimeUtils {
public:
    static constexpr std::array<std::string_view, 7> Weekdays = {"周日", "周一", "周二", "周三",
                                                                 "周四", "周五", "周六"};

    // The device's local date-time.
    static Engine::DateTime Now() { return Engine::DateTime::Now(); }
    static std::int64_t Ticks() { return Now().Ticks(); }
    static std::int64_t Milliseconds() { return Ticks() / 10'000; }
    static std::int64_t Seconds() { return Ticks() / 10'000'000; }
    static constexpr std::int64_t Seconds2Ticks(std::int64_t seconds) { return seconds * 10'000'000; }
    // "周日" .. "周六".
    static std::string DayOfWeek(Engine::DateTime date);
};

}  // namespace TK::DateTimeUtils
