/*
 * Turns one list of item families into compile-time constants that can tell whether an item id
 * belongs to a family. The list is an X-macro: whoever expands it supplies a macro X that decides
 * what each row becomes. Here the rows become static ItemFamily members of ItemFamilies, and
 * ItemFamily::Contains does the matching through the framework's ConfigCheckerBase. Because the
 * list stays defined after this header, other code can expand the same rows for its own use
 * without a second copy.
 */
#pragma once

// The item families: the (major, minor) pair of a nine-digit item id MMMmmmnnn names what
// the id is (all contacts 102001nnn, all schedules 109001nnn ...). This one table serves the
// content loader (which ids a record class may carry) and the rules' family predicates.
//
//   X(predicate, family, major, minor), in the predicates' slot order.

#include <cstdint>

#include "framework/config/ConfigCheckerBase.h"

// A new family is one more row. Each row but the last ends in a backslash, and a missing one cuts
// the list short. Row order carries meaning for the predicates, so do not sort or regroup it. The
// majors are not continuous (there is no 105 or 124, for example), and 106 starts at minor 2, so
// neither number can be worked out from a row's position. A family name used twice fails to
// compile below, but a repeated number pair does not.
#define BREVANT_ITEM_FAMILIES(X)                                            \
    X(IsItemApp, App, 101, 1)                                               \
    X(IsItemDesktop, Desktop, 101, 2)                                       \
    X(IsItemAppIcon, AppIcon, 101, 3)                                       \
    X(IsItemContact, Contact, 102, 1)                                       \
    X(IsItemContactProperty, ContactProperty, 102, 2)                       \
    X(IsItemPlayer, Player, 102, 3)                                         \
    X(IsItemDetective, Detective, 102, 4)                                   \
    X(IsItemLead, Lead, 103, 1)                                             \
    X(IsItemTimeline, Timeline, 104, 1)                                     \
    X(IsItemReplyChoice, ReplyChoice, 104, 2)                               \
    X(IsItemReplyText, ReplyText, 104, 3)                                   \
    X(IsItemReplyImage, ReplyImage, 104, 4)                                 \
    X(IsItemLocation, Location, 104, 5)                                     \
    X(IsItemReplyForest, ReplyForest, 104, 6)                               \
    X(IsItemReplyPack, ReplyPack, 104, 7)                                   \
    X(IsItemTimelineChannelSet, TimelineChannelSet, 104, 8)                 \
    X(IsItemNewbieGuide, NewbieGuide, 106, 2)                               \
    X(IsItemChat, Chat, 107, 1)                                             \
    X(IsItemSpecialChat, SpecialChat, 107, 2)                               \
    X(IsItemAnonymousChat, AnonymousChat, 107, 3)                           \
    X(IsItemCurrency, Currency, 108, 1)                                     \
    X(IsItemHp, Hp, 108, 2)                                                 \
    X(IsItemSchedule, Schedule, 109, 1)                                     \
    X(IsItemFileItem, FileItem, 113, 1)                                     \
    X(IsItemFileImage, FileImage, 113, 2)                                   \
    X(IsItemMemory, Memory, 114, 1)                                         \
    X(IsItemMusic, Music, 115, 1)                                           \
    X(IsItemEffect, Effect, 115, 2)                                         \
    X(IsItemShopCommodity, ShopCommodity, 116, 1)                           \
    X(IsItemInfiniteHpCommodity, InfiniteHpCommodity, 116, 2)               \
    X(IsItemRecoverConstantHPCommodity, RecoverConstantHPCommodity, 116, 3) \
    X(IsItemGiftCommodity, GiftCommodity, 116, 4)                           \
    X(IsItemAddCurrencyCommodity, AddCurrencyCommodity, 116, 5)             \
    X(IsItemExtendedCommodity, ExtendedCommodity, 116, 6)                   \
    X(IsItemUnlockItemCommodity, UnlockItemCommodity, 116, 7)               \
    X(IsItemCommandBoundCommodity, CommandBoundCommodity, 116, 8)           \
    X(IsItemHpPackCommodity, HpPackCommodity, 116, 9)                       \
    X(IsItemJumpToShoppingLink, JumpToShoppingLink, 117, 1)                 \
    X(IsItemBranch, Branch, 118, 1)                                         \
    X(IsItemWeather, Weather, 119, 1)                                       \
    X(IsItemAds, Ads, 120, 1)                                               \
    X(IsItemIllustration, Illustration, 121, 1)                             \
    X(IsItemStory, Story, 122, 1)                                           \
    X(IsItemFlower, Flower, 123, 1)                                         \
    X(IsItemDressUp, DressUp, 125, 1)                                       \
    X(IsItemDressUpItem, DressUpItem, 129, 1)                               \
    X(IsItemLine, Line, 129, 2)                                             \
    X(IsItemExpression, Expression, 129, 3)                                 \
    X(IsItemContactBackground, ContactBackground, 129, 4)                   \
    X(IsItemCloth, Cloth, 129, 5)                                           \
    X(IsItemPortraitBox, PortraitBox, 129, 6)                               \
    X(IsItemPortrait, Portrait, 129, 7)                                     \
    X(IsItemDesktopBackground, DesktopBackground, 129, 8)                   \
    X(IsItemDesktopLine, DesktopLine, 129, 9)                               \
    X(IsItemRecordedUtterance, RecordedUtterance, 130, 1)                   \
    X(IsItemProp, Prop, 131, 1)                                             \
    X(IsItemVentProp, VentProp, 131, 2)                                     \
    X(IsItemUnblockUser, UnblockUser, 132, 1)                               \
    X(IsItemSecret, Secret, 133, 1)                                         \
    X(IsItemSeason, Season, 134, 1)                                         \
    X(DeZizaDevuzezUduvuZeruvuzaru, DizevazUduriDuzerovevi, 135, 1)         \
    X(IsItemContactScheduleAvatarRef, ContactScheduleAvatarRef, 136, 1)     \
    X(IsItemBill, Bill, 137, 1)                                             \
    X(IsItemNormalQuiz, NormalQuiz, 138, 1)                                 \
    X(IsItemMarketingEvent, MarketingEvent, 139, 1)                         \
    X(IsItemFirecracker, Firecracker, 140, 1)                               \
    X(IsItemEnd, End, 141, 1)

