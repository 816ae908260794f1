#include "ui/clue/IllustrationShare.h"

#include <gtest/gtest.h>

#include "platform/ui/Texture2D.h"

namespace Brevant::UI::Clue {
namespace {

// A 300 x 500 capture turns into 500 x 300: its top row (y = 499, rows from the bottom) becomes
// the left column read upwards, its bottom row the right column; every pixel lands once.
TEST(IllustrationShareTest, ACaptureTurnsAQuarterCounterClockwise) {
    constexpr int kW = 300, kH = 500;
    auto capture = Engine::Texture2D::Create(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            capture->SetPixel(x, y, Engine::Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8),
                                                    static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(y >> 8)));
    const auto turned = TurnQuarterCounterClockwise(*capture);
    ASSERT_EQ(turned->Width(), kH);
    ASSERT_EQ(turned->Height(), kW);
    const struct {
        int x2, y2, x, y;
    } cases[] = {
        {0, 0, 0, kH - 1},            // the capture's top-left corner: the new bottom-left
        {0, kW - 1, kW - 1, kH - 1},  // the top-right corner: the new top-left
        {kH - 1, 0, 0, 0},            // the bottom-left corner: the new bottom-right
        {kH - 1, kW - 1, kW - 1, 0},  // the bottom-right corner: the new top-right
        {123, 45, 45, kH - 1 - 123},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(turned->GetPixel(c.x2, c.y2), capture->GetPixel(c.x, c.y)) << c.x2 << "," << c.y2;
    }
    for (int i = 0; i < kW; ++i) EXPECT_EQ(turned->GetPixel(0, i), capture->GetPixel(i, kH - 1)) << "left column " << i;
}

}  // namespace
}  // namespace Brevant::UI::Clue
