// Authored files of each kind the loader reads, kept as they were written: records with an
// embedded class, settings, and (under platform/) a tree, a graph and a template. Every
// build must read them to the same values.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/content/ContentChecker.h"
#include "definitions/content/ContentLoader.h"

namespace Brevant::Content {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(GAME_SOURCE_DIR) / "content";
const fs::path kKept = kContent / "testdata" / "authored";

// Gives one line per problem, warnings included, as the text shown when an assertion on a report
// fails.
std::string Describe(const ContentReport& report) {
    std::string text;
    for (const auto& p : report.problems) text += p.ToString() + "\n";
    return text;
}

// The game's content goes into the container first, because the kept records refer to records of
// the game. A second loader then commits into the same container but into its own settings store,
// so the settings found at the end can only come from the kept file.
TEST(KeptAuthoredTest, RecordsAndSettingsLoadOverTheGameContent) {
    TK::GameBase::ConfigContainer container;
    SettingsStore gameSettings;
    const ContentReport game = ContentLoader::LoadDirectory(kContent, container, gameSettings);
    // Stops here if the game's own content is broken, so that a later failure points at the kept
    // files.
    ASSERT_FALSE(game.HasErrors()) << Describe(game);

    ContentLoader loader;
    loader.AddRecordsFile(kKept / "records" / "GiftCommodityConfig.json", "kept/GiftCommodityConfig.json");
    loader.AddSettingsFile(kKept / "settings" / "DressUpUnlockMapConfig.json", "kept/DressUpUnlockMapConfig.json");
    SettingsStore settings;
    const ContentReport report = loader.Commit(container, settings);
    ASSERT_FALSE(report.HasErrors()) << Describe(report);
    // The counts belong to the second commit alone; the game's records were counted in `game`.
    EXPECT_EQ(report.recordsLoaded, 1);
    EXPECT_EQ(report.settingsLoaded, 1);

    const auto* gift = container.GetConfig<Config::GiftCommodityConfig>(116004999);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->Name, "留存礼包");
    EXPECT_EQ(gift->Payment.PaymentType, Defined::PaymentType::GCoin);
    // An ASSERT and not an EXPECT, since the next line dereferences the pointer; the size checks
    // further down guard their index 0 in the same way.
    ASSERT_NE(gift->Payment.GCoinInfo, nullptr);
    EXPECT_EQ(gift->Payment.GCoinInfo->Num, 60);
    EXPECT_EQ(gift->Schedule.Id, 109001004);
    EXPECT_NE(gift->Schedule.Get(), nullptr) << "the reference is bound to the game's record";
    ASSERT_EQ(gift->ExtraGains.size(), 1u);
    ASSERT_EQ(gift->CommandOnPurchase.Commands.size(), 1u);
    // The list holds pointers to a base class, so the cast shows which class was really created;
    // it gives null for any other one.
    const auto* acquire =
        dynamic_cast<const Defined::Condition::TkCommandAcquireItem*>(gift->CommandOnPurchase.Commands[0].get());
    ASSERT_NE(acquire, nullptr) << "the embedded class named by its tag";
    EXPECT_EQ(acquire->Target.Id, 108002001);
    EXPECT_EQ(acquire->Num, 2);

    const auto* map = settings.Get<Config::DressUpUnlockMapConfig>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->map.size(), 1u);
    EXPECT_EQ(map->map[0].ItemConfig.Id, 129005001);
    EXPECT_EQ(map->map[0].CommodityConfig.Id, 116001001);
}

// Needs no container: the tree is checked from the kept folder alone. The result is looked up by
// tree name, and the count of 1 proves that the file was found, which a report without errors
// would not.
TEST(KeptAuthoredTest, TheTreePassesTheRuntimeLoader) {
    ContentReport report;
    const auto trees = ContentChecker::CheckDialogueTrees(kKept, report);
    EXPECT_FALSE(report.HasErrors()) << Describe(report);
    EXPECT_EQ(trees.count("sample_chat"), 1u);
}

}  // namespace
}  // namespace Brevant::Content
