// The configuration file tools over real folders: the encryptor's file walk, target layout,
// collisions, a missing folder and the round trip (through its own decipher and through the
// configuration download the game reads back with); the attribute generator's names and files.

#include "debug/ConfigFileTools.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "config/testing/RemoteConfigFakes.h"
#include "logic/cipher/CipherSettings.h"
#include "logic/cipher/EncryptUtility.h"
#include "online/testing/OnlineFixture.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/io/AtomicFile.h"

namespace Brevant::EditorOnly {
namespace {

namespace fs = std::filesystem;
using Business::Safety::CipherSettings;
using Business::Safety::EncryptUtility;
using Engine::LogLevel;

// Test values only; the game's come from its settings file.
const std::string kCipherJson = R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f68"})";

// The assertion leaves only this helper, not the calling test, which runs on but is marked as
// failed. The parent folders are made first, so tests can name deep paths directly.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(Engine::WriteFileAtomically(file, text));
}

// A failed read gives a marker text instead of an access to a missing value, so a comparison with
// the expected text fails readably.
std::string Read(const fs::path& file) {
    auto text = Engine::ReadWholeFile(file);
    return text ? text.Value() : std::string("<missing>");
}

// Adds one for each line of the level that contains the part; a line that contains it twice still
// counts once.
std::size_t CountLines(const Engine::Testing::LogCapture& log, LogLevel level, std::string_view part) {
    std::size_t n = 0;
    for (const auto& line : log.Lines()) n += line.level == level && line.message.find(part) != std::string::npos;
    return n;
}

// The cipher settings are installed for the whole process, so they are set before each test and
// cleared after it, and no test depends on what another left behind. The temporary folder belongs
// to the fixture object, which googletest creates anew for every test.
class ConfigFileToolsTest : public ::testing::Test {
protected:
    void SetUp() override { CipherSettings::Install(*CipherSettings::Parse(kCipherJson)); }
    void TearDown() override { CipherSettings::Clear(); }

    fs::path Root() const { return folder.Path(); }
    Engine::Testing::TempFolder folder;
};

// Own files first (in listing order), then each sub-folder the same way; the extension compares
// exactly, letter case included; a missing folder gives no list.
TEST_F(ConfigFileToolsTest, FilesAreCollectedOwnFilesFirstThenSubFoldersInListingOrder) {
    const fs::path src = Root() / "src";
    Write(src / "a.json", "1");
    Write(src / "b.JSON", "2");
    Write(src / "c.txt", "3");
    Write(src / "one" / "x.json", "4");
    Write(src / "one" / "deep" / "z.json", "5");
    Write(src / "two" / "y.json", "6");
    Write(src / "z.json", "7");

    // The order in which a directory is listed is unspecified, so the expected list can't be
    // written down as constants. It is built from the same kind of iterator that GetFiles uses.
    std::vector<fs::path> expected;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(src)) {
        if (entry.is_directory()) folders.push_back(entry.path());
        else if (entry.path().extension() == ".json") expected.push_back(entry.path());
    }
    // Only a.json and z.json lie in src itself with the exact extension.
    ASSERT_EQ(expected.size(), 2u) << "b.JSON and c.txt are not taken";
    // Repeats the walk by hand for this tree: the files of each sub-folder, and after those of
    // "one" the single file of its nested folder "deep".
    for (const fs::path& sub : folders) {
        for (const auto& entry : fs::directory_iterator(sub)) {
            if (!entry.is_directory()) expected.push_back(entry.path());
        }
        if (sub.filename() == "one") expected.push_back(sub / "deep" / "z.json");
    }
    const auto files = GetFiles(src, ".json");
    ASSERT_TRUE(files.has_value());
    // Compares the order as well as the contents.
    EXPECT_EQ(*files, expected);
    // Asking for the upper-case extension finds b.JSON alone.
    EXPECT_EQ(GetFiles(src, ".JSON")->size(), 1u);
    EXPECT_FALSE(GetFiles(Root() / "none", ".json").has_value());
}

