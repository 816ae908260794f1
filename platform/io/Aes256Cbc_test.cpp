/*
 * Checks the cipher against a published test vector, against the openssl program for lengths
 * around the block borders, and against damaged input that must be refused.
 */
#include "platform/io/Aes256Cbc.h"

#include <algorithm>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/testing/OpenSslCli.h"

namespace Engine {
namespace {

using Testing::FromHex;
using Testing::ToHex;

// Copies at most N bytes, so a hex string of the wrong length is reported without writing past the
// array.
template <std::size_t N>
std::array<std::uint8_t, N> ArrayFromHex(std::string_view hex) {
    std::array<std::uint8_t, N> out{};
    Bytes bytes = FromHex(hex);
    EXPECT_EQ(bytes.size(), N);
    std::copy_n(bytes.begin(), std::min(N, bytes.size()), out.begin());
    return out;
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt).
const auto kNistKey = ArrayFromHex<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const auto kNistIv = ArrayFromHex<16>("000102030405060708090a0b0c0d0e0f");
const char* kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const char* kNistCipher =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

TEST(Aes256CbcTest, MatchesTheNistVectorPlusOnePaddingBlock) {
    auto cipher = Aes256Cbc::Encrypt(kNistKey, kNistIv, FromHex(kNistPlain));
    ASSERT_TRUE(cipher.Ok()) << cipher.ErrorText();
    ASSERT_EQ(cipher->size(), 80u);  // a whole block of PKCS#7 padding follows
    // The published vector has no padding, so only the first 64 bytes can be compared with it.
    EXPECT_EQ(ToHex(ByteSpan(*cipher).first(64)), kNistCipher);
    auto plain = Aes256Cbc::Decrypt(kNistKey, kNistIv, *cipher);
    ASSERT_TRUE(plain.Ok()) << plain.ErrorText();
    EXPECT_EQ(ToHex(*plain), kNistPlain);
}

TEST(Aes256CbcTest, MatchesTheOpenSslToolForEveryPaddingLength) {
    if (!Testing::OpenSslCli::Available()) GTEST_SKIP() << "no openssl program";
    Testing::OpenSslCli cli;
    // The fixed seed gives the same plain bytes on each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u}) {
        Bytes plain(length);
        for (auto& b : plain) b = static_cast<std::uint8_t>(random());
        auto in = cli.WriteFile("plain.bin", plain);
        auto out = in + ".enc";
        ASSERT_TRUE(cli.Run(
            {"enc", "-aes-256-cbc", "-K", ToHex(kNistKey), "-iv", ToHex(kNistIv), "-in", in, "-out", out}));
        auto cipher = Aes256Cbc::Encrypt(kNistKey, kNistIv, plain);
        ASSERT_TRUE(cipher.Ok());
        EXPECT_EQ(*cipher, cli.ReadFile(out)) << length;
        // Padding is added even to whole blocks: 0 bytes give 16, 15 give 16, 16 give 32 and 33
        // give 48.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16);
    }
}

TEST(Aes256CbcTest, DamagedOrTruncatedInputAndWrongKeyAreErrors) {
    const Bytes plain = FromHex(kNistPlain);
    const Bytes cipher = *Aes256Cbc::Encrypt(kNistKey, kNistIv, plain);

    Bytes paddingBroken = cipher;
    // CBC mixes each cipher block into the plain block after it, so changing byte 63 of 80 flips
    // the same bit in plain byte 79, the last padding byte.
    paddingBroken[cipher.size() - 17] ^= 0x80;  // flips the last plain byte: padding 0x10 -> 0x90
    auto wrongKey = kNistKey;
    wrongKey[0] ^= 1;

    const std::string truncated = "truncated or damaged";
    const std::string padding = "cannot decipher: wrong key or damaged data (bad padding)";
    struct Case {
        const char* what;
        Result<Bytes> result;
        // Refers to one of the two strings above, which must outlive the cases.
        const std::string& expected;  // a part of the error text
    };
    // Cutting to 79 bytes fails the length check. Cutting to 64 leaves whole blocks, so it gets
    // past that check, and the end of the real text is then refused as padding. A wrong key can by
    // chance produce valid padding, but these inputs are fixed, so the result does not vary
    // between runs.
    const Case cases[] = {
        {"empty", Aes256Cbc::Decrypt(kNistKey, kNistIv, {}), truncated},
        {"cut by one byte", Aes256Cbc::Decrypt(kNistKey, kNistIv, ByteSpan(cipher).first(79)), truncated},
        {"cut by one block", Aes256Cbc::Decrypt(kNistKey, kNistIv, ByteSpan(cipher).first(64)), padding},
        {"padding damaged", Aes256Cbc::Decrypt(kNistKey, kNistIv, paddingBroken), padding},
        {"wrong key", Aes256Cbc::Decrypt(wrongKey, kNistIv, cipher), padding},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.result.Ok()) << c.what;
        EXPECT_NE(c.result.ErrorText().find(c.expected), std::string_view::npos)
            << c.what << ": " << c.result.ErrorText();
    }
}

}  // namespace
}  // namespace Engine
