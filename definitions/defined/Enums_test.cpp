/*
 * Pins the stored form of the enumerations in Enums.h. Each test builds a table in which a row
 * pairs the expected width, signedness and members, written out by hand, with what the compiler
 * and the reflection registry report for the type. Row collects the actual layout, and CheckRows
 * compares both sides. The expected numbers are literals on purpose: deriving them from the
 * enumerators would let a renumbering pass. The last test covers the bit test in IsBlocked and the
 * flags registration.
 */
#include "definitions/defined/Enums.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace Brevant::Defined {
namespace {

// One row per enumeration: its stored width and every member with its stored number.
struct EnumRow {
    // Non-owning pointer to the type information that Engine::TypeOf returns by reference. Row
    // stores its address, so that object has to outlive the table.
    const Engine::TypeInfo* type;
    // The expected half of the layout, typed by hand in each row. The width is in bytes: 4 for
    // std::int32_t, 2 for std::int16_t, 1 for std::uint8_t.
    std::size_t width;
    bool isSigned;
    // The measured half, filled in by Row from the underlying type.
    std::size_t actualWidth;
    bool actualSigned;
    // Expected members in registration order, since CheckRows compares them by index. The values
    // are 64-bit, which holds the number of any enumeration here without loss.
    std::vector<std::pair<std::string, std::int64_t>> members;
};

// The enumeration is known only as a template argument, so its size and signedness are captured
// here and stored as plain values. That lets rows of different enumerations share one vector.
template <class E>
EnumRow Row(std::size_t width, bool isSigned, std::vector<std::pair<std::string, std::int64_t>> members) {
    using U = std::underlying_type_t<E>;
    // Aggregate initialisation goes by position: the expected width and sign come before the
    // measured ones. Reordering the fields of EnumRow without this line could swap the two halves,
    // and the compiler might not object because their types match.
    return {&Engine::TypeOf<E>(), width, isSigned, sizeof(U), std::is_signed_v<U>, std::move(members)};
}

// Width, sign, name and number mismatches are reported and checking goes on. A missing entry list
// or a wrong member count is fatal and leaves this function at once, so the rows after it stay
// unchecked in that run. The fatal assertions also require the function to return void.
void CheckRows(const std::vector<EnumRow>& rows) {
    for (const EnumRow& row : rows) {
        // Adds the type name to each failure message inside the loop body. Without it a wrong
        // width would not show which row it came from.
        SCOPED_TRACE(row.type->Name());
        EXPECT_EQ(row.actualWidth, row.width);
        EXPECT_EQ(row.actualSigned, row.isSigned);
        const auto* entries = row.type->EnumEntries();
        // Has to come before the size check, which dereferences the pointer.
        ASSERT_NE(entries, nullptr);
        // Catches a member registered but not expected, or the reverse, and keeps the index below
        // within both lists.
        ASSERT_EQ(entries->size(), row.members.size());
        for (std::size_t i = 0; i < row.members.size(); ++i) {
            // Converting to std::string compares the text and not a pointer. A swap of two members
            // shows up here even when the set of names is unchanged.
            EXPECT_EQ(std::string((*entries)[i].name), row.members[i].first);
            // The expected name is appended because two unequal numbers alone would not tell which
            // member moved.
            EXPECT_EQ((*entries)[i].value, row.members[i].second) << row.members[i].first;
        }
    }
}

// Mixes 4-byte and 2-byte types, so a width changed to match a neighbour fails here even when the
// numbers still agree. StorylineMarkerType and IllustrationType start at 1, the other rows at 0.
TEST(EnumsTest, ScheduleAndStoryEnumerationsKeepTheirStoredNumbersAndWidths) {
    CheckRows({
        Row<ScheduleState>(4, true, {{"Invalid", 0}, {"Ongoing", 1}, {"Finished", 2}, {"EndBlocked", 3}}),
        Row<ScheduleCommandType>(4, true, {{"Unlock", 0}, {"Finish", 1}}),
        Row<ScheduleType>(2, true, {{"Undefined", 0}, {"Normal", 1}, {"Story", 2}, {"Gift", 3}}),
        Row<ScheduleNotificationState>(4, true, {{"On", 0}, {"Off", 1}}),
        Row<StoryScheduleNotificationState>(4, true, {{"On", 0}, {"Off", 1}}),
        Row<ScheduleDifferentViewState>(4, true, {{"On", 0}, {"Off", 1}}),
        Row<ScheduleVisitState>(2, true, {{"Default", 0}, {"Review", 1}, {"ReplayEnd", 2}}),
        Row<JumpTarget>(4, true,
                        {{"Chat", 0},
                         {"Timeline", 1},
                         {"Contact", 2},
                         {"AboutMe", 3},
                         {"Schedule", 4},
                         {"Investigation", 5},
                         {"MemoirZhoumingxuan", 6},
                         {"MemoirLiweiya", 7},
                         {"MemoirXiaoman", 8},
                         {"MemoirSunruolan", 9},
                         {"DialogueTree", 10},
                         {"Shop", 11},
                         {"SpecialChatRoom", 12},
                         {"BatterySmith", 13},
                         {"End", 14}}),
        Row<EndType>(2, true, {{"Small", 0}, {"Big", 1}}),
        Row<StorylineMarkerType>(2, true, {{"PeeperSecret", 1}}),
        Row<IllustrationType>(2, true, {{"MainLine", 1}, {"InteractionRoom", 2}}),
    });
}

// VornChatActorType is the one row here that starts at 1.
TEST(EnumsTest, MessengerAndDialogueEnumerationsKeepTheirStoredNumbersAndWidths) {
    CheckRows({
        Row<VornChatTheme>(4, true, {{"Normal", 0}, {"Anonymous", 1}}),
        Row<VornChatActorType>(2, true, {{"Left", 1}, {"Right", 2}}),
        Row<SayEffect>(4, true, {{"Nothing", 0}, {"Shake", 1}, {"ShakeOnce", 2}}),
        Row<ChangeBackgroundEffect>(4, true,
                                    {{"Fade", 0},
                                     {"DirectShow", 1},
                                     {"Shake", 2},
                                     {"OpenEyeOnce", 3},
                                     {"OpenEyeMultipleBlur", 4},
                                     {"ShakeOnce", 5}}),
        Row<AudioMode>(4, true, {{"Effect", 0}, {"Ambient", 1}}),
        Row<MusicStopMode>(2, true, {{"Default", 0}, {"FadeOut", 1}}),
        Row<MuteState>(2, true, {{"Unmute", 0}, {"Mute", 1}}),
    });
}

// The ContactEnum names are non-ASCII literals compared with the registered text, so source
// encoding matters in both files. The ContactId row keeps its gaps: 102001003, 102001005,
// 102001103.
TEST(EnumsTest, ContactEnumerationsKeepTheirStoredNumbersAndWidths) {
    CheckRows({
        Row<ContactPropertyType>(4, true,
                                 {{"FavorToQNT", 1},
                                  {"Confidence", 2},
                                  {"Tolerance", 3},
                                  {"InteractionPoint", 4},
                                  {"FavorToZMX", 5},
                                  {"FavorToDV", 6},
                                  {"FavorToSRQ", 7},
                                  {"FavorToLWY", 8},
                                  {"FavorToKQ", 9},
                                  {"FavorToXJ", 10}}),
        Row<ContactBlockedScenario>(4, true, {{"ContactList", 1}, {"AppointDetective", 2}}),
        Row<ContactEntranceType>(2, true,
                                 {{"RecordUtterance", 1},
                                  {"SendFlower", 2},
                                  {"Story", 3},
                                  {"ComingSoon", 4},
                                  {"DressUp", 5},
                                  {"Vent", 6},
                                  {"WhackAMole", 7},
                                  {"AnonymousChat", 8},
                                  {"WhackAMoleLWY", 9}}),
        Row<ContactEnum>(2, true,
                         {{"周明轩", 1},
                          {"孙若岚", 2},
                          {"秦念棠", 3},
                          {"小满", 4},
                          {"莉薇娅", 5},
                          {"乐乐", 6},
                          {"朵朵", 7},
                          {"多米", 8},
                          {"妈妈", 9},
                          {"岚音", 10},
                          {"蔻妮", 11},
                          {"小霁", 12}}),
        Row<ContactId>(4, true,
                       {{"Invalid", 0},
                        {"Zhoumingxuan", 102001001},
                        {"Sunruolan", 102001002},
                        {"Liuyufang", 102001003},
                        {"Liweiya", 102001005},
                        {"Xiaoman", 102001103}}),
        Row<DressUpType>(2, true, {{"Cloth", 1}, {"Expression", 2}, {"Background", 3}, {"Line", 4}}),
        Row<VentPropType>(2, true, {{"Beat", 0}, {"Threaten", 1}}),
    });
}

// LeadType expects one unsigned byte. Changing it to a signed byte would keep the width and both
// numbers, and only the sign check would notice.
TEST(EnumsTest, InvestigationAndMemoryEnumerationsKeepTheirStoredNumbersAndWidths) {
    CheckRows({
        Row<MemoryState>(4, true, {{"Unchecked", 0}, {"Checked", 1}}),
        Row<LeadType>(1, false, {{"Unlocked", 1}, {"Investigated", 2}}),
        Row<DetectiveState>(4, true, {{"Idle", 0}, {"Investigating", 1}}),
        Row<InvestigationRecordState>(4, true, {{"Investigating", 0}, {"Committed", 1}, {"Finished", 2}}),
    });
}

// Holds the rows with skipped numbers: PaymentType goes from 0 to 2, and PatchTiming from 0 to 11.
// Both gaps are intended expectations, not omissions.
TEST(EnumsTest, ShopDeviceAndEventEnumerationsKeepTheirStoredNumbersAndWidths) {
    CheckRows({
        Row<IconSizeType>(4, true, {{"Size1X1", 0}, {"Size2X2", 1}, {"Size3X1", 2}, {"Size4X1", 3}}),
        Row<WeatherType>(2, true,
                         {{"Sunny", 0}, {"Overcast", 1}, {"LightRain", 2}, {"HeavyRain", 3}, {"Snow", 4}}),
        Row<NetworkState>(2, true, {{"NoNetwork", 0}, {"MobileNetwork", 1}, {"WifiNetwork", 2}}),
        Row<BatterySmithState>(2, true, {{"None", 0}, {"PermVip", 1}, {"PeriodVip", 2}}),
        Row<PaymentType>(2, true, {{"NotSpecified", 0}, {"Ads", 2}, {"GCoin", 3}, {"Hp", 4}}),
        Row<PurchaseCountResetType>(2, true, {{"NeverReset", 0}, {"ResetByDay", 1}}),
        Row<ProductType>(4, true, {{"Consumable", 0}, {"NonConsumable", 1}, {"Subscription", 2}}),
        Row<ShopTabType>(2, true, {{"GoldenFinger", 0}, {"Gift", 1}}),
        Row<UpdateMailType>(1, false, {{"MarkAsRead", 0}, {"MarkAsClaimed", 1}}),
        Row<PatchTiming>(2, true, {{"NotSpecified", 0}, {"OnGameSceneLoaded", 11}}),
        Row<HideAndSeekEventState>(2, true, {{"NotInit", 0}, {"Invalid", 1}, {"Ongoing", 2}}),
        Row<HideAndSeekRewardState>(2, true, {{"NoClaim", 0}, {"Claimable", 1}, {"Claimed", 2}}),
        Row<HideAndSeekPage>(2, true,
                             {{"DesktopApp", 1},
                              {"VornChatHistory", 2},
                              {"VornChatAboutMe", 3},
                              {"VornChatContact", 4},
                              {"Memoir", 5},
                              {"BatterySmith", 6},
                              {"InteractRoom", 7},
                              {"ShopNormal", 8},
                              {"ShopGift", 9}}),
        Row<HideAndSeekTarget>(2, true,
                               {{"NotSpecified", 0},
                                {"Zhoumingxuan", 1},
                                {"Liweiya", 2},
                                {"Vivarever", 3},
                                {"ProducerCat", 4},
                                {"OperationCat", 5},
                                {"QaCat", 6},
                                {"ArtCat", 7},
                                {"ProgrammerCat", 8},
                                {"PlannerCat", 9}}),
    });
}

TEST(EnumsTest, BlockedScenarioIsTestedBitByBit) {
    // The value 3 is 1 | 2 and has no enumerator. The cast is well defined because the underlying
    // type is fixed, so any std::int32_t value is valid for the enum.
    const auto both = static_cast<ContactBlockedScenario>(3);
    const auto none = static_cast<ContactBlockedScenario>(0);
    EXPECT_TRUE(IsBlocked(both, ContactBlockedScenario::ContactList));
    EXPECT_TRUE(IsBlocked(both, ContactBlockedScenario::AppointDetective));
    // With no bits set, each AND gives 0. An equality test in IsBlocked would pass these two lines
    // but fail the two above, where 3 equals neither 1 nor 2.
    EXPECT_FALSE(IsBlocked(none, ContactBlockedScenario::ContactList));
    EXPECT_FALSE(IsBlocked(none, ContactBlockedScenario::AppointDetective));
    // Ties the flags registration to the bit arithmetic. The member row in the contact test would
    // still pass if the type were registered as an ordinary enumeration.
    EXPECT_TRUE(Engine::TypeOf<ContactBlockedScenario>().EnumIsFlags());
}

}  // namespace
}  // namespace Brevant::Defined
