/*
 * Checks the countdown text at its edges: 7200 and 36000 keep a two-digit hour, 7199.9 and 0.5
 * lose their fraction, and -3 reads 00:00.
 */
#include "ui/shop/UIBatterySmith.h"

#include <gtest/gtest.h>

namespace Brevant::UI::Shop {
namespace {

TEST(UIBatterySmithTest, FormatTimeWritesWholeSecondsWithHoursOnlyWhenThereAreAny) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{3725, "01:02:05"}, {125, "02:05"}, {36000, "10:00:00"}, {7200, "02:00:00"}, {7199.9f, "01:59:59"},
                 {0.5f, "00:00"}, {-3, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(UIBatterySmith::FormatTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace Brevant::UI::Shop
