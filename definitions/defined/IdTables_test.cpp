/*
 * Pins the game's id and key tables against literal values, then checks the functions that build
 * local configuration paths. Consecutive id ranges are tested by listing the constants in order
 * and comparing each with a base plus its index, while scattered ids and texts are compared pair
 * by pair. The notification test also checks that the game's keys and the framework's do not
 * overlap. The path tests share a fixture that points the global persistent folder at a fixed
 * location and resets it afterwards.
 */
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Constants.h"
#include "definitions/defined/Keys.h"
#include "definitions/defined/RedDotId.h"
#include "definitions/defined/StoreKey.h"
#include "definitions/defined/TimerId.h"
#include "platform/app/DataFolders.h"

namespace Brevant::Defined {
namespace {

// The position in the list is the expected number: index 0 is 902001001 and index 34, EndProxy, is
// 902001035. A new id goes at the end, with the count raised to match.
TEST(IdTablesTest, RedDotIdsRunInTheirOrderFrom902001001) {
    const std::vector<std::int32_t> inOrder = {RedDotId::Message,
                                               RedDotId::Timeline,
                                               RedDotId::Contact,
                                               RedDotId::VornChat,
                                               RedDotId::Investigation,
                                               RedDotId::MainLineSchedule,
                                               RedDotId::Memory,
                                               RedDotId::MessageUnreplied,
                                               RedDotId::MessageUnread,
                                               RedDotId::TimelineUnreplied,
                                               RedDotId::TimelineUnread,
                                               RedDotId::MessageHasCluesToFind,
                                               RedDotId::TimelineHasCluesToFind,
                                               RedDotId::Shop,
                                               RedDotId::ShopArrivedOrder,
                                               RedDotId::Treasure,
                                               RedDotId::Setting,
                                               RedDotId::InteractiveRoom,
                                               RedDotId::IllustrationEntry,
                                               RedDotId::IllustrationMainLine,
                                               RedDotId::IllustrationInteractionRoom,
                                               RedDotId::StorySchedule,
                                               RedDotId::Mail,
                                               RedDotId::BatterySmith,
                                               RedDotId::AnonymousChat,
                                               RedDotId::DesktopLine,
                                               RedDotId::DesktopPortrait,
                                               RedDotId::DesktopPortraitBox,
                                               RedDotId::DesktopBackground,
                                               RedDotId::DesktopDressUp,
                                               RedDotId::Quiz,
                                               RedDotId::EndApp,
                                               RedDotId::EndSmall,
                                               RedDotId::EndBig,
                                               RedDotId::EndProxy};
    // The loop below sees just what is listed, so the count guards against a line dropped from the
    // end, which would leave the remaining ids still in sequence.
    ASSERT_EQ(inOrder.size(), 35u);
    for (std::size_t i = 0; i < inOrder.size(); ++i)
        EXPECT_EQ(inOrder[i], 902001001 + static_cast<int>(i)) << i;
    // Two fixed points written as full numbers. If an id were inserted in the middle of both the
    // table and the list, each later constant would still equal base plus index and the loop would
    // pass. Mail would then be 902001024 and fail here.
    EXPECT_EQ(RedDotId::VornChat, 902001004);
    EXPECT_EQ(RedDotId::Mail, 902001023);
}

// These constants do not form one range, so each is paired with its full expected number. Several
// are nine-digit item ids whose leading digits match rows in ItemFamilies.h: the app ids begin
// with 101001, the contact with 102001, and GCoinId and HpId with 108001 and 108002.
TEST(IdTablesTest, TimerIdsStoreKeysAndConstants) {
    // InteractionRoomAppId and InteractRoomAppId are two names for the same id, 101001016. Both
    // rows are needed, since changing one constant alone would split them.
    const std::vector<std::pair<std::int32_t, std::int32_t>> values = {
        {TimerId::ChatRoomBtnClueHint, 30001},
        {TimerId::ScheduleTip, 30002},
        {TimerId::DetectiveMarketDateTracker, 30003},
        {TimerId::DetectiveMarketPreviewAnimation, 30004},
        {TimerId::VerifyPhone, 30005},
        {TimerId::BatteryAssemble, 30006},
        {TimerId::BatteryAssembleSpeedUp, 30007},
        {TimerId::BatteryPermVipRetire, 30008},
        {TimerId::BatteryPeriodVipExpire, 30009},
        {StoreKey::IsScheduleNotificationEnabled, 902000005},
        {StoreKey::IsStoryScheduleNotificationEnabled, 902000006},
        {StoreKey::NewbieGiftPackClaimed, 902000007},
        {StoreKey::ExchangeHpByFixedNum, 902000008},
        {StoreKey::NewbieGiftPackActivated, 902000009},
        {StoreKey::DesktopCatClickCount, 902000010},
        {Constants::SettingAppId, 101001009},
        {Constants::WeatherAppId, 101001011},
        {Constants::ShopAppId, 101001014},
        {Constants::TreasureAppId, 101001015},
        {Constants::InteractionRoomAppId, 101001016},
        {Constants::InteractRoomAppId, 101001016},
        {Constants::MailAppId, 101001017},
        {Constants::BatterySmithAppId, 101001018},
        {Constants::QuizAppId, 101001019},
        {Constants::GCoinId, 108001002},
        {Constants::HpId, 108002001},
        {Constants::ContactDuomiId, 102001008},
        {Constants::BatterySmithLifetimeVipId, 135001001},
        {Constants::BatterySmithPeriodVipId, 135001002},
        {Constants::AdsStartId, 911001000},
    };
    // The pairs carry no names, so a failure is located by its row number, counted from zero: the
    // nine timers are rows 0 to 8, and row 9 is IsScheduleNotificationEnabled.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i].first, values[i].second) << "row " << i;
    // Storing both sides as std::string makes the later comparison one of content, whatever
    // character type the constants use. It is case-sensitive, which matters because the keys mix
    // styles: "vornchat" is all lower case, "dialogueTree" is not, and ModTsKey is "ModTs". The
    // constant's name is no guide to its text either: PageAboutMe is "me".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {StoreKey::RequestLocalWithOptionalSaveEnabled, "RequestLocalWithOptionalSaveEnabled"},
        {FlagKeys::DailyDetectiveAnimation, "DailyDetectiveAnimation"},
        {UrlKeys::AppVornChat, "vornchat"},
        {UrlKeys::AppSchedule, "schedule"},
        {UrlKeys::AppInvestigation, "investigation"},
        {UrlKeys::AppMemoir, "memoir"},
        {UrlKeys::AppDialogueTree, "dialogueTree"},
        {UrlKeys::AppShop, "shop"},
        {UrlKeys::AppBatterySmith, "batterySmith"},
        {UrlKeys::AppEnd, "end"},
        {UrlKeys::PageChat, "chat"},
        {UrlKeys::PageTimeline, "timeline"},
        {UrlKeys::PageContact, "contact"},
        {UrlKeys::PageAboutMe, "me"},
        {UrlKeys::PageZhoumingxuan, "zhoumingxuan"},
        {UrlKeys::PageLiweiya, "liweiya"},
        {UrlKeys::PageXiaoman, "xiaoman"},
        {UrlKeys::PageSunruolan, "sunruolan"},
        {ArchiveKeys::Inventory, "Inventory"},
        {ArchiveKeys::Timer, "Timer"},
        {ArchiveKeys::KvStrBool, "KvStrBool"},
        {ArchiveKeys::KvStrLong, "KvStrLong"},
        {ArchiveKeys::KvIntBool, "KvIntBool"},
        {ArchiveKeys::RedDotTree, "RedDotTree"},
        {Constants::TotalScheduleCountKey, "TotalScheduleCount"},
        {Constants::GCoinCountKey, "GCoinCount"},
        {Constants::HpCountKey, "HpCount"},
        {Constants::UnlockScheduleCountKey, "UnlockScheduleCount"},
        {Constants::ModTsKey, "ModTs"},
        {Constants::QuizProgressKey, "QuizProgress"},
    };
    // No row number is needed here, as a mismatch prints both strings and the expected one
    // identifies the row.
    for (const auto& [actual, expected] : texts) EXPECT_EQ(actual, expected);
}

// Covers two ranges. The game's 32 keys run from 20011 to 20011 + 31 = 20042, and the eight
// framework keys from 10001 to 10008. Both sets are reached through BrevantNotifyKeys, so a clash
// would give two notifications the same number under one class.
TEST(IdTablesTest, NotificationKeysRunFrom20011To20042AndNeverMeetTheFrameworkKeys) {
    using K = BrevantNotifyKeys;
    // Order matters, as each key's index is its expected offset: EvtOnArchiveLoaded is 20011 and
    // EvtOnNewbieScheduleFinished, at index 31, is 20042.
    const std::vector<std::int32_t> inOrder = {K::EvtOnArchiveLoaded,
                                               K::EvtOnNewChatMessageArrived,
                                               K::EvtOnSetVornChatTitle,
                                               K::EvtOnCluePickedToUnlock,
                                               K::EvtOnFollowAnonymously,
                                               K::EvtOnConfirmToUnlockClueByHint,
                                               K::EvtOnUnlockClue,
                                               K::EvtOnPlayerToggleLikes,
                                               K::EvtOnBeginChatWithPlayer,
                                               K::EvtOnSwitchWeather,
                                               K::EvtOnScheduleStateChanged,
                                               K::EvtOnDetectiveStateChanged,
                                               K::EvtOnMemoryChecked,
                                               K::EvtOnCurrencyNumChanged,
                                               K::EvtOnOpenTimeline,
                                               K::EvtOnHasInvestigationResult,
                                               K::EvtOnBeginInvestigationResultGuide,
                                               K::EvtOnOpenFindCluesInTimeline,
                                               K::EvtOnNeedToReply,
                                               K::EvtOnClueUnlockedPosition,
                                               K::EvtCluePackPostTipHidden,
                                               K::EvtOnItemMemoryPicked,
                                               K::EvtOnStartHighlightingClue,
                                               K::EvtOnContactPropertyChangedTip,
                                               K::EvtOnBackgroundMessageArrived,
                                               K::EvtOnScreenClicked,
                                               K::EvtOnInvestigationRecordStateChanged,
                                               K::EvtOnUnlockedShopCommodity,
                                               K::EvtOnSceneChatHidden,
                                               K::EvtOnConfirmToArrived,
                                               K::EvtOnBeginNewbieSchedule,
                                               K::EvtOnNewbieScheduleFinished};
    // Fails if a key is dropped from the end of the list, which the offset check alone would miss.
    ASSERT_EQ(inOrder.size(), 32u);
    for (std::size_t i = 0; i < inOrder.size(); ++i) EXPECT_EQ(inOrder[i], 20011 + static_cast<int>(i)) << i;
    // Listed in numeric order for the same reason: kOnItemUpdated is 10001 and kOnApplicationPause
    // is 10008.
    const std::vector<std::int32_t> framework = {
        K::kOnItemUpdated,  K::kOnItemPicked, K::kOnItemRemoved,     K::kOnGameIsReady,
        K::kOnItemConsumed, K::kSaveUserData, K::kForceSaveUserData, K::kOnApplicationPause};
    // Starts with the game's keys, so that adding the framework's keys one at a time reveals any
    // number already taken.
    std::set<std::int32_t> all(inOrder.begin(), inOrder.end());
    for (std::size_t i = 0; i < framework.size(); ++i) {
        EXPECT_EQ(framework[i], 10001 + static_cast<int>(i));
        // The second part of insert's result is false when the value was already in the set. That
        // makes this line the overlap test, and it would also catch two framework keys sharing a
        // number.
        EXPECT_TRUE(all.insert(framework[i]).second);
    }
}

// DataFolders keeps the persistent path as process-wide state, so each test sets it first and
// clears it afterwards. GoogleTest runs TearDown even after a failed assertion, which keeps the
// path from leaking into later tests. The fixture creates no folder: the tests compare path values
// and read no files.
class ConstantsPathTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::DataFolders::SetPersistentDataPath("/tmp/phonestory-persist"); }
    void TearDown() override { Engine::DataFolders::Reset(); }
};

