/*
 * Exercises the store against real files in temporary folders: a round trip, edited sealed values,
 * lost or damaged key files and a broken store file. Most tests write through one store in an
 * inner scope, change the files on disk, then open a second store on the same folder. The order
 * matters because a store reads its files only while it is constructed, so an edit made later
 * would go unnoticed by it.
 */
#include "platform/device/SecretStore.h"

#include <functional>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/app/Prefs.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/DeviceId.h"
#include "platform/device/PrefsKeyValueStore.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/io/Base64.h"
#include "platform/io/Json.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::LogCapture;
using Testing::TempFolder;

// The first test searches the files and the log for these exact texts, so they must not occur
// there for another reason.
constexpr const char* kToken = "tok-3f9a7c-SECRET";
constexpr const char* kIdCard = "110101200806150012";

// Keeps only the permission bits, so a regular file's 0100600 gives 0600. A failed stat gives 0,
// which makes a comparison with 0600 fail for a missing file too.
unsigned ModeOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

bool AnyFileContains(const fs::path& folder, const std::string& needle) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() &&
            TempFolder::ReadBytes(entry.path()).find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Edits the sealed form of `name` in the store file.
void EditSealed(const fs::path& storeFile, const std::string& name,
                const std::function<std::string(std::string)>& edit) {
    // Goes through the JSON, so the file stays well formed and only the one entry changes.
    Json root = Json::parse(TempFolder::ReadBytes(storeFile));
    root["values"][name] = edit(root["values"][name].get<std::string>());
    TempFolder::WriteBytes(storeFile, root.dump());
}

// Flipping one bit always changes the byte but keeps the length and valid Base64, so the edit gets
// past decoding. With fromEnd, offset 0 is the last byte.
std::string FlipByteAt(const std::string& sealed, std::size_t offsetFromStart, bool fromEnd = false) {
    Bytes bytes = Base64::Decode(sealed).Value();
    bytes[fromEnd ? bytes.size() - 1 - offsetFromStart : offsetFromStart] ^= 0x01;
    return Base64::Encode(bytes);
}

TEST(SecretStore, SealsValuesOnlyThisInstallCanReadAndNeverWritesThemInClear) {
    TempFolder folder;
    // Starts before the first write, so that messages from writing, reopening and removing are all
    // searched below.
    LogCapture log;
    {
        // As the session keeps it: plain values and the device id in the preferences, protected ones here.
        Prefs prefs(folder / Prefs::kFileName);
        PrefsKeyValueStore plain(prefs);
        plain.SetString("HalvoUserId", DeviceId::Get(plain));
        plain.SetString("RealName", "张三");
        ASSERT_TRUE(plain.Save());
        SecretStore store(folder.Path());
        EXPECT_EQ(store.GetState(), SecretStore::State::Ready);
        EXPECT_FALSE(fs::exists(store.KeyFile())) << "a key before any value";
        ASSERT_TRUE(store.Write("HalvoAccessToken", kToken));
        ASSERT_TRUE(store.Write("IdCardNo", kIdCard));
        ASSERT_TRUE(store.Write("Empty", ""));
        ASSERT_TRUE(store.Write("AccessToken2", "令牌"));
        EXPECT_EQ(ModeOf(store.KeyFile()), 0600u);
        EXPECT_EQ(ModeOf(store.StoreFile()), 0600u);
    }
    // The first store is gone by now, so these values can come only from the two files.
    SecretStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetState(), SecretStore::State::Ready);
    EXPECT_EQ(reopened.ReadOr("HalvoAccessToken"), kToken);
    EXPECT_EQ(reopened.ReadOr("IdCardNo"), kIdCard);
    EXPECT_EQ(reopened.ReadOr("AccessToken2"), "令牌");
    ASSERT_TRUE(reopened.Read("Empty"));
    // The odd default tells a stored empty value from an absent one, which ReadOr without a
    // fallback would both return as "".
    EXPECT_EQ(reopened.Read("Empty")->value_or("absent"), "");
    EXPECT_FALSE(reopened.Read("Missing")->has_value());
    ASSERT_TRUE(reopened.Remove("IdCardNo"));
    // A newly opened store shows that the removal reached the file and not just the map.
    EXPECT_FALSE(SecretStore(folder.Path()).Has("IdCardNo"));

    ASSERT_TRUE(fs::exists(folder / Prefs::kFileName));
    for (const char* secret : {kToken, kIdCard}) {
        EXPECT_FALSE(AnyFileContains(folder.Path(), secret)) << secret;
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
}

