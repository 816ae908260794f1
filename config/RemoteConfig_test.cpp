/*
 * Feeds JSON text to a RemoteConfig, through Initialize for the channel file and InitializeCommon
 * for the common one, and checks which sections its getters then serve, what is logged and when
 * HasInitialized turns true. The fixture wires the object to fakes for channel, item records and
 * game version, and captures the log. GoogleTest builds a new fixture for each test, so parsed
 * sections carry over only between calls inside one test, and the order of those calls matters
 * there. Failures that need a single load run through a table of cases; behaviour that depends on
 * earlier loads has its own tests.
 */
#include "config/RemoteConfig.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "config/testing/RemoteConfigFakes.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Config {
namespace {

using Defined::AdsUnitType;
using Defined::ChannelId;
using Engine::LogLevel;
using Engine::Testing::LogCapture;

// Only the start of the warning is matched, so the reason that follows it may change without
// breaking a test.
constexpr const char* kFailed = "RemoteConfig initialize failed: ";

// The fakes stand before the RemoteConfig because members are built in declaration order and
// destroyed in reverse: they exist when its constructor receives them and outlive it.
class RemoteConfigTest : public ::testing::Test {
protected:
    Testing::FakeChannelInfo channel;
    Testing::FakeConfigGetter configs;
    Testing::FakeGameVersion version;
    RemoteConfig remote{channel, configs, version};
    LogCapture log;

