// The game scene's login step over the project installer and the sample content: the first-login commands of
// a new archive, then the unlock watcher granting what its conditions allow, each exactly once; a second run
// on the saved archive runs no first-login command again.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/content/ContentLoader.h"
#include "framework/items/ItemSignals.h"
#include "logic/condition/TkUnlockConditionWatcher.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "platform/core/testing/LogCapture.h"
#include "startup/GameDefaultSettingInstaller.h"
#include "startup/testing/GameProject.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/LogLines.h"

namespace Brevant::Installers {
namespace {

using Engine::LogLevel;
using Testing::CountLines;
using Testing::GameProject;

const char* const kUser = "20240502";
constexpr std::int32_t kCoins = 108001002;
constexpr std::int32_t kChat = 107001001;
constexpr std::int32_t kContact = 102001001;
constexpr std::int32_t kDetective = 102004001;
constexpr std::int32_t kGift = 129001002;    // Or of always met and never met
constexpr std::int32_t kBadge = 129001001;   // waits for a schedule
constexpr std::int32_t kLetter = 107003002;  // waits for the memory
constexpr std::int32_t kMemory = 114001001;

// The sample content, and a sample of the default settings with a first-login list. It sits
// apart from content/settings, whose list holds only the story's grants so that the game's first
// login is quiet.
void LoadSample(TK::GameBase::ConfigContainer& configs, GameDefaultSetting& defaults) {
    Content::SettingsStore settings;
    ASSERT_TRUE(Testing::LoadSampleContent(configs, settings, &defaults));
}

TEST(ConditionsEndToEndTest, FirstLoginCommandsAndUnlocksOnANewArchiveThenNothingRunsAgain) {
    Engine::Prefs prefs(std::filesystem::temp_directory_path() / "startup-tests-prefs-never-written.json");
    TK::Testing::InMemoryArchive device;
    {
        GameProject first(prefs, nullptr, {}, 0, LoadSample);
        std::vector<std::int32_t> picks;
        auto picked = first.Resolve<Engine::SignalBus>().Connect<Tovarek::Signal::OnItemPickedSignal>(
            [&](const Tovarek::Signal::OnItemPickedSignal& s) { picks.push_back(s.Item->ItemId()); });
        Engine::Testing::LogCapture log;
        first.LoginOnGameScene(kUser);
        EXPECT_TRUE(first.Resolve<BusinessLogic::GameInit::GameFirstLoginState>().Get());
        EXPECT_EQ(first.Inventory().ItemCount(kCoins), 100);
        EXPECT_EQ(first.Inventory().ItemCount(kChat), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "[UnionCommandFactory]不支持的ConditionType类型：CustomScript"));
        EXPECT_EQ(CountLines(log, "[UnionCommandUnlockChat] 要解锁的Chat [107001001/"), 1u);
        EXPECT_EQ(CountLines(log, "条件检查"), 0u);
        // The desktop's own dress-up comes with the new archive's inventory; the chat brought its
        // contact; the detective joined; the watcher granted the gift inside its Run; the badge and the letter wait.
        EXPECT_EQ(picks, (std::vector<std::int32_t>{129008001, 129008002, 129009001, 129007001, 129006001, kCoins,
                                                    kChat, kContact, kDetective, kGift}));
        EXPECT_EQ(first.Inventory().ItemCount(kGift), 1);
        EXPECT_FALSE(first.Inventory().HasItem(kBadge));
        EXPECT_FALSE(first.Inventory().HasItem(kLetter));

        first.Request().AcquireItem(kMemory, 1);
        EXPECT_EQ(first.Inventory().ItemCount(kLetter), 1);

        // Another Run in the same run grants nothing more and watches nothing twice.
        auto& watcher = first.Resolve<Business::Condition::TkUnlockConditionWatcher>();
        const std::size_t watched = watcher.WatchedCount();
        watcher.Run();
        EXPECT_EQ(watcher.WatchedCount(), watched);
        first.Request().AcquireItem(kMemory, 1);
        EXPECT_EQ(first.Inventory().ItemCount(kLetter), 1);
        EXPECT_EQ(first.Inventory().ItemCount(kGift), 1);
        EXPECT_EQ(std::count(picks.begin(), picks.end(), kLetter), 1);
        EXPECT_EQ(std::count(picks.begin(), picks.end(), kGift), 1);

        first.Request().Save();
        device.SetText(kUser, first.archive.Text(kUser));
    }

    GameProject next(prefs, &device, {kUser}, 0, LoadSample);
    Engine::Testing::LogCapture log;
    next.LoginOnGameScene(kUser);
    EXPECT_FALSE(next.Resolve<BusinessLogic::GameInit::GameFirstLoginState>().Get());
    EXPECT_EQ(next.Inventory().ItemCount(kCoins), 100);
    EXPECT_EQ(next.Inventory().ItemCount(kGift), 1);
    EXPECT_EQ(next.Inventory().ItemCount(kLetter), 1);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "[UnionCommandFactory]"));
}

}  // namespace
}  // namespace Brevant::Installers
