/*
 * Checks the text cipher, the settings that hold its pass phrase and salt, and the file helpers
 * around it. The fixture installs one known pair of settings for the whole process and gives each
 * test an empty scratch folder, then removes both, so a test that clears or replaces the settings
 * does not affect the next. Where the openssl program exists, cipher texts are compared with its
 * output, which pins the format and not just the round trip. Failures are judged by the default
 * returned and by the captured log.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/cipher/AESCryptographicSystem.h"
#include "logic/cipher/CipherSettings.h"
#include "logic/cipher/EncryptUtility.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/io/Base64.h"
#include "platform/io/testing/OpenSslCli.h"

namespace Brevant::Business::Safety {
namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;

// Test values only; the game's come from its settings file.
constexpr const char* kPass = "Xy7#kq!Lm2$Pw9&Rt4*Z";
constexpr const char* kSaltHex = "3a91c4e07b5d2f68";
// Repeats kPass and kSaltHex: the tests encipher with these settings but hand the two constants to
// openssl, so a change to one must be made in all three.
const std::string kSettingsJson = std::string(R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f68"})");

class CipherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at once out of each other's folder. Tests
        // within one process share the name, which is why the folder is emptied first.
        folder = fs::temp_directory_path() / ("cipher-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The result is dereferenced unchecked, so kSettingsJson has to stay a valid settings
        // text.
        CipherSettings::Install(*CipherSettings::Parse(kSettingsJson));
    }
    void TearDown() override {
        CipherSettings::Clear();
        fs::remove_all(folder);
    }
    // One capture spans the whole test, so tests that count lines call Clear right before the step
    // they measure.
    Engine::Testing::LogCapture log;
    fs::path folder;
};

// The Base64 form of what `openssl enc -aes-256-cbc -pbkdf2 -iter 1000 -md sha1 -S <salt>` gives.
std::string OpenSslCipherText(const std::string& pass, const std::string& saltHex, const std::string& plain) {
    Engine::Testing::OpenSslCli cli;
    // openssl takes the first line of a "file:" source as the pass phrase, so the line feed ends
    // the phrase and is not part of it.
    const auto passFile = cli.WriteFile("pass.txt", Engine::AsBytes(pass + "\n"));
    const auto in = cli.WriteFile("plain.txt", Engine::AsBytes(plain));
    if (!cli.Run({"enc", "-aes-256-cbc", "-pbkdf2", "-md", "sha1", "-iter", "1000", "-S", saltHex, "-pass",
                  "file:" + passFile, "-in", in, "-out", in + ".enc"})) {
        // A real cipher text has at least 24 characters, so the empty string makes a failed
        // openssl run show up in the comparison.
        return {};
    }
    Engine::Bytes out = cli.ReadFile(in + ".enc");
    // Some openssl releases put a 16-byte header ("Salted__" and the 8 salt bytes) before the
    // cipher text even when -S gives the salt, others do not. Only the bytes after it can match
    // ours. The size is tested first because first(8) needs that many bytes.
    if (out.size() >= 16 && Engine::AsText(Engine::ByteSpan(out).first(8)) == "Salted__") out.erase(out.begin(), out.begin() + 16);
    return Engine::Base64::Encode(out);
}

TEST_F(CipherTest, TextsEncipherAsTheOpenSslToolDoesAndComeBackWhole) {
    if (!Engine::Testing::OpenSslCli::Available()) GTEST_SKIP() << "no openssl program";
    // Covers the padding edges: nothing, one byte, multi-byte UTF-8, and exactly 16 bytes, which
    // gain a whole block of padding and encipher to 32.
    const std::vector<std::string> texts = {"", "a", "存档：你好，世界", std::string(16, 'x'),
                                            R"({"saveData":1,"keys":{"Version":{"type":"string","value":"1.0"}}})"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string ours = EncryptUtility::EncryptData(text);
        EXPECT_EQ(ours, OpenSslCipherText(kPass, kSaltHex, text));
        EXPECT_EQ(EncryptUtility::ReadEncryptedData(ours, "default"), text);
    }
    // The empty text is one block: 16 bytes, 24 Base64 characters.
    EXPECT_EQ(EncryptUtility::EncryptData("").size(), 24u);
    EXPECT_EQ(AESCryptographicSystem::Encrypt(Engine::ByteSpan())->size(), 16u);
    // Another pass phrase given by the caller gives the tool's cipher of that phrase.
    const CipherKey other{std::string("Other#Pass!Phrase-20"), std::nullopt};
    // The key leaves its salt unset and the tool is given kSaltHex, so agreement shows that the
    // missing half comes from the installed settings.
    EXPECT_EQ(EncryptUtility::EncryptData("你好", other), OpenSslCipherText("Other#Pass!Phrase-20", kSaltHex, "你好"));
}

TEST_F(CipherTest, DecipheringBadInputGivesTheDefaultAndAWarning) {
    // 46 bytes of UTF-8, so 48 enciphered and 64 Base64 characters. The cuts below follow from
    // that: 63 characters are no multiple of four, 60 decode to 45 bytes and 40 to 30 bytes,
    // neither of them whole cipher blocks.
    const std::string good = EncryptUtility::EncryptData("一段存档文本, long enough for two blocks");
    const CipherKey otherPass{std::string("Other#Pass!Phrase-20"), std::nullopt};
    const CipherKey otherSalt{std::nullopt, Engine::Testing::FromHex("0011223344556677")};
    // Plain bytes that are not UTF-8 (a wrong key passing the padding check reads like this).
    const Engine::Bytes notUtf8 = {0xC3, 0x28, 0xFF, 0xFE};
    // Enciphered through the byte overload, so the fault appears only when the result is read as
    // text: 0xC3 opens a two-byte sequence that 0x28 cannot continue.
    const std::string notUtf8Cipher = Engine::Base64::Encode(*AESCryptographicSystem::Encrypt(Engine::ByteSpan(notUtf8)));
    struct Case {
        const char* what;
        std::string input;
        CipherKey key;
    };
    const std::vector<Case> cases = {
        {"not Base64", "这不是密文", {}},
        {"Base64 with a line break", good.substr(0, 20) + "\n" + good.substr(20), {}},
        {"Base64 without padding", good.substr(0, good.size() - 1), {}},
        {"truncated by a block", good.substr(0, good.size() - 24), {}},
        {"truncated inside a block", good.substr(0, good.size() - 4), {}},
        {"plain JSON", R"({"a":1})", {}},
        {"another pass phrase", good, otherPass},
        {"another salt", good, otherSalt},
        {"not UTF-8 once deciphered", notUtf8Cipher, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_EQ(EncryptUtility::ReadEncryptedData(c.input, "default", c.key), "default");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_FALSE(log.Contains(LogLevel::Warning, kPass));
    }
}

TEST_F(CipherTest, WithoutSettingsReadsGiveTheDefaultAndEncipheringIsRefused) {
    // Made while the settings are still installed, so the read below fails for want of a key and
    // not because of the text.
    const std::string good = EncryptUtility::EncryptData("text");
    CipherSettings::Clear();
    EXPECT_EQ(EncryptUtility::EncryptData("text"), "");
    EXPECT_EQ(EncryptUtility::ReadEncryptedData(good, "default"), "default");
    EXPECT_FALSE(EncryptUtility::EncryptAndWrite(folder / "x", std::string_view("text")).Ok());
    EXPECT_FALSE(fs::exists(folder / "x"));
    // A caller's own full key still works.
    const CipherKey own{std::string(kPass), Engine::Testing::FromHex(kSaltHex)};
    EXPECT_EQ(EncryptUtility::ReadEncryptedData(good, "default", own), "text");
}

TEST_F(CipherTest, SettingsAreCheckedAndTheirErrorsNeverQuoteThem) {
    struct Case {
        std::string json;
        bool ok;
    };
    const std::vector<Case> cases = {
        {kSettingsJson, true},
        {R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3A91C4E07B5D2F68"})", true},
        {R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*","salt":"3a91c4e07b5d2f68"})", false},    // 19 characters
        {R"({"passPhrase":"Xy7#kq!Lm2 Pw9&Rt4*Z","salt":"3a91c4e07b5d2f68"})", false},   // a blank
        {R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4密","salt":"3a91c4e07b5d2f68"})", false},   // not ASCII
        {R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f6"})", false},    // 15 digits
        {R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f6g"})", false},   // not hex
        {R"({"salt":"3a91c4e07b5d2f68"})", false},
        {R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z"})", false},
        {R"({"passPhrase":12,"salt":"3a91c4e07b5d2f68"})", false},
        {"passPhrase=Xy7#kq!Lm2$Pw9&Rt4*Z", false},
        {R"({"passPhrase": Xy7#kq!Lm2$Pw9&Rt4*Z, "salt": "3a91c4e07b5d2f68"})", false},  // quotes missing
        // A second passPhrase must not quietly win over the first.
        {R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f68","passPhrase":"Ab7#kq!Lm2$Pw9&Rt4*Z"})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto settings = CipherSettings::Parse(c.json);
        EXPECT_EQ(settings.Ok(), c.ok);
        if (settings) continue;
        // Searches for the first four characters of each value, not the whole, so a message
        // quoting only a piece of one fails too.
        EXPECT_EQ(std::string(settings.ErrorText()).find("Xy7#"), std::string::npos);
        EXPECT_EQ(std::string(settings.ErrorText()).find("3a91"), std::string::npos);
    }
}

TEST_F(CipherTest, TheCommandLineOrTheEnvironmentNamesTheSettingsFile) {
    const fs::path file = folder / "cipher.json";
    // The unnamed stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(file) << kSettingsJson;
    const std::string good = EncryptUtility::EncryptData("text");

    CipherSettings::Clear();
    // The option stands in the middle to show that just its two elements are removed and the rest
    // keep their order.
    std::vector<std::string> args = {"--persistent-dir", "/x", "--cipher-settings", file.string(), "--help"};
    EXPECT_TRUE(CipherSettings::ApplyCommandLine(args));
    EXPECT_EQ(args, (std::vector<std::string>{"--persistent-dir", "/x", "--help"}));
    // Clear dropped the fixture's settings, so the text can be read only if those from the file
    // were installed.
    EXPECT_EQ(EncryptUtility::ReadEncryptedData(good), "text");

    CipherSettings::Clear();
    ::setenv(CipherSettings::kEnvironment, file.string().c_str(), 1);
    args = {};
    EXPECT_TRUE(CipherSettings::ApplyCommandLine(args));
    EXPECT_EQ(EncryptUtility::ReadEncryptedData(good), "text");

    // A malformed file: one error naming the setting, nothing installed.
    std::ofstream(file) << R"({"passPhrase":"short","salt":"3a91c4e07b5d2f68"})";
    log.Clear();
    args = {"--cipher-settings=" + file.string()};
    EXPECT_FALSE(CipherSettings::ApplyCommandLine(args));
    EXPECT_TRUE(args.empty());
    // The settings from the environment step were still installed when this call began, so a
    // failed load also drops earlier ones.
    EXPECT_FALSE(CipherSettings::IsInstalled());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "passPhrase"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "short"));
    ::unsetenv(CipherSettings::kEnvironment);
}

TEST_F(CipherTest, EncipheredFilesAreWrittenWholeAndReadBack) {
    const fs::path nested = folder / "a" / "b" / "Settings.txt";
    ASSERT_TRUE(EncryptUtility::EncryptAndWrite(nested, std::string_view("配置 text")).Ok());
    EXPECT_EQ(EncryptUtility::ReadEncryptedFile(nested), "配置 text");
    // Enciphering adds nothing random: the same text and key give the same cipher text, so a fresh
    // one can be compared with the file.
    EXPECT_EQ(EncryptUtility::ReadNow(nested), EncryptUtility::EncryptData("配置 text"));

    const fs::path raw = folder / "c" / "bytes.bin";
    const Engine::Bytes bytes = {0, 1, 2, 0xFF};
    ASSERT_TRUE(EncryptUtility::EncryptAndWrite(raw, Engine::ByteSpan(bytes)).Ok());
    // The byte overload stores raw cipher bytes: 4 bytes are padded to one block of 16, where
    // Base64 would take 24.
    EXPECT_EQ(EncryptUtility::ReadBytesNow(raw)->size(), 16u);
    EXPECT_EQ(EncryptUtility::ReadEncryptedBytesNow(raw), bytes);

    // A plain file reads as the default with one warning; the caller then reads it as plain text.
    const fs::path plain = folder / "plain.json";
    ASSERT_TRUE(EncryptUtility::Write(plain, std::string_view(R"({"a":1})")).Ok());
    log.Clear();
    EXPECT_EQ(EncryptUtility::ReadEncryptedFile(plain), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(EncryptUtility::ReadNow(plain), R"({"a":1})");

    // Missing files: defaults, nothing logged; Delete says whether it removed one.
    log.Clear();
    EXPECT_EQ(EncryptUtility::ReadEncryptedFile(folder / "none", "d"), "d");
    EXPECT_EQ(EncryptUtility::ReadNow(folder / "none", "d"), "d");
    EXPECT_FALSE(EncryptUtility::ReadBytesNow(folder / "none"));
    EXPECT_FALSE(EncryptUtility::ReadEncryptedBytesNow(folder / "none"));
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_FALSE(EncryptUtility::Delete(folder / "none"));
    EXPECT_TRUE(EncryptUtility::CheckFileExist(plain));
    EXPECT_TRUE(EncryptUtility::Delete(plain));
    EXPECT_FALSE(EncryptUtility::CheckFileExist(plain));
    // The plain writer needs its folder.
    EXPECT_FALSE(EncryptUtility::Write(folder / "missing" / "x.txt", std::string_view("x")).Ok());
}

}  // namespace
}  // namespace Brevant::Business::Safety