    // Tells "no entry" from "an entry with an empty list": the first gives size_t(-1), the second
    // 0. Several tests depend on that difference.
    std::size_t ExtendedCount(std::int32_t id) const {
        const std::vector<CountingItemWithWeight>* items = nullptr;
        return remote.TryGetExtendedCommodityConfig(id, items) ? items->size() : std::size_t(-1);
    }
};

TEST_F(RemoteConfigTest, AnswersNothingBeforeAnyParse) {
    // Its address serves as a non-null start value, so the null check below proves that a failed
    // lookup writes the out value and does not just leave it alone.
    static const RemoteSettingConfig stale;
    const RemoteSettingConfig* settings = &stale;  // the out value is cleared
    EXPECT_FALSE(remote.TryGetSettingConfig(settings));
    EXPECT_EQ(settings, nullptr);
    EXPECT_EQ(remote.GetSettingConfig(), nullptr);
    EXPECT_EQ(remote.GetAppUpdateConfig(), nullptr);
    EXPECT_EQ(remote.GetAdsConfig(), nullptr);
    EXPECT_EQ(remote.GetAdsPlanBConfig(), nullptr);
    EXPECT_EQ(remote.GetGiftCommodityRemoteConfig(), nullptr);
    EXPECT_EQ(remote.GetCrazyAdsConfig(), nullptr);
    EXPECT_FALSE(remote.HasInitialized());
    EXPECT_EQ(ExtendedCount(116006001), std::size_t(-1));

    // Empty text is neither a success nor a failure: nothing is logged and HasInitialized stays
    // false.
    remote.Initialize("");
    remote.InitializeCommon("");
    EXPECT_FALSE(remote.HasInitialized());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteConfigTest, AGiftCommodityFailureIsAnInfoLineOfTheGamesLog) {
    // The second id is the string "2", which fails the section. Other sections report a failure as
    // a warning, so the count of zero warnings matters as much as the info line.
    remote.Initialize(R"({"ExtendedCommodities":[],"GiftCommodity":{"Enabled":true,"HideIds":[1,"2"]}})");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[RemoteConfig]GiftCommodity skipped: "));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// Baseline for the later tests: one complete channel file, parsed without a single log line.
// CommonFileReplacesEverySectionItCarries and HalfParsedSectionsNeverReachService start from the
// same fixture.
TEST_F(RemoteConfigTest, ChannelFileFillsEverySection) {
    remote.Initialize(Testing::ReadRemoteFixture("RemoteConfig.json"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(remote.HasInitialized());

    const auto* ads = remote.GetAdsConfig();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->AppId, "ch-app");
    EXPECT_EQ(ads->AppName, "channel app");
    EXPECT_EQ(ads->channelId, ChannelId::HuaWei);  // the build's channel, not the file's
    ASSERT_EQ(ads->UnitConfigs.size(), 2u);
    EXPECT_EQ(ads->UnitConfigs[1].UnitType, AdsUnitType::Hp);
    // The second unit is checked, not the first, which also shows that the list keeps the order of
    // the file.
    EXPECT_EQ(ads->UnitConfigs[1].UnitId, "battery-unit");
    EXPECT_EQ(ads->UnitConfigs[1].Cd, 60);
    ASSERT_NE(remote.GetAdsPlanBConfig(), nullptr);
    EXPECT_TRUE(remote.GetAdsPlanBConfig()->UnitConfigs.empty());  // null list: parsed, no units

    const RemoteSettingConfig* settings = nullptr;
    ASSERT_TRUE(remote.TryGetSettingConfig(settings));
    EXPECT_TRUE(settings->NoticeEnabled);
    EXPECT_EQ(settings->ContactUsDialogType, "UIService");
    ASSERT_EQ(settings->QqGroupConfigs.size(), 2u);
    EXPECT_EQ(settings->QqGroupConfigs[0].ToString(), "[QQGroupConfig:一群 / https://example.com/group/1]");
    EXPECT_TRUE(settings->UnregisterEnabled);
    EXPECT_FALSE(settings->ExchangeCdKeyEnabled);

    const AppUpdateConfig* update = remote.GetAppUpdateConfig();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->ToString(),
              "[AppUpdateConfig True / 新版本 / 修复问题 / https://example.com/download]");

    const std::vector<CountingItemWithWeight>* items = nullptr;
    ASSERT_TRUE(remote.TryGetExtendedCommodityConfig(116006001, items));
    ASSERT_EQ(items->size(), 2u);
    // Compares addresses: the item must point at the very record the fake getter owns, not at an
    // equal one.
    EXPECT_EQ((*items)[0].Target.Get(), configs.GetBaseConfig(108001002));
    ASSERT_EQ((*items)[0].Weights.size(), 2u);
    EXPECT_EQ((*items)[0].Weights[1].Range.x, 20);
    EXPECT_EQ((*items)[0].Weights[1].Range.y, 50);
    EXPECT_EQ((*items)[0].Weights[1].Weight, 30);
    EXPECT_EQ(ExtendedCount(116006002), std::size_t(-1));  // null purchases add nothing

    ASSERT_NE(remote.GetGiftCommodityRemoteConfig(), nullptr);
    // Pins the text form exactly: the flag prints as True, the count stands in brackets, and each
    // id is followed by a separator, the last one too.
    EXPECT_EQ(remote.GetGiftCommodityRemoteConfig()->ToString(),
              "GiftCommodityRemoteConfig|True|[(2)116003001, 116003002, ]");
    // "CrazyAds" belongs to the common file only.
    EXPECT_EQ(remote.GetCrazyAdsConfig(), nullptr);
}

TEST_F(RemoteConfigTest, CommonFileReplacesEverySectionItCarries) {
    // The channel file goes first, so that each section checked below shows whether the common
    // file replaced it or left it.
    remote.Initialize(Testing::ReadRemoteFixture("RemoteConfig.json"));
    remote.InitializeCommon(Testing::ReadRemoteFixture("RemoteConfigCommon.json"));
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(remote.GetAdsConfig()->AppId, "common-app");
    EXPECT_EQ(remote.GetAdsPlanBConfig()->AppId, "plan-b");  // not carried: the channel's stays
    // Replaced whole, not merged: every other field is back at its default.
    const RemoteSettingConfig* settings = remote.GetSettingConfig();
    EXPECT_TRUE(settings->NoticeEnabled);
    EXPECT_TRUE(settings->ContactUsEnabled);
    EXPECT_TRUE(settings->ShopGiftTip.empty()) << "the channel's tip is not merged in";
    EXPECT_FALSE(settings->ReportOnError);
    // A disabled update leaves the channel's offer in place.
    ASSERT_NE(remote.GetAppUpdateConfig(), nullptr);
    // Still the forced offer of the channel file.
    EXPECT_TRUE(remote.GetAppUpdateConfig()->ForceUpdate);
    // An empty array empties the map.
    EXPECT_EQ(ExtendedCount(116006001), std::size_t(-1));
    EXPECT_NE(remote.GetGiftCommodityRemoteConfig(), nullptr);
    // No days: still parsed.
    const auto* crazy = remote.GetCrazyAdsConfig();
    ASSERT_NE(crazy, nullptr);
    EXPECT_TRUE(crazy->Enabled);
    EXPECT_EQ(crazy->Prob, 150);
    EXPECT_TRUE(crazy->CrazyDays.empty());
    EXPECT_TRUE(remote.HasInitialized());
}

TEST_F(RemoteConfigTest, ExtendedCommoditiesOnlyAfterAWholeChannelFile) {
    // Uses an id that no other load in this test carries, so whatever is found under it later can
    // only come from this common file.
    const std::string common = R"({"ExtendedCommodities":[{"ItemId":116006009,"PurchasedItems":[]}]})";
    // The list is read here but not served yet: lookups stay closed until a channel file has been
    // read to its end.
    remote.InitializeCommon(common);
    EXPECT_FALSE(remote.HasInitialized());
    EXPECT_EQ(ExtendedCount(116006009), std::size_t(-1));

    // A channel file without the section fails there: later sections skipped, still not served.
    remote.Initialize(R"({"Settings":{"NoticeEnabled":true},"GiftCommodity":{"Enabled":true,"HideIds":[]}})");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kFailed));
    EXPECT_FALSE(remote.HasInitialized());
    // Settings are read ahead of the failing section and so are served, although the file as a
    // whole failed.
    EXPECT_NE(remote.GetSettingConfig(), nullptr);
    EXPECT_EQ(remote.GetGiftCommodityRemoteConfig(), nullptr);
    EXPECT_EQ(ExtendedCount(116006009), std::size_t(-1));

