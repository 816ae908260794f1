// A player's save that cannot be read, in whole or in part, played through the game's own
// start-up over the real archive: nothing of it is lost without a copy kept beside it and a
// line saying where, and a save set aside starts the player anew exactly as a first start.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/inventory/Inventory.h"
#include "logic/archive/ArchiveNames.h"
#include "logic/archive/EasySaveArchive.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/SaveData.h"
#include "startup/testing/GameSession.h"

namespace Brevant::Installers {
namespace {

namespace fs = std::filesystem;
using BusinessLogic::Archive::ArchiveNames;
using BusinessLogic::Archive::EasySaveArchive;

constexpr const char* kUser = "localplayer";
constexpr std::int32_t kPlayer = 102003001, kCoins = 108001002, kBatteries = 108002001, kSettingsApp = 101001009,
                       kDetective = 102004001;

class SaveRecoveryTest : public Testing::GameSessionTest {
protected:
    std::set<std::int32_t> Owned(Testing::GameSession& game) {
        std::set<std::int32_t> ids;
        for (const auto& [id, item] : game.Inventory().Items()) ids.insert(id);
        return ids;
    }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(std::string(kUser) + ".") && name.ends_with(ArchiveNames::CorruptSuffix))
                kept.push_back(entry.path());
        }
        return kept;
    }
    std::string Read(const fs::path& file) const {
        auto text = Engine::ReadWholeFile(file);
        return text ? text.Value() : std::string();
    }
};

TEST_F(SaveRecoveryTest, ADamagedSaveIsSetAsideAndTheNextStartIsANewPlayersFirstOne) {
    std::set<std::int32_t> firstStart;
    {
        Testing::GameSession& game = Open();
        ASSERT_TRUE(game.Opened());
        ASSERT_EQ(game.UserId(), kUser);
        firstStart = Owned(game);
    }
    Close();
    // The save is damaged on disk; the index still lists it.
    const std::string damaged = Read(Folder() / kUser).substr(0, 200);
    ASSERT_TRUE(Engine::WriteFileAtomically(Folder() / kUser, damaged));

    {
        Testing::GameSession& game = Open();
        ASSERT_TRUE(game.Opened());
        EXPECT_TRUE(game.Resolve<BusinessLogic::GameInit::GameFirstLoginState>().Get());
        // The first-login commands ran: the same start as the very first one.
        EXPECT_EQ(Owned(game), firstStart);
        EXPECT_EQ(game.Count(kCoins), 100);
        EXPECT_EQ(game.Count(kBatteries), 10);
        for (std::int32_t id : {kPlayer, kSettingsApp, kDetective}) EXPECT_TRUE(game.Inventory().HasItem(id)) << id;
    }
    Close();
    const std::vector<fs::path> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(kept[0]), damaged);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "localplayer cannot be read and is kept aside as " +
                                                           kept[0].filename().string()));
    // A whole save again, with its identity: the save import takes it.
    auto saved = Engine::SaveDataDocument::Open(Folder(), kUser);
    ASSERT_TRUE(saved) << saved.Message();
    EXPECT_EQ(saved->Load<std::string>(ArchiveNames::ArchiveIdKey).ValueOr(""),
              EasySaveArchive::ArchiveApplicationIdentifier());
    EXPECT_EQ(saved->Load<std::string>(ArchiveNames::VersionKey).ValueOr(""), ArchiveNames::Version);
    EasySaveArchive archive(Folder());
    EXPECT_TRUE(archive.IsValidArchive((Folder() / kUser).string()));
    EXPECT_TRUE(archive.Exists());
}

TEST_F(SaveRecoveryTest, AnItemThatCannotBeReadIsKeptInACopyBeforeTheSaveThatDropsIt) {
    {
        Testing::GameSession& game = Open();
        ASSERT_TRUE(game.Opened());
        ASSERT_TRUE(game.Inventory().HasItem(kDetective));
    }
    Close();
    // The detective's item lost its class tag.
    std::string text = Read(Folder() / kUser);
    const std::string tag = "\"$type\":\"ItemDetective\",";
    const auto at = text.find(tag);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, tag.size());
    ASSERT_TRUE(Engine::WriteFileAtomically(Folder() / kUser, text));

    Testing::GameSession& game = Open();
    ASSERT_TRUE(game.Opened());
    EXPECT_FALSE(game.Resolve<BusinessLogic::GameInit::GameFirstLoginState>().Get()) << "a returning player";
    // S1's chat, begun at the new game's start, goes on and saves while the game runs: the copy
    // is made once, before the first save that drops the item.
    Close();
    const std::vector<fs::path> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(kept[0]), text);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "the file as it was is kept as " + kept[0].string()));
}

}  // namespace
}  // namespace Brevant::Installers