// Each file lands under the name of its own folder only; a file right in the source root under a
// folder named like the root; the texts come back through the decipher.
TEST_F(ConfigFileToolsTest, EncryptKeepsOnlyTheOwnFolderNameAndDecryptGivesTheTextsBack) {
    // Covers the three depths: right in the source root, one folder down and two folders down. The
    // text file must be skipped because of its extension.
    Write(Root() / "content" / "remote" / "RemoteConfig.json", R"({"Settings":{"NoticeEnabled":false}})");
    Write(Root() / "content" / "remote" / "events" / "deep" / "139001001.json", R"({"页":"七夕"})");
    Write(Root() / "content" / "remote" / "events" / "Qixi.json", R"({"七夕":1})");
    Write(Root() / "content" / "remote" / "notes.txt", "not a config");

    Engine::Testing::LogCapture log;
    const auto written = RemoteConfigEncryption::Encrypt(Root(), "content/remote", "out", ".json");
    ASSERT_TRUE(written.has_value());
    const fs::path out = Root() / "out";
    // "deep" ends up beside "events" and not inside it, since only the last folder name is kept.
    const std::vector<std::pair<fs::path, std::string>> expected = {
        {out / "remote" / "RemoteConfig.json", R"({"Settings":{"NoticeEnabled":false}})"},
        {out / "events" / "Qixi.json", R"({"七夕":1})"},
        {out / "deep" / "139001001.json", R"({"页":"七夕"})"},
    };
    ASSERT_EQ(written->size(), expected.size());
    for (const auto& [file, text] : expected) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::exists(file));
        // The plain read must differ from the source text while the decipher gives it back, which
        // rules out a mere copy.
        EXPECT_NE(Read(file), text) << "enciphered";
        EXPECT_EQ(EncryptUtility::ReadEncryptedFile(file), text);
    }
    EXPECT_FALSE(fs::exists(out / "remote" / "notes.txt"));
    EXPECT_EQ(CountLines(log, LogLevel::Info, "====> Encrypt "), 3u);
    // The tool joins folder name and file name with "/" as text, so the expected message is put
    // together the same way.
    EXPECT_EQ(CountLines(log, LogLevel::Info, "to: " + (out / "remote").string() + "/RemoteConfig.json"), 1u);
    // "NoticeEnabled" stands in the text of RemoteConfig.json, so finding it in a message would
    // mean that content had reached the log.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find("NoticeEnabled"), std::string::npos) << "no text is logged while enciphering";
    }

    // Drops the lines of the encryption, so the counts below cover the decryption alone.
    log.Clear();
    const auto texts = RemoteConfigEncryption::Decrypt(Root(), "out", ".json");
    ASSERT_TRUE(texts.has_value());
    ASSERT_EQ(texts->size(), expected.size());
    for (const auto& [file, text] : *texts) {
        // Decrypt returns its pairs in listing order, which is not fixed, so each one is looked up
        // by its path.
        const auto match = std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == file; });
        ASSERT_NE(match, expected.end()) << file;
        EXPECT_EQ(text, match->second);
        // None of the three texts is contained in another, so each must match exactly one line.
        EXPECT_EQ(CountLines(log, LogLevel::Info, match->second), 1u) << "the deciphered text is logged";
    }
    EXPECT_EQ(CountLines(log, LogLevel::Info, "====> Decrypt "), 3u);
}

// Two sources in folders of one name share a target: the later in listing order wins, with one
// warning naming both.
TEST_F(ConfigFileToolsTest, TwoSourcesWithOneTargetOverwriteWithAWarningNamingBoth) {
    Write(Root() / "src" / "a" / "same" / "Chunjie.json", R"({"from":"a"})");
    Write(Root() / "src" / "b" / "same" / "Chunjie.json", R"({"from":"b"})");
    // Whether a or b comes last depends on the listing, so the test asks GetFiles and takes the
    // last entry as the expected winner.
    const auto files = GetFiles(Root() / "src", ".json");
    ASSERT_EQ(files->size(), 2u);

    Engine::Testing::LogCapture log;
    const auto written = RemoteConfigEncryption::Encrypt(Root(), "src", "dst", ".json");
    ASSERT_TRUE(written.has_value());
    // Two writes to one target give one entry in the result.
    ASSERT_EQ(written->size(), 1u);
    EXPECT_EQ(EncryptUtility::ReadEncryptedFile(Root() / "dst" / "same" / "Chunjie.json"), Read(files->back()));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    for (const auto& line : log.Lines()) {
        // The info lines name the source folders too, so they have to be left out for the check to
        // prove anything about the warning.
        if (line.level != LogLevel::Warning) continue;
        EXPECT_NE(line.message.find((Root() / "src" / "a" / "same").string()), std::string::npos) << line.message;
        EXPECT_NE(line.message.find((Root() / "src" / "b" / "same").string()), std::string::npos) << line.message;
    }
}

