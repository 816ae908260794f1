/*
 * Turns an item id into a new item object by way of a small class index. ClassIndex maps the id to
 * that index, Make turns the index into a registered type and an object, and CreateItem then
 * injects the object and sets it up. ClassName uses the same index, so it names the class meant
 * for the id even while that class is unregistered and Make falls back to ItemBase. Construct has
 * to run first, as it supplies the checker and the container.
 */
#include "logic/items/ItemFactory.h"

#include <stdexcept>

#include "definitions/defined/Constants.h"
#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Item {

namespace {

using Predicate = bool (IConfigChecker::*)(std::int32_t) const;

// The test points into the interface, so calling it dispatches virtually to whichever checker was
// injected.
struct FamilyClass {
    Predicate test;
    std::string_view className;  // empty: told apart by the whole id (apps)
};

// The family tests in their fixed order. The families are disjoint, so the first test that
// matches decides; the timeline channel set is tested before the plain timeline.
constexpr std::array<FamilyClass, 42> kFamilies{{
    {&IConfigChecker::IsItemContact, "ItemContact"},
    {&IConfigChecker::IsItemPlayer, "ItemPlayer"},
    {&IConfigChecker::IsItemDetective, "ItemDetective"},
    {&IConfigChecker::IsItemTimelineChannelSet, "ItemTimelineChannelSet"},
    {&IConfigChecker::IsItemTimeline, "ItemTimeline"},
    {&IConfigChecker::IsItemReplyText, "ItemReplyText"},
    {&IConfigChecker::IsItemReplyImage, "ItemReplyImage"},
    {&IConfigChecker::IsItemReplyChoice, "ItemReplyChoice"},
    {&IConfigChecker::IsItemSpecialChat, "ItemSpecialChat"},
    {&IConfigChecker::IsItemChat, "ItemChat"},
    {&IConfigChecker::IsItemAnonymousChat, "ItemAnonymousChat"},
    {&IConfigChecker::IsItemSchedule, "ItemSchedule"},
    {&IConfigChecker::IsItemMemory, "ItemMemory"},
    {&IConfigChecker::IsItemCurrency, "ItemCurrency"},
    {&IConfigChecker::IsItemHp, "ItemHp"},
    {&IConfigChecker::IsItemLead, "ItemLead"},
    {&IConfigChecker::IsItemBranch, "ItemBranch"},
    {&IConfigChecker::IsItemExtendedCommodity, "ItemExtendedCommodity"},
    {&IConfigChecker::IsItemHpPackCommodity, "ItemHpPackCommodity"},
    {&IConfigChecker::IsItemInfiniteHpCommodity, "ItemInfiniteHpCommodity"},
    {&IConfigChecker::IsItemAddCurrencyCommodity, "ItemAddCurrencyCommodity"},
    {&IConfigChecker::IsItemGiftCommodity, "ItemGiftCommodity"},
    {&IConfigChecker::IsItemRecoverConstantHPCommodity, "ItemRecoverHpCommodity"},
    {&IConfigChecker::IsItemUnlockItemCommodity, "ItemUnlockItemCommodity"},
    {&IConfigChecker::IsItemCommandBoundCommodity, "ItemCommandBoundCommodity"},
    {&IConfigChecker::IsItemStory, "ItemStory"},
    {&IConfigChecker::IsItemNormalQuiz, "ItemNormalQuiz"},
    {&IConfigChecker::IsItemFlower, "ItemFlower"},
    {&IConfigChecker::IsItemCloth, "ItemCloth"},
    {&IConfigChecker::IsItemContactBackground, "ItemContactBackground"},
    {&IConfigChecker::IsItemLine, "ItemLine"},
    {&IConfigChecker::IsItemExpression, "ItemExpression"},
    {&IConfigChecker::IsItemVentProp, "ItemVentProp"},
    {&IConfigChecker::IsItemIllustration, "ItemIllustration"},
    {&IConfigChecker::IsItemSecret, "ItemSecret"},
    {&IConfigChecker::IsItemSeason, "ItemSeason"},
    {&IConfigChecker::IsItemDesktopBackground, "ItemDesktopBackground"},
    {&IConfigChecker::IsItemDesktopLine, "ItemDesktopLine"},
    {&IConfigChecker::IsItemPortrait, "ItemPortrait"},
    {&IConfigChecker::IsItemPortraitBox, "ItemPortraitBox"},
    {&IConfigChecker::IsItemFirecracker, "ItemFirecracker"},
    {&IConfigChecker::IsItemEnd, "ItemEnd"},
}};

struct AppClass {
    std::int32_t itemId;
    std::string_view className;
};

// Apps are told apart by the whole id; any other app id (the quiz app's too) is a plain app.
constexpr std::array<AppClass, 7> kApps{{
    {Constants::SettingAppId, "ItemSetting"},
    {Constants::WeatherAppId, "ItemWeatherApp"},
    {Constants::ShopAppId, "ItemShop"},
    {Constants::TreasureAppId, "ItemTreasure"},
    {Constants::InteractionRoomAppId, "ItemInteractionRoom"},
    {Constants::MailAppId, "ItemMail"},
    {Constants::BatterySmithAppId, "BatterySmith"},
}};
constexpr std::string_view kPlainApp = "ItemApp";
constexpr std::string_view kPlainItem = "ItemBase";

// Class indices: the families, the apps by id, the plain app, then the plain item.
constexpr std::size_t kFirstApp = kFamilies.size();
// With 42 families and 7 apps, indices 0 to 41 are families, 42 to 48 are apps, 49 is the plain
// app and 50 the plain item.
constexpr std::size_t kPlainAppIndex = kFirstApp + kApps.size();
constexpr std::size_t kPlainItemIndex = kPlainAppIndex + 1;
// Ties the tables to the size of resolved_, which is indexed by the same numbers. Adding a row
// without raising kClassCount stops the build instead of letting an index run past the array.
static_assert(kPlainItemIndex + 1 == ItemFactory::kClassCount);

// Inverse of the numbering above. The ranges are tested in ascending order, so the subtraction
// cannot go below zero: index 43 gives kApps[1], "ItemWeatherApp".
std::string_view NameAt(std::size_t index) {
    if (index < kFirstApp) return kFamilies[index].className;
    if (index < kPlainAppIndex) return kApps[index - kFirstApp].className;
    return index == kPlainAppIndex ? kPlainApp : kPlainItem;
}

}  // namespace

