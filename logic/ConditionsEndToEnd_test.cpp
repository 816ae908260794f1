// The login step over the sample content: the first-login commands of a new archive, then the
// unlock watcher granting what its conditions allow, each exactly once; a second run on the
// saved archive runs no first-login command again.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/content/ContentLoader.h"
#include "framework/items/ItemSignals.h"
#include "logic/condition/TkUnlockConditionWatcher.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::BusinessLogic {
namespace {

using Condition::UnionCommandConfig;
using Defined::CommandType;
using Engine::LogLevel;
using Testing::RulesProject;

const char* const kUser = "20240502";
constexpr std::int32_t kCoins = 108001002;
constexpr std::int32_t kChat = 107001001;
constexpr std::int32_t kGift = 129001002;    // Or of always met and never met
constexpr std::int32_t kBadge = 129001001;   // waits for a schedule
constexpr std::int32_t kLetter = 107003002;  // waits for the memory
constexpr std::int32_t kMemory = 114001001;

// The sample content, and the first-login list as the settings carry it.
void LoadSample(RulesProject& run) {
    Content::SettingsStore settings;
    const Content::ContentReport report =
        Content::ContentLoader::LoadDirectory(GAME_SOURCE_DIR "/content", run.configs, settings);
    ASSERT_FALSE(report.HasErrors());
    auto command = [&](CommandType type, std::int32_t target, std::int32_t num) {
        UnionCommandConfig record;
        record.CommandType = type;
        record.Num = num;
        if (type == CommandType::UnlockChat) {
            record.ChatConfig.SetTarget(run.configs.GetBaseConfig(target));
        } else if (target) {
            record.Target.SetTarget(run.configs.GetBaseConfig(target));
        }
        return record;
    };
    run.firstLoginCommands = {
        command(CommandType::AcquireItem, kCoins, 100), command(CommandType::CustomScript, 0, 1),
        command(CommandType::UnlockChat, kChat, 1), command(CommandType::UnlockChat, kChat, 1)};
}

std::size_t Lines(const Engine::Testing::LogCapture& log, const std::string& part) {
    std::size_t n = 0;
    for (const auto& line : log.Lines()) n += line.message.find(part) != std::string::npos ? 1 : 0;
    return n;
}

TEST(ConditionsEndToEndTest, FirstLoginCommandsAndUnlocksOnANewArchiveThenNothingRunsAgain) {
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    TK::Testing::InMemoryArchive device;
    {
        RulesProject first(prefs, nullptr, {}, LoadSample);
        std::vector<std::int32_t> picks;
        auto picked = first.Resolve<Engine::SignalBus>().Connect<Tovarek::Signal::OnItemPickedSignal>(
            [&](const Tovarek::Signal::OnItemPickedSignal& s) { picks.push_back(s.Item->ItemId()); });
        Engine::Testing::LogCapture log;
        first.LoginOnGameScene(kUser);
        EXPECT_TRUE(first.Resolve<GameInit::GameFirstLoginState>().Get());
        EXPECT_EQ(first.Inventory().ItemCount(kCoins), 100);
        EXPECT_EQ(first.Inventory().ItemCount(kChat), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "[UnionCommandFactory]不支持的ConditionType类型：CustomScript"));
        EXPECT_EQ(Lines(log, "[UnionCommandUnlockChat] 要解锁的Chat [107001001/"), 1u);
        EXPECT_EQ(Lines(log, "条件检查"), 0u);
        // The watcher granted the gift inside its Run; the badge and the letter wait.
        EXPECT_EQ(picks, (std::vector<std::int32_t>{kCoins, kChat, kGift}));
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

    RulesProject next(prefs, &device, {kUser}, LoadSample);
    Engine::Testing::LogCapture log;
    next.LoginOnGameScene(kUser);
    EXPECT_FALSE(next.Resolve<GameInit::GameFirstLoginState>().Get());
    EXPECT_TRUE(next.commandFactory.calls.empty());
    EXPECT_EQ(next.Inventory().ItemCount(kCoins), 100);
    EXPECT_EQ(next.Inventory().ItemCount(kGift), 1);
    EXPECT_EQ(next.Inventory().ItemCount(kLetter), 1);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "[UnionCommandFactory]"));
}

}  // namespace
}  // namespace Brevant::BusinessLogic