// A missing folder: one error naming it, nothing written.
TEST_F(ConfigFileToolsTest, AMissingFolderWritesNothing) {
    Engine::Testing::LogCapture log;
    EXPECT_FALSE(RemoteConfigEncryption::Encrypt(Root(), "missing", "dst", ".json").has_value());
    // The run stops before any target is made, so the output folder doesn't appear either.
    EXPECT_FALSE(fs::exists(Root() / "dst"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (Root() / "missing").string()));
    log.Clear();
    // The folder "dst" is still absent after the failed encryption, which makes it the missing
    // folder for this half.
    EXPECT_FALSE(RemoteConfigEncryption::Decrypt(Root(), "dst", ".json").has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (Root() / "dst").string()));
}

// A file the encryptor wrote is what the configuration download reads back.
class EncryptedConfigDownloadTest : public Support::Testing::OnlineFixture {
protected:
    void SetUp() override { CipherSettings::Install(*CipherSettings::Parse(kCipherJson)); }
    void TearDown() override { CipherSettings::Clear(); }
};

TEST_F(EncryptedConfigDownloadTest, TheGamesDownloadReadsAnEncipheredFileBack) {
    const fs::path configuration = folder.Path() / "configuration";
    const fs::path source = folder.Path() / "source" / "remote" / "Qixi.json";
    const std::string text = R"({"StartDate":"2024-08-01","EndDate":"2024-08-31"})";
    Write(source, text);
    // The download below asks for "remote/Qixi.json", while the file lies under Configs in the
    // configuration folder. "remote" is the name of the source root, which Encrypt gives to files
    // lying right in it.
    ASSERT_TRUE(RemoteConfigEncryption::Encrypt(folder.Path(), "source/remote", "configuration/Configs", ".json"));
    ASSERT_TRUE(fs::exists(configuration / "Configs" / "remote" / "Qixi.json"));

    // The fixture's server is replaced by one started with the configuration folder just filled.
    // The client is made only after the new server is in place.
    server->Stop();
    server.reset();
    Publisher::PublisherServerOptions options;
    options.Folder = folder.Path() / "service";
    options.ConfigurationFolder = configuration;
    auto started = Publisher::PublisherServer::Start(options);
    ASSERT_TRUE(started) << started.ErrorText();
    server = std::move(started).Value();
    MakeClient();
    Config::Testing::FakeChannelInfo channel;
    Config::Testing::FakeConfigGetter getter;
    Config::Testing::FakeGameVersion version;
    Config::RemoteConfig remote{channel, getter, version};
    api->ConnectChannel(channel, remote, folder.Path() / "data");

    auto download = api->DownloadConfig("remote/Qixi.json");
    Settle(download);
    std::string read;
    // Settle comes first, and the text is compared right after this call. Were the callback not
    // run, read would stay empty and the comparison would fail.
    download.Then([&](const std::string& value) { read = value; });
    EXPECT_EQ(read, text);
}

// ---- the attribute generator ----

class GenerateXyzConfigAttributeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key stands twice in this template, so replacing only the first one would be noticed.
        Write(folder.Path() / "attr.txt", "struct $[ConfigName]ConfigAttribute {}; // $[ConfigName]");
        Write(folder.Path() / "drawer.txt", "struct $[ConfigName]ConfigAttributeDrawer {};");
        generator.attributeTemplatePath = folder.Path() / "attr.txt";
        generator.attributeDrawerTemplatePath = folder.Path() / "drawer.txt";
        // Neither output folder exists at the start, so the generator has to create them along
        // with their parents.
        generator.attributeDir = folder.Path() / "out" / "CustomAttributes";
        generator.attributeDrawerDir = folder.Path() / "out" / "Editor" / "CustomAttributes";
    }
    Engine::Testing::TempFolder folder;
    Editor::GenerateXyzConfigAttribute generator;
};

