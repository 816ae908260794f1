#include "definitions/channel/ChannelSettings.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/channel/AdsConfig.h"
#include "definitions/channel/ChannelInfoGetterStandIn.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/NativeBridge.h"

namespace Brevant::Config {
namespace {

namespace fs = std::filesystem;
using Defined::ChannelId;
using Engine::LogLevel;

// Leaves Platform, Note, Identifier and Build at their defaults.
ChannelConfig Entry(ChannelId id, std::string name, std::string version = "1.0.0") {
    ChannelConfig c;
    c.Id = id;
    c.Name = std::move(name);
    c.Version = std::move(version);
    return c;
}

TEST(ChannelSettingsTest, AnActiveIndexOutsideTheEntriesIsAStartUpErrorNotACrash) {
    struct Case {
        std::vector<ChannelConfig> configs;
        std::int32_t activeIdx;
    };
    // No entries at all, an index one past the end, and a negative index.
    const std::vector<Case> cases = {
        {{}, 0},
        {{Entry(ChannelId::HuaWei, "HuaWei"), Entry(ChannelId::TapTap, "TapTap")}, 2},
        {{Entry(ChannelId::HuaWei, "HuaWei")}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activeIdx);
        ChannelSettings settings;
        settings.Configs = c.configs;
        settings.activeIdx = c.activeIdx;
        auto status = settings.Validate();
        ASSERT_FALSE(status);
        EXPECT_NE(status.GetError().Message().find("activeIdx"), std::string::npos);
        Engine::Testing::LogCapture log;
        EXPECT_EQ(settings.ActiveConfig(), nullptr);
        EXPECT_EQ(settings.GetChannelName(), "");
        // The missing entry must give 0 and not Default: Default has all 16 low bits set and would
        // pass for any channel, which the IsValidChannel check below rules out.
        EXPECT_EQ(settings.GetChannelId(), static_cast<ChannelId>(0));
        EXPECT_EQ(settings.GetVersion(), "");
        EXPECT_FALSE(settings.IsValidChannel(ChannelId::Default));
        // At least one, as each getter validates for itself and logs again.
        EXPECT_GE(log.Count(LogLevel::Error), 1u);
    }
}

// The active entry is the second one, so an answer taken from the first would show.
TEST(ChannelSettingsTest, AnOrdinaryChannelAnswersFromItsEntryWithoutTheNativeSide) {
    Engine::NativeBridge bridge;
    Engine::NativeBridge::ScopedCurrent current(bridge);
    ChannelSettings settings;
    settings.Configs = {Entry(ChannelId::TapTap, "TapTap"), Entry(ChannelId::HuaWei, "HuaWei", "2.3.1")};
    settings.activeIdx = 1;
    ASSERT_TRUE(settings.Validate());
    EXPECT_EQ(settings.GetChannelName(), "HuaWei");
    EXPECT_EQ(settings.GetChannelId(), ChannelId::HuaWei);
    EXPECT_EQ(settings.GetVersion(), "2.3.1");
    EXPECT_TRUE(settings.IsValidChannel(ChannelId::Default));
    // A mask of several channels passes as soon as one of its bits is the active channel's.
    EXPECT_TRUE(settings.IsValidChannel(ChannelId::HuaWei | ChannelId::Orvel));
    EXPECT_FALSE(settings.IsValidChannel(ChannelId::TapTap));
    // The bridge is current but has recorded no call, which proves that the entry alone gave the
    // answers.
    EXPECT_TRUE(bridge.Calls().empty());
}

// A refused name must fall back to the entry's "Orvel"; the path-like and the empty answer are
// there because the name goes into download paths.
TEST(ChannelSettingsTest, ThePublishersChannelTakesOnlyAKnownNameFromTheNativeSide) {
    struct Case {
        std::string answered;
        std::string expected;
        bool logsError;
    };
    const std::vector<Case> cases = {
        {"HuaWei", "HuaWei", false},     {"bilibili", "bilibili", false},
        {"BiliBili", "Orvel", true},  // ordinal comparison
        {"../../config", "Orvel", true}, {"", "Orvel", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answered);
        Engine::NativeBridge bridge;
        Engine::NativeBridge::ScopedCurrent current(bridge);
        // 16 is HuaWei's bit, while the entry's own id is Orvel (1024), so the source of the id
        // can be told apart below.
        ASSERT_NE(ChannelInfoGetterStandIn::Register(bridge, c.answered, 16), nullptr);
        ChannelSettings settings;
        settings.Configs = {Entry(ChannelId::Orvel, "Orvel", "3.0.0")};
        Engine::Testing::LogCapture log;
        EXPECT_EQ(settings.GetChannelName(), c.expected);
        // Counted before GetChannelId runs, so the number belongs to the name call alone.
        EXPECT_EQ(log.Count(LogLevel::Error), c.logsError ? 1u : 0u);
        // The id comes from the native side even in the cases where the name was refused: the two
        // answers are taken independently.
        EXPECT_EQ(settings.GetChannelId(), ChannelId::HuaWei);
        EXPECT_EQ(settings.GetVersion(), "3.0.0");  // never from the native side
        // One call for one question, also when the answer is refused: there is no retry.
        EXPECT_EQ(bridge.CallsTo(ChannelSettings::kChannelInfoGetterClass, "getChannelName").size(), 1u);
    }
}

TEST(ChannelSettingsTest, AMissingNativeClassFallsBackToTheActiveEntryWithAnError) {
    Engine::NativeBridge bridge;
    Engine::NativeBridge::ScopedCurrent current(bridge);
    ChannelSettings settings;
    settings.Configs = {Entry(ChannelId::Orvel, "Orvel")};
    Engine::Testing::LogCapture log;
    EXPECT_EQ(settings.GetChannelName(), "Orvel");
    EXPECT_EQ(settings.GetChannelId(), ChannelId::Orvel);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ChannelSettings]getChannelName failed"));
}

TEST(ChannelSettingsTest, SetChannelDebugSelectsTheFirstEntryOfTheChosenId) {
    ChannelSettings settings;
    // Two entries carry the HuaWei id; index 1 must win over index 2.
    settings.Configs = {Entry(ChannelId::TapTap, "TapTap"), Entry(ChannelId::HuaWei, "HuaWei"),
                        Entry(ChannelId::HuaWei, "HuaWei2")};
    settings.channelId = ChannelId::HuaWei;
    settings.SetChannelDebug();
    EXPECT_EQ(settings.activeIdx, 1);
    EXPECT_EQ(settings.activeChannelName, "HuaWei");
    // Mmy has no entry, so the earlier selection must stay.
    settings.channelId = ChannelId::Mmy;
    settings.SetChannelDebug();
    EXPECT_EQ(settings.activeIdx, 1);
}

// A channel with a fixed id. GetActiveConfig asks just for the id, so name and version can stay
// empty.
class FixedChannel : public IChannelInfo {
public:
    explicit FixedChannel(ChannelId id) : id_(id) {}
    std::string GetChannelName() override { return {}; }
    ChannelId GetChannelId() override { return id_; }
    std::string GetVersion() override { return {}; }
    bool IsValidChannel(ChannelId mask) override { return Defined::SharesBit(mask, id_); }

private:
    ChannelId id_;
};

TEST(AdsConfigTest, ExactEntryThenSharedBitThenTheDefaultEntry) {
    auto entry = [](ChannelId id, std::string app) {
        Defined::Ads::AdsChannelConfig c;
        c.channelId = id;
        c.AppId = std::move(app);
        return c;
    };
    struct Case {
        ChannelId channel;
        std::vector<Defined::Ads::AdsChannelConfig> entries;
        std::string expectedApp;  // empty: none
    };
    // In the first case the Default entry comes first and shares HuaWei's bit, yet "hw|o" wins
    // because the shared-bit pass skips Default. In the second, BiliBili (8) shares nothing with
    // HuaWei (16) and falls to "all". In the third, the exact entry beats a shared one placed
    // before it. In the fourth, TapTap (2) matches nothing and there is no Default entry.
    const std::vector<Case> cases = {
        {ChannelId::HuaWei,
         {entry(ChannelId::Default, "all"), entry(ChannelId::HuaWei | ChannelId::Orvel, "hw|o")},
         "hw|o"},
        {ChannelId::BiliBili, {entry(ChannelId::HuaWei, "hw"), entry(ChannelId::Default, "all")}, "all"},
        {ChannelId::HuaWei,
         {entry(ChannelId::HuaWei | ChannelId::Orvel, "shared"), entry(ChannelId::HuaWei, "exact")},
         "exact"},
        {ChannelId::TapTap, {entry(ChannelId::HuaWei, "hw")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Defined::ChannelIdName(c.channel));
        AdsConfig ads;
        ads.Configs = c.entries;
        FixedChannel channel(c.channel);
        Engine::Testing::LogCapture log;
        const auto* active = ads.GetActiveConfig(channel);
        if (c.expectedApp.empty()) {
            EXPECT_EQ(active, nullptr);
            // The message ends with the name of the channel that was asked for, not with that of
            // an entry.
            EXPECT_TRUE(log.Contains(LogLevel::Error, "[AdsConfig]当前渠道未配置广告:TapTap"));
        } else {
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(active->AppId, c.expectedApp);
        }
    }
}

TEST(AdsConfigTest, UnitIdsAndProbabilities) {
    Defined::Ads::AdsUnitConfig unit;
    unit.UnitType = Defined::AdsUnitType::Hp;
    unit.UnitId = "u1";
    unit.Cd = 30;
    // 911001000 plus the value of Hp, 2; units of different types thus get different timer ids.
    EXPECT_EQ(unit.Id(), 911001002);
    EXPECT_EQ(unit.ToString(), "[Hp:u1:30]");
    Defined::Ads::CrazyAdsConfig crazy;
    // Above the range, below it, and a value inside that must pass unchanged.
    for (auto [prob, expected] : std::vector<std::pair<int, int>>{{150, 100}, {-5, 0}, {40, 40}}) {
        crazy.Prob = prob;
        EXPECT_EQ(crazy.GetProb(), expected);
    }
}

// A build folder whose own path contains the channel's name, and a channel file below a
// folder of the same name: targets still keep their place below the channel's folder.
class ChannelBuildStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the folder name keeps the tests of this fixture apart when they run
        // at the same time.
        root_ = fs::temp_directory_path() /
                ("HuaWei-build-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted earlier run with the same folder name may have left.
        fs::remove_all(root_);
        data_ = root_ / "HuaWei" / "Assets";
        // The same place that Walk reaches from data_ through "..".
        channel_ = root_ / "HuaWei" / "OtherResources" / "Channels" / "HuaWei";
        Write(channel_ / "config.txt", "channel");
        Write(channel_ / "Plugins" / "HuaWei" / "agconnect.json", "{}");
        // Has no counterpart in the channel's folder, so neither step may touch it. Writing it
        // also creates the data folder.
        Write(data_ / "keep.txt", "mine");
        settings_.Configs = {Entry(ChannelId::HuaWei, "HuaWei")};
    }
    void TearDown() override { fs::remove_all(root_); }

    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next step reads it.
        std::ofstream(path) << text;
    }