TEST(SecretStore, DetectsTamperingWithASealedValue) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> edit;
        const char* errorPart;
    };
    // Offsets follow the sealed layout: 0 is the version, 1 to 12 the nonce, and the ciphertext
    // starts at 13, so 14 is its second byte. The last byte belongs to the tag. 20 bytes is below
    // the minimum of 29, and flipping the version turns 1 into 0.
    const Case cases[] = {
        {"nonce byte", [](std::string s) { return FlipByteAt(s, 1); }, "integrity check"},
        {"cipher byte", [](std::string s) { return FlipByteAt(s, 14); }, "integrity check"},
        {"tag byte", [](std::string s) { return FlipByteAt(s, 0, true); }, "integrity check"},
        {"truncated", [](std::string) { return Base64::Encode(Bytes(20, 1)); }, "truncated"},
        {"not Base64", [](std::string) { return std::string("%%%"); }, "not Base64"},
        {"unknown version", [](std::string s) { return FlipByteAt(s, 0); }, "unknown format version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            SecretStore store(folder.Path());
            ASSERT_TRUE(store.Write("HalvoAccessToken", kToken));
            ASSERT_TRUE(store.Write("HalvoStarToken", "star"));
        }
        EditSealed(folder / SecretStore::kStoreFileName, "HalvoAccessToken", c.edit);
        SecretStore store(folder.Path());
        LogCapture log;
        Result<std::optional<std::string>> read = store.Read("HalvoAccessToken");
        ASSERT_FALSE(read);
        EXPECT_NE(read.ErrorText().find(c.errorPart), std::string::npos) << read.ErrorText();
        EXPECT_EQ(store.ReadOr("HalvoAccessToken", "fallback"), "fallback");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "HalvoAccessToken"));
        EXPECT_EQ(store.ReadOr("HalvoStarToken"), "star") << "one bad value spoils the others";
    }

    // A value moved under another name is refused too: the name is sealed with it.
    TempFolder folder;
    {
        SecretStore store(folder.Path());
        ASSERT_TRUE(store.Write("HalvoAccessToken", kToken));
        ASSERT_TRUE(store.Write("HalvoStarToken", "star"));
    }
    // Key, nonce, ciphertext and tag all stay valid here; only the name passed as associated data
    // differs from the one used for sealing.
    Json root = Json::parse(TempFolder::ReadBytes(folder / SecretStore::kStoreFileName));
    root["values"]["HalvoStarToken"] = root["values"]["HalvoAccessToken"];
    TempFolder::WriteBytes(folder / SecretStore::kStoreFileName, root.dump());
    EXPECT_FALSE(SecretStore(folder.Path()).Read("HalvoStarToken"));
}

