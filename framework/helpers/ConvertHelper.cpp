#include "framework/helpers/ConvertHelper.h"

#include <stdexcept>

#include "framework/logging/TKLog.h"

namespace TK::ConvertHelper {

namespace {
std::string ToChinese(std::int32_t n, const std::array<std::string_view, 10>& digits, std::string_view ten) {
    if (n < 0) return "不支持负数";
    if (n > 99) return "不支持>=100的数";
    std::string out;
    if (n < 10) return std::string(digits[static_cast<std::size_t>(n)]);
    if (n >= 20) out += digits[static_cast<std::size_t>(n / 10)];
    out += ten;
    if (n % 10 != 0) out += digits[static_cast<std::size_t>(n % 10)];
    return out;
}
}  // namespace

std::string ConvertHelper::NumberToChinese(std::int32_t number) {
    return ToChinese(number, ChineseNumberList0, ChineseNumberList1[0]);
}

std::string ConvertHelper::NumberToGreatChinese(std::int32_t number) {
    return ToChinese(number, ChineseGreatNumberList0, ChineseGreatNumberList1[0]);
}

std::string ConvertHelper::ToChineseMonth(std::int32_t month) {
    if (month < 1 || month > 12) throw std::out_of_range("ToChineseMonth: month " + std::to_string(month));
    return std::string(ChineseMonthList[static_cast<std::size_t>(month - 1)]);
}

std::string ConvertHelper::ToLunarDay(std::int32_t day) {
    if (day < 0 || day > 39) throw std::out_of_range("ToLunarDay: day " + std::to_string(day));
    std::string out(day < 10 ? std::string_view() : ChineseNums1[static_cast<std::size_t>(day / 10)]);
    out += ChineseNums0[static_cast<std::size_t>(day % 10)];
    return out;
}

std::string ConvertHelper::NumericRelationName(TK::Defined::NumericRelation relation) {
    using R = TK::Defined::NumericRelation;
    switch (relation) {
        case R::GreaterThan:
            return "大于";
        case R::GreaterThanOrEqual:
            return "大于等于";
        case R::LessThan:
            return "小于";
        case R::LessThanOrEqual:
            return "小于等于";
        case R::Equal:
            return "等于";
    }
    TKLog::LogWarning("[IsNumericRelationMet] unsupported operator! {0}",
                      static_cast<std::int32_t>(relation));
    return "无效";
}

Engine::DateTime ConvertHelper::UnixTimeToLocalTime(std::int64_t milliseconds) {
    return Engine::DateTime::FromUnixTimeMilliseconds(milliseconds).ToLocalTime();
}

}  // namespace TK::ConvertHelper

namespace TK::DateTimeUtils {

std::string DateTimeUtils::DayOfWeek(Engine::DateTime date) {
    const auto day = static_cast<std::size_t>(date.DayOfWeek());
    if (day >= Weekdays.size()) throw std::out_of_range("DayOfWeek: weekday " + std::to_string(day));
    return std::string(Weekdays[day]);
}

}  // namespace TK::DateTimeUtils