TEST_F(GenerateXyzConfigAttributeTest, TheNameDropsEveryConfigAndBothFilesAreWrittenWithAByteOrderMark) {
    struct Case {
        const char* configName;
        const char* name;
    };
    // "ConfigSet" has the word in front, and "ConfigConfigX" has it twice in a row, where the
    // second one moves to the start once the first is erased.
    for (const Case& c : {Case{"GuestConfig", "Guest"}, Case{"Guest", "Guest"}, Case{"ConfigSet", "Set"},
                          Case{"ConfigConfigX", "X"}}) {
        SCOPED_TRACE(c.configName);
        EXPECT_EQ(Editor::GenerateXyzConfigAttribute::NameOf(c.configName), c.name);
    }

    Engine::Testing::LogCapture log;
    generator.ConfigName = "GuestConfig";
    ASSERT_TRUE(generator.Generate());
    const fs::path attribute = generator.attributeDir / "GuestConfigAttribute.h";
    const fs::path drawer = generator.attributeDrawerDir / "GuestConfigAttributeDrawer.h";
    // A hex escape runs on for as long as hex digits follow. The "s" of "struct" is none, so \xBF
    // ends where it should; a text starting with a letter from a to f would need a split literal.
    EXPECT_EQ(Read(attribute), "\xEF\xBB\xBFstruct GuestConfigAttribute {}; // Guest");
    EXPECT_EQ(Read(drawer), "\xEF\xBB\xBFstruct GuestConfigAttributeDrawer {};");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Attribute生成路径:" + attribute.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AttributeDrawer生成路径:" + drawer.string()));

    // Generating again replaces both files.
    Write(folder.Path() / "attr.txt", "// v2 $[ConfigName]");
    // Only the attribute's template has changed, so the drawer is expected to come out the same as
    // before.
    ASSERT_TRUE(generator.Generate());
    EXPECT_EQ(Read(attribute), "\xEF\xBB\xBF// v2 Guest");
    EXPECT_EQ(Read(drawer), "\xEF\xBB\xBFstruct GuestConfigAttributeDrawer {};");
}

// A name that is no class name, or a template that cannot be read: one error, the last output stays.
TEST_F(GenerateXyzConfigAttributeTest, BadNamesAndMissingTemplatesWriteNothing) {
    // A successful run first, so that there is an output for the failing calls below to leave
    // untouched.
    generator.ConfigName = "Guest";
    ASSERT_TRUE(generator.Generate());
    const fs::path attribute = generator.attributeDir / "GuestConfigAttribute.h";
    const std::string before = Read(attribute);

    // The empty name and "Config" both reduce to nothing, "../Guest" contains dots and a slash,
    // and "Guest Config" becomes "Guest" with a space behind it.
    for (const char* name : {"", "Config", "../Guest", "Guest Config"}) {
        SCOPED_TRACE(name);
        // A new capture in each round, so the count of one error applies to this name alone.
        Engine::Testing::LogCapture log;
        generator.ConfigName = name;
        EXPECT_FALSE(generator.GenerateAttribute().has_value());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    // This is where "../Guest" would have led, one level above CustomAttributes.
    EXPECT_FALSE(fs::exists(folder.Path() / "out" / "GuestConfigAttribute.h"));

    Engine::Testing::LogCapture log;
    generator.ConfigName = "Guest";
    generator.attributeTemplatePath = folder.Path() / "missing.txt";
    EXPECT_FALSE(generator.GenerateAttribute().has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.txt"));
    // The template is read before the old output is removed, so a missing template leaves the file
    // as it was.
    EXPECT_EQ(Read(attribute), before);
}

}  // namespace
}  // namespace Brevant::EditorOnly