    remote.Initialize(R"({"ExtendedCommodities":null})");  // null leaves the map as it was
    EXPECT_TRUE(remote.HasInitialized());
    // 0 and not size_t(-1): the entry read from the common file at the top is still in the map,
    // with its empty list, and is served now that a channel file has succeeded.
    EXPECT_EQ(ExtendedCount(116006009), 0u);
}

// One row of the failure table: a channel file loaded into a new RemoteConfig, and what must hold
// afterwards.
struct FailureCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits or underscores.
    const char* name;
    const char* channelText;
    // Independent of hasInitialized: a skipped item warns although its file still completes, as in
    // UnknownTargetIsSkipped.
    bool warns;
    bool hasInitialized;
    // Further checks on the sections; may be empty when the two flags say enough.
    std::function<void(const RemoteConfig&)> check;
};

// Joins the fixture with the parameter interface, so each row runs with fakes, a RemoteConfig and
// a log of its own.
class RemoteConfigFailure : public RemoteConfigTest, public ::testing::WithParamInterface<FailureCase> {};

// Every section before the failure keeps its result; none after it is parsed.
const FailureCase kFailureCases[] = {
    {"NotJson", "{\"AdsConfigs\":", true, false,
     [](const RemoteConfig& r) { EXPECT_EQ(r.GetAdsConfig(), nullptr); }},
    {"RootIsNoObject", "[1,2]", true, false,
     [](const RemoteConfig& r) { EXPECT_EQ(r.GetAdsConfig(), nullptr); }},
    {"AdsWithoutAppId",
     R"({"AdsConfigs":{"AppName":"x","UnitConfigs":[]},"Settings":{},"ExtendedCommodities":[]})", true, false,
     [](const RemoteConfig& r) {
         EXPECT_EQ(r.GetAdsConfig(), nullptr);
         // The Settings object in the text is valid, yet it is not served, because the ads section
         // before it ended the file.
         EXPECT_EQ(r.GetSettingConfig(), nullptr);
     }},
    {"AdsWithoutUnitConfigs", R"({"AdsConfigs":{"AppId":"a","AppName":"x"},"ExtendedCommodities":[]})", true,
     false, [](const RemoteConfig& r) { EXPECT_EQ(r.GetAdsConfig(), nullptr); }},
    {"AdsUnitWithStringCd",
     R"({"AdsConfigs":{"AppId":"a","AppName":"x","UnitConfigs":[{"Cd":"30","UnitType":1,"UnitId":"u"}]},
         "ExtendedCommodities":[]})",
     true, false, [](const RemoteConfig& r) { EXPECT_EQ(r.GetAdsConfig(), nullptr); }},
    {"NullSectionsAreSkipped",
     R"({"AdsConfigs":null,"Settings":null,"AppUpdate":null,"ExtendedCommodities":[]})", false, true,
     [](const RemoteConfig& r) {
         // A null section counts as absent: no record, no warning, and the file still completes.
         // Compare AdsWithoutAppId, where an incomplete object ends it.
         EXPECT_EQ(r.GetAdsConfig(), nullptr);
         EXPECT_EQ(r.GetSettingConfig(), nullptr);
     }},
    {"SettingsMistyped",
     R"({"AdsConfigs":{"AppId":"a","AppName":"x","UnitConfigs":[]},"Settings":{"NoticeEnabled":"yes"},
         "ExtendedCommodities":[]})",
     true, false,
     [](const RemoteConfig& r) {
         // The ads section comes before the settings and was complete, so its record survives
         // their failure.
         EXPECT_NE(r.GetAdsConfig(), nullptr);
         EXPECT_EQ(r.GetSettingConfig(), nullptr);
     }},
    {"LatestVersionNoNumber",
     R"({"AppUpdate":{"Enabled":true,"LatestVersion":"1.x","Title":"t","Content":"c","Url":"u","Force":false},
         "ExtendedCommodities":[]})",
     true, false, [](const RemoteConfig& r) { EXPECT_EQ(r.GetAppUpdateConfig(), nullptr); }},
    {"SameVersionOffersNoUpdate",
     R"({"AppUpdate":{"Enabled":true,"LatestVersion":"1.0.0","Title":"t","Content":"c","Url":"u","Force":true},
         "ExtendedCommodities":[]})",
     false, true, [](const RemoteConfig& r) { EXPECT_EQ(r.GetAppUpdateConfig(), nullptr); }},
    {"ShorterVersionIsOlder",
     R"({"AppUpdate":{"Enabled":true,"LatestVersion":"1.0","Title":"t","Content":"c","Url":"u","Force":true},
         "ExtendedCommodities":[]})",
     false, true, [](const RemoteConfig& r) { EXPECT_EQ(r.GetAppUpdateConfig(), nullptr); }},
    {"UpdateWithoutForce",
     R"({"AppUpdate":{"Enabled":true,"LatestVersion":"1.0.0.1","Title":"t","Content":"c","Url":"u"},
         "ExtendedCommodities":[]})",
     true, false, [](const RemoteConfig& r) { EXPECT_EQ(r.GetAppUpdateConfig(), nullptr); }},
    {"DuplicateItemId",
     R"({"ExtendedCommodities":[{"ItemId":1,"PurchasedItems":[]},{"ItemId":1,"PurchasedItems":[]}],
         "GiftCommodity":{"Enabled":true,"HideIds":[]}})",
     true, false, [](const RemoteConfig& r) { EXPECT_EQ(r.GetGiftCommodityRemoteConfig(), nullptr); }},
    {"PurchasedItemsMissing", R"({"ExtendedCommodities":[{"ItemId":1}]})", true, false, nullptr},
    {"NullOrNonArrayPurchasedItemsAddNothing",
     R"({"ExtendedCommodities":[{"ItemId":5,"PurchasedItems":null},{"ItemId":6,"PurchasedItems":{}},
         {"ItemId":5,"PurchasedItems":[{"TargetId":108001002,"Weights":[]}]}]})",
     false, true,
     [](const RemoteConfig& r) {
         // Id 5 occurs twice, but its first list is null and adds no entry, so the second is no
         // duplicate as it is in DuplicateItemId. Id 6 has an object in place of an array and gets
         // no entry either.
         const std::vector<CountingItemWithWeight>* items = nullptr;
         ASSERT_TRUE(r.TryGetExtendedCommodityConfig(5, items));
         EXPECT_EQ(items->size(), 1u);
         EXPECT_FALSE(r.TryGetExtendedCommodityConfig(6, items));
     }},
    {"UnknownTargetIsSkipped",
     R"({"ExtendedCommodities":[{"ItemId":5,"PurchasedItems":[{"TargetId":999,"Weights":[]},
         {"TargetId":108001002,"Weights":[]}]}]})",
     true, true,
     [](const RemoteConfig& r) {
         // The fake getter has no record 999, so that item is dropped with a warning; of the two
         // items only 108001002 remains.
         const std::vector<CountingItemWithWeight>* items = nullptr;
         ASSERT_TRUE(r.TryGetExtendedCommodityConfig(5, items));
         EXPECT_EQ(items->size(), 1u);
     }},
    {"NullWeightsAreSkipped",
     R"({"ExtendedCommodities":[{"ItemId":5,"PurchasedItems":[{"TargetId":108001002,"Weights":null}]}]})",
     true, true,
     [](const RemoteConfig& r) {
         // Only the item is dropped here. The entry for id 5 still exists with an empty list,
         // whereas a null PurchasedItems leaves no entry at all.
         const std::vector<CountingItemWithWeight>* items = nullptr;
         ASSERT_TRUE(r.TryGetExtendedCommodityConfig(5, items));
         EXPECT_TRUE(items->empty());
     }},
    {"MissingWeightsFail",
     R"({"ExtendedCommodities":[{"ItemId":5,"PurchasedItems":[{"TargetId":108001002}]}]})", true, false,
     nullptr},
    {"GiftCommodityFailureDoesNotEndTheFile",
     R"({"ExtendedCommodities":[],"GiftCommodity":{"Enabled":true,"HideIds":[1,"2"]}})", false, true,
     [](const RemoteConfig& r) { EXPECT_EQ(r.GetGiftCommodityRemoteConfig(), nullptr); }},
};