    fs::path root_, data_, channel_;
    ChannelSettings settings_;
};

TEST_F(ChannelBuildStepTest, PrepareCopiesBelowTheDataFolderAndCleanRemovesOnlyThoseFiles) {
    Engine::Testing::LogCapture log;
    ASSERT_TRUE(settings_.Prepare(0, data_));
    EXPECT_TRUE(fs::exists(data_ / "config.txt"));
    EXPECT_TRUE(fs::exists(data_ / "Plugins" / "HuaWei" / "agconnect.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ChannelSettings]准备渠道[HuaWei]:拷贝文件:\n"));

    // Removed by hand so that Clean meets one missing and one present target in the same run: it
    // must warn about the first, go on to delete the second, and still succeed.
    fs::remove(data_ / "config.txt");
    log.Clear();
    ASSERT_TRUE(settings_.Clean(0, data_));
    EXPECT_FALSE(fs::exists(data_ / "Plugins" / "HuaWei" / "agconnect.json"));
    EXPECT_TRUE(fs::exists(data_ / "keep.txt"));
    EXPECT_TRUE(fs::exists(channel_ / "config.txt"));  // the source is never touched
    EXPECT_TRUE(fs::exists(channel_ / "Plugins" / "HuaWei" / "agconnect.json"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[ChannelSettings]清理渠道[HuaWei]:删除文件失败:未找到，忽略["));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ChannelSettings]清理渠道[HuaWei]:删除文件成功:"));
}

// Three entries in the end: index 1 has no folder and succeeds with a warning, index 2 has a name
// that climbs out of the channels folder, and index 3 equals the entry count.
TEST_F(ChannelBuildStepTest, AMissingFolderWarnsAndABadNameOrIndexIsRefused) {
    Engine::Testing::LogCapture log;
    settings_.Configs.push_back(Entry(ChannelId::TapTap, "TapTap"));
    EXPECT_TRUE(settings_.Prepare(1, data_));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ChannelSettings]准备渠道[TapTap]:目录不存在:"));

    settings_.Configs.push_back(Entry(ChannelId::TapTap, "../../HuaWei"));
    EXPECT_FALSE(settings_.Clean(2, data_));
    EXPECT_FALSE(settings_.Prepare(3, data_));
    // The refused calls must leave the data folder as it was.
    EXPECT_TRUE(fs::exists(data_ / "keep.txt"));
}

}  // namespace
}  // namespace Brevant::Config
