#include "logic/testing/ItemClassStandIns.h"

#include "framework/items/ItemBase.h"
#include "logic/app/ItemApp.h"
#include "logic/branch/ItemBranch.h"
#include "logic/dressup/ItemDressUpItem.h"
#include "logic/ends/ItemEnd.h"
#include "logic/memory/ItemIllustration.h"
#include "logic/memory/ItemMemory.h"
#include "logic/schedule/IScheduleContent.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/testing/ItemSeamStandIns.h"
#include "logic/unlockgraph/ILeadProgress.h"
#include "logic/detective/ItemDetective.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyItems.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Testing {

// One list for the whole process, created on first use. Nothing in this file empties it, so a test
// that counts entries should clear it or measure from its own starting size.
std::vector<StandInSetup>& StandInSetups() {
    static std::vector<StandInSetup> setups;
    return setups;
}

namespace StandIn {
using App::ItemApp;
// The module's own base, so that every stand-in dress-up item tells the room of its pick.
using InteractiveRoom::DressUp::ItemDressUpItem;
using TK::GameBase::ItemBase;

// The flag is true only when all four services are present; a single missing one makes it false.
// It tells the state at the moment the id is set, so services injected later do not change the
// entry.
void RecordStandInSetup(const ItemBase& item) {
    StandInSetups().push_back(
        {item.ItemId(), item.configGetter && item.dateTime && item.sendNotification && item.SignalBus});
}

#define BREVANT_ITEM_STAND_IN(Class, Base)                         \
    class Class : public Base {                                    \
        ENGINE_TYPE(Class, Base)                                   \
    protected:                                                     \
        void OnItemIdSet() override { RecordStandInSetup(*this); } \
    };

// The content a schedule opens: the seam's answers are saved fields, so they survive a load.
#define BREVANT_CONTENT_STAND_IN(Class)                                                 \
    class Class : public ItemBase, public ScheduleContentStandIn {                      \
        ENGINE_TYPE(Class, ItemBase, ScheduleContentStandIn)                            \
        bool checked = false;                                                           \
        bool ended = false;                                                             \
        bool allCluesFound = true;                                                      \
        bool ContentChecked() const override { return checked; }                        \
        bool ContentEnded() const override { return ended; }                            \
        bool AllCluesFound() const override { return allCluesFound; }                   \
        void SetChecked(bool v) override { checked = v; }                               \
        void SetEnded(bool v) override { ended = v; }                                   \
        void SetAllCluesFound(bool v) override { allCluesFound = v; }                   \
        static void DescribeType(Engine::TypeBuilder<Class>& t) {                       \
            t.Field("checked", &Class::checked)                                         \
                .Field("ended", &Class::ended)                                          \
                .Field("allCluesFound", &Class::allCluesFound);                         \
        }                                                                               \
    protected:                                                                          \
        void OnItemIdSet() override {                                                   \
            StandInSetups().push_back(                                                  \
                {ItemId(), configGetter && dateTime && sendNotification && SignalBus}); \
        }                                                                               \
    };

// Bases as the item classes have them.
BREVANT_ITEM_STAND_IN(ItemPlayer, ItemContact)
BREVANT_ITEM_STAND_IN(ItemDetective, ItemBase)
BREVANT_CONTENT_STAND_IN(ItemSpecialChat)
BREVANT_CONTENT_STAND_IN(ItemChat)
BREVANT_ITEM_STAND_IN(ItemAnonymousChat, ItemBase)
BREVANT_ITEM_STAND_IN(ItemCurrency, ItemBase)
BREVANT_ITEM_STAND_IN(ItemHp, ItemCurrency)
// A lead's progress is a saved field that tests set.
class ItemLead : public ItemBase, public UnlockScheduleGraph::ILeadProgress {
    // Written out by hand because the plain macro takes a single base and no fields, while this
    // class also answers ILeadProgress from a field of its own.
    ENGINE_TYPE(ItemLead, ItemBase, UnlockScheduleGraph::ILeadProgress)
public:
    // Returns the field as it is, with no rule applied, so a test can put the lead in any state
    // directly.
    Defined::LeadType GetLeadType() const override { return leadType; }
    Defined::LeadType leadType = Defined::LeadType::Unlocked;
    // Describing the field to the reflection is what makes it a saved one; the default Unlocked
    // holds until a test or a load sets another value.
    static void DescribeType(Engine::TypeBuilder<ItemLead>& t) { t.Field("leadType", &ItemLead::leadType); }

protected:
    void OnItemIdSet() override { RecordStandInSetup(*this); }
};
// Defining a class here does not register it: it must also be named in All below. ItemProp is not,
// and serves only as the base of ItemVentProp. A base has to be written above the classes built on
// it.
BREVANT_ITEM_STAND_IN(ItemExtendedCommodity, ItemCommodity)
BREVANT_ITEM_STAND_IN(ItemHpPackCommodity, ItemCommodity)
BREVANT_ITEM_STAND_IN(ItemInfiniteHpCommodity, ItemCommodity)
BREVANT_ITEM_STAND_IN(ItemAddCurrencyCommodity, ItemCommodity)
BREVANT_ITEM_STAND_IN(ItemGiftCommodity, ItemCommodity)
BREVANT_ITEM_STAND_IN(ItemRecoverHpCommodity, ItemCommodity)
BREVANT_ITEM_STAND_IN(ItemUnlockItemCommodity, ItemCommodity)
BREVANT_ITEM_STAND_IN(ItemCommandBoundCommodity, ItemCommodity)
BREVANT_ITEM_STAND_IN(ItemStory, ItemBase)
BREVANT_ITEM_STAND_IN(ItemNormalQuiz, ItemBase)
BREVANT_ITEM_STAND_IN(ItemFlower, ItemBase)
BREVANT_ITEM_STAND_IN(ItemCloth, ItemDressUpItem)
BREVANT_ITEM_STAND_IN(ItemContactBackground, ItemDressUpItem)
BREVANT_ITEM_STAND_IN(ItemLine, ItemDressUpItem)
BREVANT_ITEM_STAND_IN(ItemExpression, ItemDressUpItem)
BREVANT_ITEM_STAND_IN(ItemProp, ItemBase)
BREVANT_ITEM_STAND_IN(ItemVentProp, ItemProp)
BREVANT_ITEM_STAND_IN(ItemSecret, ItemBase)
BREVANT_ITEM_STAND_IN(ItemSeason, ItemBase)
BREVANT_ITEM_STAND_IN(ItemDesktopBackground, ItemDressUpItem)
BREVANT_ITEM_STAND_IN(ItemDesktopLine, ItemDressUpItem)
BREVANT_ITEM_STAND_IN(ItemPortrait, ItemDressUpItem)
BREVANT_ITEM_STAND_IN(ItemPortraitBox, ItemDressUpItem)
BREVANT_ITEM_STAND_IN(ItemFirecracker, ItemBase)
BREVANT_ITEM_STAND_IN(ItemSetting, ItemApp)
BREVANT_ITEM_STAND_IN(ItemWeatherApp, ItemApp)
BREVANT_ITEM_STAND_IN(ItemShop, ItemApp)
BREVANT_ITEM_STAND_IN(ItemTreasure, ItemApp)
BREVANT_ITEM_STAND_IN(ItemInteractionRoom, ItemApp)
BREVANT_ITEM_STAND_IN(ItemMail, ItemApp)
BREVANT_ITEM_STAND_IN(BatterySmith, ItemApp)
#undef BREVANT_ITEM_STAND_IN
#undef BREVANT_CONTENT_STAND_IN
}  // namespace StandIn