// Linear search through the families, then the app ids, ending at the plain item, so every id gets
// a valid index.
std::size_t ItemFactory::ClassIndex(std::int32_t itemId) const {
    // Without this check the member call below would go through a null pointer.
    if (!configChecker) throw std::logic_error("[ItemFactory]used before it was injected");
    for (std::size_t i = 0; i < kFamilies.size(); ++i) {
        if ((configChecker->*kFamilies[i].test)(itemId)) return i;
    }
    // No row of kFamilies tests for apps, so app ids always get this far. For example 101001011
    // matches the second row of kApps and yields 43, while 101001999 matches none and yields 49.
    if (configChecker->IsItemApp(itemId)) {
        for (std::size_t i = 0; i < kApps.size(); ++i) {
            if (kApps[i].itemId == itemId) return kFirstApp + i;
        }
        return kPlainAppIndex;
    }
    // Reached by ids of no family, such as 12345, and by families without a row, such as
    // 131001001.
    return kPlainItemIndex;
}

std::string_view ItemFactory::ClassName(std::int32_t itemId) const {
    return NameAt(ClassIndex(itemId));
}

// Looks the class up once and remembers it in resolved_, which is mutable so that this const
// method can fill it. Whatever goes wrong on the way ends in a plain ItemBase, so the caller gets
// an object either way.
std::unique_ptr<TK::GameBase::ItemBase> ItemFactory::Make(std::size_t index, std::int32_t itemId) const {
    // The plain item needs no registry lookup; its slot in resolved_ stays null.
    if (index != kPlainItemIndex) {
        const Engine::TypeInfo* type = resolved_[index];
        if (!type) {
            type = Engine::TypeRegistry::Find(NameAt(index));
            // Both conditions matter: the type must derive from ItemBase for the typed Create
            // below, and it must be creatable at all.
            if (type && !(type->IsA<TK::GameBase::ItemBase>() && type->CanCreate())) {
                TK::TKLog::LogError(
                    "[ItemFactory]{0} is registered but is no item class; {1} is made as ItemBase",
                    NameAt(index), itemId);
                type = nullptr;
            }
            // A failed lookup stores null, which reads as "not resolved yet", so the next creation
            // searches again and a class registered later is picked up.
            resolved_[index] = type;
        }
        if (type) {
            // An empty result is not returned but falls through to the plain item.
            if (auto item = type->Create<TK::GameBase::ItemBase>()) return item;
        }
    }
    return std::make_unique<TK::GameBase::ItemBase>(itemId);
}

std::unique_ptr<TK::GameBase::ItemBase> ItemFactory::CreateItem(std::int32_t itemId) {
    std::unique_ptr<TK::GameBase::ItemBase> item = Make(ClassIndex(itemId), itemId);
    // A missing container is logged but does not stop the creation: the item is still set up and
    // returned, only without its services.
    if (diContainer) {
        diContainer->Inject(*item);
    } else {
        TK::TKLog::LogError("[ItemFactory]no container was injected; item {0} is not injected", itemId);
    }
    item->Setup(itemId);
    return item;
}

}  // namespace Brevant::BusinessLogic::Item