namespace Brevant::Defined {

// A pair of numbers that acts as a filter on ids. It is a type of its own, complete before
// ItemFamilies begins, because a class cannot hold static constexpr members of its own type, which
// is still incomplete inside its body.
struct ItemFamily {
    std::int32_t major = 0;
    std::int32_t minor = 0;

    // The minor type is looked at only when the major type matched.
    constexpr bool Contains(std::int32_t itemId) const {
        using C = TK::GameBase::ConfigCheckerBase;
        // The first test keeps zero and negative ids out of every family, even a
        // default-constructed {0, 0}. Take id 102001008: its major is 102 and its minor 1, so
        // Contact {102, 1} contains it, while ContactProperty {102, 2} matches the major and fails
        // on the minor. The last three digits play no part.
        return itemId > 0 && C::IsMajorType(itemId, major) && C::IsMinorType(itemId, minor);
    }
    // Compares both numbers, so two families are equal when they cover the same ids, whatever
    // names they were declared under.
    constexpr bool operator==(const ItemFamily&) const = default;
};

// Used as a namespace of constants, without any per-object data. The members are static constexpr
// and therefore implicitly inline, so including this header in several source files does not
// produce duplicate definitions.
struct ItemFamilies {
// Keeps the family name and the two numbers and ignores the predicate, which is there for other
// expansions of the list. The row for Hp becomes static constexpr ItemFamily Hp{108, 2}, so
// ItemFamilies::Hp.Contains(108002001) is true. The helper macro is undefined right after use so
// that its name does not reach the files that include this one.
#define BREVANT_ITEM_FAMILY_CONSTANT(predicate, family, major, minor) \
    static constexpr ItemFamily family{major, minor};
    // Expands to one member per row. No semicolon follows, because each expanded declaration
    // brings its own.
    BREVANT_ITEM_FAMILIES(BREVANT_ITEM_FAMILY_CONSTANT)
#undef BREVANT_ITEM_FAMILY_CONSTANT
};

}  // namespace Brevant::Defined
