/*
 * Checks Base64 in three ways: known pairs in both directions, a list of malformed texts that must
 * be refused, and round trips of generated bytes. Two refusals are also compared word for word,
 * which ties these tests to the error texts.
 */
#include "platform/io/Base64.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Base64Test, MatchesTheRfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.Ok()) << encoded << ": " << decoded.ErrorText();
        EXPECT_EQ(AsText(*decoded), plain);
    }
}

TEST(Base64Test, RefusesAnythingButTheCanonicalForm) {
    // The entry with an embedded zero byte is built with an explicit length of 4; as a plain
    // literal it would end at "Zm9" and be refused for its length instead.
    const std::string rejected[] = {
        "Zg",        // unpadded
        "Zg=",       // short padding
        "Zm9vY",     // not whole groups
        "Zh==",      // stray bits before "=="
        "Zm9=",      // stray bits before "="
        "Zm9v====",  // a group of padding only
        "=Zm9",      // padding first
        "Zm=v",      // padding inside a group
        "Zg==Zg==",  // padding before the end
        "Zm 9",      // white space
        "Zm 9v",
        "Zm9v\n",  // line break
        "Zm9vYmFy\r\n",
        "Zm9-",  // URL-safe alphabet
        "Zm9_",         std::string("Zm9\0", 4),
        "Zm9\xC3\xA9",  // non-ASCII
    };
    for (const auto& text : rejected) {
        auto decoded = Base64::Decode(text);
        EXPECT_FALSE(decoded.Ok()) << "accepted: " << text;
        EXPECT_FALSE(decoded.ErrorText().empty());
    }
    // Both texts have a length divisible by 4, so they pass the length check and reach the one per
    // character, which reports the offset.
    EXPECT_EQ(Base64::Decode("Zm 9").ErrorText(), "Base64 text has byte 0x20 at offset 2");
    EXPECT_EQ(Base64::Decode("Zg==Zg==").ErrorText(),
              "Base64 text has '=' at offset 2 (padding before the end)");
}

TEST(Base64Test, EveryLengthRoundTrips) {
    // The fixed seed produces the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Lengths 0 to 64 cover the empty input and each remainder modulo 3, with and without full
    // groups before it.
    for (std::size_t length = 0; length <= 64; ++length) {
        Bytes bytes(length);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        std::string text = Base64::Encode(bytes);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        auto back = Base64::Decode(text);
        ASSERT_TRUE(back.Ok()) << back.ErrorText();
        EXPECT_EQ(*back, bytes);
    }
}

}  // namespace
}  // namespace Engine
