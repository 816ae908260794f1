/*
 * Checks the cipher against the openssl program, against itself and against bad input. The first
 * test compares cipher texts and lets the tool decipher ours, and is skipped where the program is
 * missing. The others need no outside program: they cover round trips, damaged data, wrong keys
 * and refused settings. They share one fixed set of settings, which tests copy and alter in a
 * single field.
 */
#include "platform/io/TextCipher.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/io/Base64.h"
#include "platform/io/testing/OpenSslCli.h"

namespace Engine {
namespace {

using Testing::FromHex;
using Testing::ToHex;

// Test values only; the game's come from its build settings.
TextCipherSettings TestSettings() {
    // The 16 hex digits give exactly 8 salt bytes, and both salt length and iterations sit on the
    // lowest accepted value.
    return TextCipherSettings{"Xy7#kq!Lm2$Pw9&Rt4*Z", FromHex("3a91c4e07b5d2f68"), 1000};
}

TextCipher MakeCipher(const TextCipherSettings& settings = TestSettings()) {
    auto cipher = TextCipher::Create(settings);
    EXPECT_TRUE(cipher.Ok()) << cipher.ErrorText();
    return std::move(cipher).Value();
}

// Mixes UTF-8 sequences of one, three and four bytes. It is 64 bytes long, so padding adds a whole
// block and the cipher text has 80 bytes.
const char* kArchiveText = "{\"Inventory\":{\"name\":\"存档：你好，世界\",\"emoji\":\"\xF0\x9F\x98\x80\"}}";

TEST(TextCipherTest, MatchesTheOpenSslToolBothWays) {
    if (!Testing::OpenSslCli::Available()) GTEST_SKIP() << "no openssl program";
    Testing::OpenSslCli cli;
    const auto settings = TestSettings();
    // The pass phrase goes through a file because Run refuses characters such as '#' and '$'. The
    // tool reads the first line without its line break, so the added newline does not alter the
    // key.
    const auto passFile = cli.WriteFile("pass.txt", AsBytes(settings.passPhrase + "\n"));
    // `openssl enc -pbkdf2` derives key and IV as one 48-byte PBKDF2 stream, as the cipher does.
    const std::vector<std::string> derive = {
        "enc",   "-aes-256-cbc",    "-pbkdf2", "-md", "sha1", "-iter", "1000", "-S", ToHex(settings.salt),
        "-pass", "file:" + passFile};

    // The tool's key and IV for these settings.
    auto args = derive;
    // With -P the tool prints salt, key and IV and exits without enciphering.
    args.push_back("-P");
    auto printed = cli.Run(args);
    ASSERT_TRUE(printed.has_value());
    // Returns the rest of the line after the name, or an empty string if the name is absent, which
    // the size assertions below then catch.
    auto field = [&](const std::string& name) {
        auto at = printed->find(name);
        return at == std::string::npos
                   ? std::string()
                   : printed->substr(at + name.size(), printed->find('\n', at) - at - name.size());
    };
    const std::string key = field("key=");
    const std::string iv = field("iv =");
    // Two hex digits per byte: 32 key bytes and 16 IV bytes.
    ASSERT_EQ(key.size(), 64u) << *printed;
    ASSERT_EQ(iv.size(), 32u) << *printed;

    TextCipher cipher = MakeCipher();
    auto ours = cipher.EncryptText(kArchiveText);
    ASSERT_TRUE(ours.Ok()) << ours.ErrorText();

    // The tool enciphers the same text to the same bytes (some versions put "Salted__" and the salt first).
    auto in = cli.WriteFile("plain.txt", AsBytes(kArchiveText));
    // Starting again from the base arguments drops -P, which would stop the tool before it
    // enciphers.
    args = derive;
    args.insert(args.end(), {"-in", in, "-out", in + ".enc"});
    ASSERT_TRUE(cli.Run(args));
    Bytes theirs = cli.ReadFile(in + ".enc");
    if (theirs.size() >= 16 && AsText(ByteSpan(theirs).first(8)) == "Salted__")
        theirs.erase(theirs.begin(), theirs.begin() + 16);
    EXPECT_EQ(*ours, Base64::Encode(theirs));

    // And deciphers ours with the key and IV it derived.
    auto oursFile = cli.WriteFile("ours.enc", *Base64::Decode(*ours));
    // -K and -iv bypass the derivation, so this checks the printed pair itself and needs neither
    // pass phrase nor salt.
    auto plain = cli.Run({"enc", "-d", "-aes-256-cbc", "-K", key, "-iv", iv, "-in", oursFile});
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, kArchiveText);
}

TEST(TextCipherTest, RoundTripsTextsAndIsDeterministic) {
    TextCipher cipher = MakeCipher();
    for (std::string text :
         {std::string(), std::string("a"), std::string(kArchiveText), std::string(1000, 'x')}) {
        auto encrypted = cipher.EncryptText(text);
        ASSERT_TRUE(encrypted.Ok());
        EXPECT_EQ(*encrypted, *cipher.EncryptText(text));  // fixed salt: same text, same cipher text
        auto decrypted = cipher.DecryptText(*encrypted);
        ASSERT_TRUE(decrypted.Ok()) << decrypted.ErrorText();
        EXPECT_EQ(*decrypted, text);
    }
    // The empty text is one block: 16 cipher bytes, 24 Base64 characters.
    EXPECT_EQ(cipher.EncryptText("")->size(), 24u);
    // PKCS#7 pads even empty input, here with 16 bytes of value 16.
    EXPECT_EQ(cipher.Encrypt({})->size(), 16u);
}

TEST(TextCipherTest, DamagedInputAndWrongKeyAreErrors) {
    TextCipher cipher = MakeCipher();
    const std::string good = *cipher.EncryptText(kArchiveText);
    Bytes raw = *Base64::Decode(good);

    Bytes lastBlockBroken = raw;
    // In CBC, a bit flipped in one cipher block flips the same bit in the next plain block. Index
    // 80 - 17 = 63 ends the fourth block, so the last byte of the fifth changes from 0x10 to 0x90,
    // above the largest valid padding of 16.
    lastBlockBroken[raw.size() - 17] ^= 0x80;  // the padding byte becomes >= 0x80
    auto otherPass = TestSettings();
    otherPass.passPhrase = "another pass phrase!";
    auto otherSalt = TestSettings();
    otherSalt.salt[7] ^= 1;

    struct Case {
        const char* what;
        Result<std::string> result;
    };
    // The truncated case drops the last Base64 group, which carries 2 bytes, leaving 78, not a
    // multiple of 16. Empty input fails because a real cipher text has at least one block.
    const Case cases[] = {
        {"plain JSON", cipher.DecryptText(R"({"a":1})")},
        {"bad Base64", cipher.DecryptText(good.substr(0, good.size() - 1) + "!")},
        {"line break", cipher.DecryptText(good.substr(0, 20) + "\n" + good.substr(20))},
        {"truncated", cipher.DecryptText(good.substr(0, good.size() - 4))},
        {"bad padding", cipher.DecryptText(Base64::Encode(lastBlockBroken))},
        {"empty", cipher.DecryptText("")},
        {"wrong pass phrase", MakeCipher(otherPass).DecryptText(good)},
        {"wrong salt", MakeCipher(otherSalt).DecryptText(good)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.result.Ok()) << c.what;
        EXPECT_FALSE(c.result.ErrorText().empty()) << c.what;
    }
    EXPECT_FALSE(cipher.EncryptText("not UTF-8 \xFF").Ok());
}

TEST(TextCipherTest, RefusesWeakSettings) {
    auto noPass = TestSettings();
    noPass.passPhrase.clear();
    auto shortSalt = TestSettings();
    // One byte below the limit, as 999 below is one round under it.
    shortSalt.salt.resize(7);
    auto fewRounds = TestSettings();
    fewRounds.iterations = 999;
    for (const auto& settings : {noPass, shortSalt, fewRounds})
        EXPECT_FALSE(TextCipher::Create(settings).Ok());
}

}  // namespace
}  // namespace Engine