TEST_P(RemoteConfigFailure, EndsThatFileOnly) {
    const FailureCase& c = GetParam();
    remote.Initialize(c.channelText);
    // Asks whether there was a warning, not how many, so a row does not depend on the number of
    // lines a failure writes.
    EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warns);
    EXPECT_EQ(remote.HasInitialized(), c.hasInitialized);
    // Rows built with nullptr hold an empty function, and calling that would throw.
    if (c.check) c.check(remote);
}

// The lambda names each instance after its row, so a failing case shows up by name and not by
// index.
INSTANTIATE_TEST_SUITE_P(Rules, RemoteConfigFailure, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A section that fails half-way never replaces the record in service.
TEST_F(RemoteConfigTest, HalfParsedSectionsNeverReachService) {
    remote.Initialize(Testing::ReadRemoteFixture("RemoteConfig.json"));
    // Stops here if the baseline is not clean, since the checks below need the channel's records
    // in service.
    ASSERT_TRUE(log.Lines().empty());

    // The first unit is complete and the second lacks UnitType and UnitId. One bad unit rejects
    // the whole section, so neither the AppId "half" nor the good unit may show up.
    remote.InitializeCommon(
        R"({"AdsConfigs":{"AppId":"half","AppName":"x","UnitConfigs":[{"Cd":1,"UnitType":1,"UnitId":"u"},{"Cd":1}]}})");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kFailed));
    EXPECT_EQ(remote.GetAdsConfig()->AppId, "ch-app");
    EXPECT_EQ(remote.GetAdsConfig()->UnitConfigs.size(), 2u);

    // Item 7 is valid and item 8 has no PurchasedItems. The map must change as a whole or not at
    // all: 116006001 keeps its 2 items and 7 is not found.
    remote.InitializeCommon(R"({"ExtendedCommodities":[{"ItemId":7,"PurchasedItems":[]},{"ItemId":8}]})");
    EXPECT_EQ(ExtendedCount(116006001), 2u);
    EXPECT_EQ(ExtendedCount(7), std::size_t(-1));

    remote.InitializeCommon(
        R"({"ExtendedCommodities":[],"GiftCommodity":{"Enabled":false,"HideIds":[5,"x"]}})");
    // The failed section carried Enabled false and a valid id 5 before the bad "x"; neither may
    // reach the record of the channel file.
    const GiftCommodityRemoteConfig* gift = remote.GetGiftCommodityRemoteConfig();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->Enabled);
    EXPECT_EQ(gift->HideIds, (std::vector<std::int32_t>{116003001, 116003002}));
}