TEST(SecretStore, MissingOrDamagedKeyFileLeavesValuesUnreadableAndLosesNothing) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    // Each case stops ParseKeyFile elsewhere or skips it: a deleted file is never parsed, an empty
    // one and garbage lack the header, 30 bytes keep the 20-byte header but lose the closing
    // newline, and the short key decodes to 16 bytes instead of 32.
    const Case cases[] = {
        {"deleted", [](const fs::path& key) { fs::remove(key); }},
        {"emptied", [](const fs::path& key) { TempFolder::WriteBytes(key, ""); }},
        {"garbage",
         [](const fs::path& key) {
             // The literal is split because E is a hex digit and would otherwise be read as part
             // of the \x7f escape.
             TempFolder::WriteBytes(key,
                                    "\x7f"
                                    "ELF garbage");
         }},
        {"cut short",
         [](const fs::path& key) { TempFolder::WriteBytes(key, TempFolder::ReadBytes(key).substr(0, 30)); }},
        {"short key",
         [](const fs::path& key) {
             TempFolder::WriteBytes(key, "engine-secret-key 1\n" + Base64::Encode(Bytes(16, 7)) + "\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            SecretStore store(folder.Path());
            ASSERT_TRUE(store.Write("HalvoAccessToken", kToken));
        }
        c.damage(folder / SecretStore::kKeyFileName);
        const std::string sealedBefore = TempFolder::ReadBytes(folder / SecretStore::kStoreFileName);

        // Must come before the store is opened, since the key problem is logged during
        // construction.
        LogCapture log;
        SecretStore store(folder.Path());
        EXPECT_TRUE(store.Has("HalvoAccessToken"));
        Result<std::optional<std::string>> read = store.Read("HalvoAccessToken");
        ASSERT_FALSE(read);
        EXPECT_EQ(store.ReadOr("HalvoAccessToken", "none"), "none");
        // Names are readable without the key, so an absent one is still reported as nothing and
        // not as an Error.
        EXPECT_FALSE(store.Read("NeverStored")->has_value());
        EXPECT_EQ(store.GetState(), SecretStore::State::KeyUnavailable);
        EXPECT_NE(read.ErrorText().find(SecretStore::kKeyFileName), std::string::npos) << read.ErrorText();
        EXPECT_TRUE(log.Contains(LogLevel::Error, SecretStore::kKeyFileName));

        // The next write sets the unreadable store aside (kept, not deleted) and starts again.
        ASSERT_TRUE(store.Write("HalvoRefreshToken", "fresh"));
        EXPECT_EQ(store.GetState(), SecretStore::State::Ready);
        EXPECT_FALSE(store.Has("HalvoAccessToken"));
        bool setAside = false;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            // The rest of the name holds the time, so only the prefix can be matched; comparing
            // the bytes then proves that the old store was kept unchanged.
            if (entry.path().filename().string().rfind("secrets.json.unreadable-", 0) == 0) {
                setAside |= TempFolder::ReadBytes(entry.path()) == sealedBefore;
            }
        }
        EXPECT_TRUE(setAside);
        SecretStore again(folder.Path());
        EXPECT_EQ(again.ReadOr("HalvoRefreshToken"), "fresh");
    }

    // A well-formed key of another install opens, but every value fails its check.
    TempFolder folder;
    {
        SecretStore store(folder.Path());
        ASSERT_TRUE(store.Write("HalvoAccessToken", kToken));
    }
    // This key has the right form and length, so the store opens as Ready and the mismatch shows
    // only when the tag is checked.
    TempFolder::WriteBytes(folder / SecretStore::kKeyFileName,
                           "engine-secret-key 1\n" + Base64::Encode(Bytes(32, 7)) + "\n");
    Result<std::optional<std::string>> read = SecretStore(folder.Path()).Read("HalvoAccessToken");
    ASSERT_FALSE(read);
    EXPECT_NE(read.ErrorText().find("integrity check"), std::string::npos);
}

TEST(SecretStore, DamagedStoreFileIsReportedAndSetAsideOnTheNextWrite) {
    TempFolder folder;
    {
        SecretStore store(folder.Path());
        ASSERT_TRUE(store.Write("HalvoAccessToken", kToken));
    }
    // The JSON ends in the middle of an entry, so parsing fails and no names can be recovered.
    TempFolder::WriteBytes(folder / SecretStore::kStoreFileName, "{\"version\":1,\"values\":{\"a\":");
    LogCapture log;
    SecretStore store(folder.Path());
    EXPECT_EQ(store.GetState(), SecretStore::State::StoreDamaged);
    EXPECT_FALSE(store.Read("HalvoAccessToken"));
    // Unlike the missing-key case, even a name that was never stored gives an Error, because its
    // absence cannot be known.
    EXPECT_FALSE(store.Read("Anything"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
    ASSERT_TRUE(store.Write("HalvoAccessToken", "new"));
    // Reading through another store shows that the new key and store files belong together.
    EXPECT_EQ(SecretStore(folder.Path()).ReadOr("HalvoAccessToken"), "new");
}

}  // namespace
}  // namespace Engine