// The two names differ by just the word Common, so both are checked in full. Mixing them up would
// make one configuration overwrite or stand in for the other.
TEST_F(ConstantsPathTest, StoredRemoteConfigurationFilesLieInThePersistentFolder) {
    EXPECT_EQ(Constants::RemoteConfigLocalPath(),
              std::filesystem::path("/tmp/phonestory-persist") / "RemoteConfig.json");
    EXPECT_EQ(Constants::RemoteConfigCommonLocalPath(),
              std::filesystem::path("/tmp/phonestory-persist") / "RemoteConfigCommon.json");
}

// The argument is joined to the persistent folder, so its form decides where the result points.
// Accepted paths are plain names separated by single forward slashes. The refused ones are empty,
// absolute, or contain a dot segment, an empty segment, a backslash or a null character.
TEST_F(ConstantsPathTest, ConfigLocalPathTakesOnlyPlainRelativePaths) {
    struct Case {
        std::string path;
        bool accepted;
    };
    // Joining shows why the form matters. With std::filesystem an absolute right-hand side
    // replaces the base, so "/etc/passwd" would drop the persistent folder entirely.
    // "events/../../x" starts inside it but resolves to "/tmp/x". The last case needs the explicit
    // length 3: built from the literal alone, the string would stop at the null and become "a", a
    // plain name.
    const std::vector<Case> cases = {
        {"Chunjie.json", true},
        {"events/Qixi.json", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret.json", false},
        {"events/../../x", false},
        {"events//Qixi.json", false},
        {"events/", false},
        {"./Qixi.json", false},
        {"events\\Qixi.json", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        // Names the input in failure messages, since the cases share the same two assertions.
        SCOPED_TRACE(c.path);
        auto path = Constants::ConfigLocalPath(c.path);
        // Non-fatal, so one wrong verdict does not hide the results of the remaining cases.
        EXPECT_EQ(path.Ok(), c.accepted);
        // A refused path has no value to read, so the result is dereferenced only on success. The
        // check then requires the accepted path to be joined unchanged to the folder.
        if (path) {
            EXPECT_EQ(*path, std::filesystem::path("/tmp/phonestory-persist") / c.path);
        }
    }
}

}  // namespace
}  // namespace Brevant::Defined