TEST_F(RemoteConfigTest, CrazyAdsKeepsTheDaysReadBeforeABadOne) {
    // Unlike the hide ids of the gift section, a bad day does not reject its section. Reading
    // stops at "x" without a log line: 1 is kept, 3 is never reached, and the record goes into
    // service.
    remote.InitializeCommon(
        R"({"ExtendedCommodities":[],"CrazyAds":{"Enabled":true,"Prob":20,"CrazyDays":[1,"x",3]}})");
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_NE(remote.GetCrazyAdsConfig(), nullptr);
    EXPECT_EQ(remote.GetCrazyAdsConfig()->CrazyDays, (std::vector<std::int32_t>{1}));

    // A missing Prob does fail the section, with a warning, and the record from the load above
    // stays with its 20.
    remote.InitializeCommon(R"({"ExtendedCommodities":[],"CrazyAds":{"Enabled":true}})");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kFailed));
    EXPECT_EQ(remote.GetCrazyAdsConfig()->Prob, 20);
}

TEST_F(RemoteConfigTest, UpdateIsOfferedOnlyForANewerVersion) {
    // Versions compare part by part as numbers, not as text: 1.10 is newer than 1.9 because 10
    // exceeds 9. When one version runs out of parts the longer one is newer, even if the extra
    // part is 0, so 1.2.0 is offered to a game at 1.2 but not the reverse.
    struct Case {
        const char* game;
        const char* latest;
        bool offered;
    } cases[] = {
        {"1.0.0", "1.0.1", true},     {"1.0.0", "1.0.0", false}, {"1.2", "1.2.0", true},
        {"1.2.0", "1.2", false},      {"1.10", "1.9", false},    {"1.9", "1.10", true},
        {"2.0.0.1", "2.0.0.2", true},
    };
    for (const Case& c : cases) {
        // Each case gets its own version and RemoteConfig, so an offer stored by one case cannot
        // be mistaken for the result of the next. The version is declared first and so outlives
        // the object that is given it.
        Testing::FakeGameVersion game;
        game.version = c.game;
        RemoteConfig fresh(channel, configs, game);
        // The empty ExtendedCommodities array is needed: a channel file without that section
        // fails, and HasInitialized would stay false.
        fresh.Initialize(
            std::string(R"({"ExtendedCommodities":[],"AppUpdate":{"Enabled":true,"LatestVersion":")") +
            c.latest + R"(","Title":"t","Content":"c","Url":"https://a.b/","Force":false}})");
        EXPECT_EQ(fresh.GetAppUpdateConfig() != nullptr, c.offered) << c.game << " vs " << c.latest;
        // Having no update to offer is a normal result and does not fail the file.
        EXPECT_TRUE(fresh.HasInitialized());
    }
}

}  // namespace
}  // namespace Brevant::Config
