/*
 * Checks the family predicates against a hand-written table of major and minor numbers that is
 * independent of the macro list the checker is built from. Every predicate is called through a
 * member pointer, which lets two loops cover the full cross product of predicates and families.
 * The first test builds well-formed ids with IdOf and expects a match only on the diagonal. The
 * second feeds ids that belong to no family, then spot-checks two families that share a major
 * number.
 */
#include "logic/items/ConfigChecker.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Brevant::BusinessLogic::Item {
namespace {

using Predicate = bool (IConfigChecker::*)(std::int32_t) const;
// One expected row: the predicate under test, its name for failure messages, and the two numbers
// from which matching ids are built.
struct Family {
    const char* name;
    Predicate test;
    std::int32_t major;
    std::int32_t minor;
};

// The 67 predicates in slot order, with the family each one recognises.
const std::vector<Family>& AllFamilies() {
    using C = IConfigChecker;
    // Built once, on the first call, and returned by reference afterwards. The rows therefore keep
    // their addresses, which the first test relies on when it compares rows by pointer.
    static const std::vector<Family> families = {
        {"IsItemApp", &C::IsItemApp, 101, 1},
        {"IsItemDesktop", &C::IsItemDesktop, 101, 2},
        {"IsItemAppIcon", &C::IsItemAppIcon, 101, 3},
        {"IsItemContact", &C::IsItemContact, 102, 1},
        {"IsItemContactProperty", &C::IsItemContactProperty, 102, 2},
        {"IsItemPlayer", &C::IsItemPlayer, 102, 3},
        {"IsItemDetective", &C::IsItemDetective, 102, 4},
        {"IsItemLead", &C::IsItemLead, 103, 1},
        {"IsItemTimeline", &C::IsItemTimeline, 104, 1},
        {"IsItemReplyChoice", &C::IsItemReplyChoice, 104, 2},
        {"IsItemReplyText", &C::IsItemReplyText, 104, 3},
        {"IsItemReplyImage", &C::IsItemReplyImage, 104, 4},
        {"IsItemLocation", &C::IsItemLocation, 104, 5},
        {"IsItemReplyForest", &C::IsItemReplyForest, 104, 6},
        {"IsItemReplyPack", &C::IsItemReplyPack, 104, 7},
        {"IsItemTimelineChannelSet", &C::IsItemTimelineChannelSet, 104, 8},
        {"IsItemNewbieGuide", &C::IsItemNewbieGuide, 106, 2},
        {"IsItemChat", &C::IsItemChat, 107, 1},
        {"IsItemSpecialChat", &C::IsItemSpecialChat, 107, 2},
        {"IsItemAnonymousChat", &C::IsItemAnonymousChat, 107, 3},
        {"IsItemCurrency", &C::IsItemCurrency, 108, 1},
        {"IsItemHp", &C::IsItemHp, 108, 2},
        {"IsItemSchedule", &C::IsItemSchedule, 109, 1},
        {"IsItemFileItem", &C::IsItemFileItem, 113, 1},
        {"IsItemFileImage", &C::IsItemFileImage, 113, 2},
        {"IsItemMemory", &C::IsItemMemory, 114, 1},
        {"IsItemMusic", &C::IsItemMusic, 115, 1},
        {"IsItemEffect", &C::IsItemEffect, 115, 2},
        {"IsItemShopCommodity", &C::IsItemShopCommodity, 116, 1},
        {"IsItemInfiniteHpCommodity", &C::IsItemInfiniteHpCommodity, 116, 2},
        {"IsItemRecoverConstantHPCommodity", &C::IsItemRecoverConstantHPCommodity, 116, 3},
        {"IsItemGiftCommodity", &C::IsItemGiftCommodity, 116, 4},
        {"IsItemAddCurrencyCommodity", &C::IsItemAddCurrencyCommodity, 116, 5},
        {"IsItemExtendedCommodity", &C::IsItemExtendedCommodity, 116, 6},
        {"IsItemUnlockItemCommodity", &C::IsItemUnlockItemCommodity, 116, 7},
        {"IsItemCommandBoundCommodity", &C::IsItemCommandBoundCommodity, 116, 8},
        {"IsItemHpPackCommodity", &C::IsItemHpPackCommodity, 116, 9},
        {"IsItemJumpToShoppingLink", &C::IsItemJumpToShoppingLink, 117, 1},
        {"IsItemBranch", &C::IsItemBranch, 118, 1},
        {"IsItemWeather", &C::IsItemWeather, 119, 1},
        {"IsItemAds", &C::IsItemAds, 120, 1},
        {"IsItemIllustration", &C::IsItemIllustration, 121, 1},
        {"IsItemStory", &C::IsItemStory, 122, 1},
        {"IsItemFlower", &C::IsItemFlower, 123, 1},
        {"IsItemDressUp", &C::IsItemDressUp, 125, 1},
        {"IsItemDressUpItem", &C::IsItemDressUpItem, 129, 1},
        {"IsItemLine", &C::IsItemLine, 129, 2},
        {"IsItemExpression", &C::IsItemExpression, 129, 3},
        {"IsItemContactBackground", &C::IsItemContactBackground, 129, 4},
        {"IsItemCloth", &C::IsItemCloth, 129, 5},
        {"IsItemPortraitBox", &C::IsItemPortraitBox, 129, 6},
        {"IsItemPortrait", &C::IsItemPortrait, 129, 7},
        {"IsItemDesktopBackground", &C::IsItemDesktopBackground, 129, 8},
        {"IsItemDesktopLine", &C::IsItemDesktopLine, 129, 9},
        {"IsItemRecordedUtterance", &C::IsItemRecordedUtterance, 130, 1},
        {"IsItemProp", &C::IsItemProp, 131, 1},
        {"IsItemVentProp", &C::IsItemVentProp, 131, 2},
        {"IsItemUnblockUser", &C::IsItemUnblockUser, 132, 1},
        {"IsItemSecret", &C::IsItemSecret, 133, 1},
        {"IsItemSeason", &C::IsItemSeason, 134, 1},
        {"DeZizaDevuzezUduvuZeruvuzaru", &C::DeZizaDevuzezUduvuZeruvuzaru, 135, 1},
        {"IsItemContactScheduleAvatarRef", &C::IsItemContactScheduleAvatarRef, 136, 1},
        {"IsItemBill", &C::IsItemBill, 137, 1},
        {"IsItemNormalQuiz", &C::IsItemNormalQuiz, 138, 1},
        {"IsItemMarketingEvent", &C::IsItemMarketingEvent, 139, 1},
        {"IsItemFirecracker", &C::IsItemFirecracker, 140, 1},
        {"IsItemEnd", &C::IsItemEnd, 141, 1},
    };
    return families;
}

// Packs the three parts into decimal digits: 102, 2 and 1 give 102'002'001. Minor and serial must
// stay below 1000, since a serial of 1000 would carry into the minor number and name another
// family.
std::int32_t IdOf(std::int32_t major, std::int32_t minor, std::int32_t serial) {
    return major * 1'000'000 + minor * 1'000 + serial;
}

// Each predicate accepts the first, a middle and the last serial of its own family and
// rejects every other family: the families are disjoint.
TEST(ConfigCheckerTest, EachPredicateRecognisesItsFamilyAlone) {
    // A row missing from the table would simply go untested, so the count is pinned first; ASSERT
    // ends the test here if it differs.
    ASSERT_EQ(AllFamilies().size(), 67u);
    ConfigChecker checker;
    for (const Family& own : AllFamilies()) {
        // 0 and 999 are the edges of the three serial digits; one step further in either direction
        // lands in a neighbouring minor number.
        for (std::int32_t serial : {0, 1, 500, 999}) {
            for (const Family& other : AllFamilies()) {
                const std::int32_t id = IdOf(other.major, other.minor, serial);
                // Both loops walk the same vector, so equal addresses mean the same row and the
                // expected answer is true only there. With 67 predicates, 4 serials and 67
                // families this makes 17,956 checks.
                EXPECT_EQ((checker.*own.test)(id), &own == &other) << own.name << " of " << id;
            }
        }
    }
}

TEST(ConfigCheckerTest, NeighbouringNumbersAreNoFamily) {
    ConfigChecker checker;
    // The same minor under the wrong major, the wrong minor under the right major, the
    // major alone, ids of fewer than nine digits, zero and negative ids.
    const std::int32_t ids[] = {999'001'001, 102'009'001, 102'000'001,  102,
                                1'001,       0,           -102'001'001, 2'147'483'647};
    // Each id misses in its own way: 999 is no major in the table, major 102 has minors 1 to 4 and
    // so neither 9 nor 0, and 1'001 has minor 1 but major 0. Negating the valid id 102'001'001
    // must not make it match, and the last value is the largest a 32-bit id can hold.
    for (std::int32_t id : ids) {
        for (const Family& family : AllFamilies())
            EXPECT_FALSE((checker.*family.test)(id)) << family.name << " " << id;
    }
    // Both families have major 108, so the minor number alone separates them: 2 is hp, 1 is
    // currency.
    EXPECT_TRUE(checker.IsItemHp(108'002'001));
    EXPECT_FALSE(checker.IsItemCurrency(108'002'001));
    EXPECT_TRUE(checker.IsItemCurrency(108'001'002));
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Item