namespace {
template <class T>
void RegisterUnlessPresent() {
    const Engine::TypeInfo& type = Engine::TypeOf<T>();
    if (!Engine::TypeRegistry::Find(type.Name())) Engine::TypeRegistry::Register(type);
}

// A list of types handled at compile time. Adding a class to the list is enough for it to be
// registered, named and recognised, as each function expands over the same pack.
template <class... T>
struct StandIns {
    static void Register() { (RegisterUnlessPresent<T>(), ...); }
    // The views copy no characters, so they rely on the type infos keeping their names alive.
    static std::vector<std::string_view> Names() { return {std::string_view(Engine::TypeOf<T>().Name())...}; }
    static bool Contains(const Engine::TypeInfo* type) { return ((type == &Engine::TypeOf<T>()) || ...); }
};

using namespace StandIn;
using All =
    StandIns<ItemContact, ItemPlayer, ItemDetective, ItemSpecialChat, ItemChat, ItemAnonymousChat,
             ItemCurrency, ItemHp, ItemLead, ItemExtendedCommodity,
             ItemHpPackCommodity, ItemInfiniteHpCommodity, ItemAddCurrencyCommodity, ItemGiftCommodity,
             ItemRecoverHpCommodity, ItemUnlockItemCommodity, ItemCommandBoundCommodity, ItemStory,
             ItemNormalQuiz, ItemFlower, ItemCloth, ItemContactBackground, ItemLine, ItemExpression,
             ItemVentProp, ItemSecret, ItemSeason, ItemDesktopBackground, ItemDesktopLine,
             ItemPortrait, ItemPortraitBox, ItemFirecracker, ItemSetting, ItemWeatherApp, ItemShop,
             ItemTreasure, ItemInteractionRoom, ItemMail, BatterySmith>;
// Classes of the table whose module has landed: named so that the list stays whole.
using Landed = StandIns<App::ItemApp, Schedule::ItemSchedule, Memory::ItemMemory, Illustration::ItemIllustration,
                        Branch::ItemBranch, Ends::ItemEnd, VornChat::Timeline::ItemTimelineChannelSet, VornChat::Timeline::ItemTimeline,
                        VornChat::Timeline::Reply::ItemReplyText, VornChat::Timeline::Reply::ItemReplyImage,
                        VornChat::Timeline::Reply::ItemReplyChoice>;
}  // namespace

// The static's initializer runs once, so later calls do nothing and any fixture may call this
// freely. The comma expression gives the void Register() a value to store.
void RegisterItemClassStandIns() {
    static const bool registered = (All::Register(), true);
    (void)registered;
}

bool SetStandInLeadType(TK::GameBase::ItemBase* item, Defined::LeadType type) {
    auto* lead = dynamic_cast<StandIn::ItemLead*>(item);
    if (lead) lead->leadType = type;
    // The real lead reaches Investigated only by being finished.
    if (auto* real = dynamic_cast<Detective::ItemLead*>(item); real && type == Defined::LeadType::Investigated) {
        real->FinishInvestigation();
        return true;
    }
    return lead != nullptr;
}

// The answer follows what the registry holds now: an unknown name, or one held by a real class,
// gives false.
bool IsStandIn(std::string_view className) {
    return All::Contains(Engine::TypeRegistry::Find(className));
}

const std::vector<std::string_view>& ItemClassNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all = All::Names();
        for (std::string_view name : Landed::Names()) all.push_back(name);
        return all;
    }();
    return names;
}

}  // namespace Brevant::BusinessLogic::Testing
