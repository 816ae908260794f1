/*
 * Checks DecodePng against sample pictures: exact pixels for valid files, and an error for input
 * that is no PNG or was made by altering a valid one.
 */
#include "platform/assets/ImageDecoder.h"

#include <gtest/gtest.h>

#include "platform/assets/AssetKind.h"
#include "platform/content/testing/ContentFixture.h"

namespace Engine {
namespace {

Bytes Sample(const char* relative) {
    auto bytes = ReadContentFile(Testing::SampleContent() / relative);
    EXPECT_TRUE(bytes.Ok()) << bytes.ErrorText();
    return bytes.Ok() ? *bytes : Bytes{};
}

TEST(ImageDecoderTest, DecodesPngIntoRgbaRowsFromTheTop) {
    auto coin = DecodePng(Sample("resources/icons/coin.png"));
    ASSERT_TRUE(coin.Ok()) << coin.ErrorText();
    EXPECT_EQ(coin->width, 2);
    EXPECT_EQ(coin->height, 2);
    // The top row is red and green, the bottom row blue and half-transparent white, so flipped
    // rows or lost alpha would show.
    EXPECT_EQ(coin->pixels, (Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));

    auto stripe = DecodePng(Sample("pictures/stripe.png"));  // RGB without alpha
    ASSERT_TRUE(stripe.Ok()) << stripe.ErrorText();
    EXPECT_EQ(stripe->pixels, (Bytes{10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255}));
}

TEST(ImageDecoderTest, RefusesAnythingButASoundPicture) {
    const Bytes good = Sample("resources/icons/coin.png");
    Bytes huge = good;
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // 65536 wide
    // 40 bytes keep the full 33-byte header, so the size checks pass and the refusal has to come
    // from the decoder.
    Bytes cut(good.begin(), good.begin() + 40);
    Bytes damaged = good;
    // Starting at 41 = 33 + 8 leaves the next chunk's length and type intact.
    for (std::size_t i = 41; i < damaged.size() - 12; ++i) damaged[i] ^= 0x5A;  // inside the pixel data
    Bytes empty = good;
    // Bytes 20 to 23 hold the height.
    empty[20] = empty[21] = empty[22] = empty[23] = 0;
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a'}},
        {"too large", huge},
        {"cut short", cut},
        {"damaged pixel data", damaged},
        {"no pixels", empty},
        {"nothing", Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DecodePng(c.bytes).Ok());
    }
}

}  // namespace
}  // namespace Engine
