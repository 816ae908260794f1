/*
 * Defines the authored records of story progress: schedules, memories, stories, branches, seasons,
 * endings and schedule-dependent avatars. They refer to one another by reference: stories and
 * seasons list schedules, and a schedule can unlock a chat or a memory. What kind a schedule is
 * gets worked out from its fields on each call, with nothing cached, and those predicates in turn
 * decide which dialogue tree it plays.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "definitions/helpers/ConfigHolder.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A memory of the memoir.
class MemoryConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(MemoryConfig, TK::GameBase::BaseConfig)
    ConfigRef<ContactConfig> Owner;
    std::string lockDescription;
    std::string OccurrenceTime;  // shown, "yyyy/MM/dd"
    // Played through a schedule whose jump target is a memoir one and whose ItemAutoUnlocked is
    // this memory; left unset, that schedule has no scene tree.
    Content::DialogueTreeRef Dialogue;
    PriceInfo Hp;  // batteries asked to open it
    std::int32_t Order = 0;
    bool EndAttached = false;
    Configs::Helpers::ConfigHolder MasterSchedule;
    static void DescribeType(Engine::TypeBuilder<MemoryConfig>& t) {
        // The quoted names are the keys used in the authored content. Renaming a member must leave
        // its string as it is, and a new member needs its own entry here to be described at all.
        t.Field("Owner", &MemoryConfig::Owner)
            .Field("lockDescription", &MemoryConfig::lockDescription)
            .Field("OccurrenceTime", &MemoryConfig::OccurrenceTime)
            .Field("Dialogue", &MemoryConfig::Dialogue)
            .Field("Hp", &MemoryConfig::Hp)
            .Field("Order", &MemoryConfig::Order)
            .Field("EndAttached", &MemoryConfig::EndAttached)
            .Field("MasterSchedule", &MemoryConfig::MasterSchedule);
    }
};

// A memory's date read from its OccurrenceTime.
struct MemoryDate {
    // Zeros mean no date has been read: ParseOccurrenceTime hands out a date only with year, month
    // and day at 1 or more.
    int Year = 0, Month = 0, Day = 0;
    // Compares year, month and day; no ordering is defined, so sorting needs its own comparison.
    bool operator==(const MemoryDate&) const = default;
};
// Exactly "yyyy/MM/dd" with a real calendar date; none for anything else (such a memory has no
// place in the memoir's years).
std::optional<MemoryDate> ParseOccurrenceTime(std::string_view text);

// One schedule: what it opens, its season, its gift chats and its endings.
class ScheduleConfig : public TK::GameBase::BaseConfig {
    // Several members share the name of their type, which is why the enum types are written with
    // Defined:: in front. Inside the class the bare name means the member.
    ENGINE_TYPE(ScheduleConfig, TK::GameBase::BaseConfig)
    Defined::ScheduleType ScheduleType = Defined::ScheduleType::Undefined;
    // A plain number rather than a reference, so nothing here resolves it or checks that such a
    // season exists.
    std::int32_t SeasonId = 0;
    std::string Description;
    // TryGetSceneChatDialogue uses this tree only when JumpTarget is DialogueTree; for other
    // targets it is passed over even when set.
    Content::DialogueTreeRef Dialogue;
    PriceInfo Hp;  // batteries asked to play it
    // The default is neither a memoir target nor DialogueTree, so a schedule left at it can get a
    // scene tree only from the different view.
    Defined::JumpTarget JumpTarget = Defined::JumpTarget::Chat;
    // Typed as the base record so that records of different families fit. Readers find out what it
    // is with dynamic_cast, which gives null both for another type and for an unset reference.
    ConfigRef<TK::GameBase::BaseConfig> ItemAutoUnlocked;
    ConfigRef<ContactConfig> GiftTarget;
    ConfigRef<ScheduleConfig> S1;
    ConfigRef<ScheduleConfig> S2;
    // Of the three chats, this one alone decides whether a gift schedule counts as a gift chat;
    // setting just Chat2 or Chat3 does not.
    ConfigRef<ChatConfig> Chat1;
    ConfigRef<ChatConfig> Chat2;
    ConfigRef<ChatConfig> Chat3;
    // Has effect only together with DifferentViewContact; see HasDifferentView.
    Content::DialogueTreeRef DifferentViewDialogue;
    ConfigRef<ContactConfig> DifferentViewContact;
    std::vector<BusinessLogic::Condition::UnionCommandConfig> CommandsAfterFinish;
    bool EndAttached = false;
    std::vector<Configs::Helpers::ConfigHolder> EndConfigs;

    bool IsGiftSchedule() const { return ScheduleType == Defined::ScheduleType::Gift; }
    // A gift schedule without Chat1 may still be a chat schedule, through the chat it unlocks.
    bool IsGiftChatSchedule() const { return IsGiftSchedule() && Chat1.Get() != nullptr; }
    // Goes by the unlocked item and ignores ScheduleType, so a gift schedule can satisfy this and
    // IsGiftChatSchedule at once.
    bool IsNormalChatSchedule() const { return dynamic_cast<const ChatConfig*>(ItemAutoUnlocked.Get()) != nullptr; }
    bool IsChatSchedule() const { return IsGiftChatSchedule() || IsNormalChatSchedule(); }
    bool BelongStory() const { return ScheduleType == Defined::ScheduleType::Story; }
    bool IsSceneChatType() const { return JumpTarget == Defined::JumpTarget::DialogueTree; }
    // Depends on the numeric values of JumpTarget: 6, 7, 8 and 9 are the memoir targets, while 5
    // and 10 are not. Renumbering the enum, or adding a memoir target outside that range, means
    // changing these bounds too.
    bool IsMemoryType() const {
        const auto t = static_cast<std::int32_t>(JumpTarget);
        return t >= 6 && t <= 9;
    }
    // Both halves are required: a tree without a contact, or a contact without a tree, counts as
    // no different view.
    bool HasDifferentView() const { return DifferentViewContact.Get() && DifferentViewDialogue.IsSet(); }
    // The tree a scene player plays; false with none.
    bool TryGetSceneChatDialogue(Content::DialogueTreeRef& tree) const;

    static void DescribeType(Engine::TypeBuilder<ScheduleConfig>& t) {
        t.Field("ScheduleType", &ScheduleConfig::ScheduleType)
            .Field("SeasonId", &ScheduleConfig::SeasonId)
            .Field("Description", &ScheduleConfig::Description)
            .Field("Dialogue", &ScheduleConfig::Dialogue)
            .Field("Hp", &ScheduleConfig::Hp)
            .Field("JumpTarget", &ScheduleConfig::JumpTarget)
            .Field("ItemAutoUnlocked", &ScheduleConfig::ItemAutoUnlocked)
            .Field("GiftTarget", &ScheduleConfig::GiftTarget)
            .Field("S1", &ScheduleConfig::S1)
            .Field("S2", &ScheduleConfig::S2)
            .Field("Chat1", &ScheduleConfig::Chat1)
            .Field("Chat2", &ScheduleConfig::Chat2)
            .Field("Chat3", &ScheduleConfig::Chat3)
            .Field("CommandsAfterFinish", &ScheduleConfig::CommandsAfterFinish)
            .Field("DifferentViewDialogue", &ScheduleConfig::DifferentViewDialogue)
            .Field("DifferentViewContact", &ScheduleConfig::DifferentViewContact)
            .Field("EndAttached", &ScheduleConfig::EndAttached)
            .Field("EndConfigs", &ScheduleConfig::EndConfigs);
    }
};

// A contact's story line.
class StoryConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(StoryConfig, TK::GameBase::BaseConfig)
    std::vector<ConfigRef<ScheduleConfig>> InitSchedules;
    // Separate from InitSchedules; nothing here checks that the two lists agree or are free of
    // duplicates.
    std::vector<ConfigRef<ScheduleConfig>> Schedules;
    ConfigRef<ContactConfig> BelongContact;
    bool IsAutoUnlock = false;  // not read for stories
    ConfigRef<ScheduleConfig> ScheduleUnlockBy;
    static void DescribeType(Engine::TypeBuilder<StoryConfig>& t) {
        t.Field("InitSchedules", &StoryConfig::InitSchedules)
            .Field("Schedules", &StoryConfig::Schedules)
            .Field("BelongContact", &StoryConfig::BelongContact)
            .Field("IsAutoUnlock", &StoryConfig::IsAutoUnlock)
            .Field("ScheduleUnlockBy", &StoryConfig::ScheduleUnlockBy);
    }
};

// A story branch marker, owned once the branch was taken.
class BranchConfig : public TK::GameBase::BaseConfig {
    // Adds no fields of its own, so which record it is carries all the meaning and the type
    // description stays empty.
    ENGINE_TYPE(BranchConfig, TK::GameBase::BaseConfig)
    static void DescribeType(Engine::TypeBuilder<BranchConfig>&) {}
};

// A season of schedules.
class SeasonConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(SeasonConfig, TK::GameBase::BaseConfig)
    struct IntRange {
        // A bare pair with no check that x is at most y.
        ENGINE_STRUCT(IntRange)
        std::int32_t x = 0;
        std::int32_t y = 0;
        static void DescribeType(Engine::TypeBuilder<IntRange>& t) { t.Field("x", &IntRange::x).Field("y", &IntRange::y); }
    };
    std::vector<ConfigRef<ScheduleConfig>> ScheduleConfigs;
    // Authored separately, not taken from the end of ScheduleConfigs, so a change to that list
    // does not update it.
    ConfigRef<ScheduleConfig> LastSchedule;
    std::string FinishDesc;
    ConfigRef<CommodityConfig> HpCommodity;  // not read
    std::string UnlockCondition;
    std::int32_t HpCommodityCount = 0;
    std::string DiscountInfo;
    std::int32_t OriginalPrice = 0;
    IntRange HpRange;
    std::string HpCommodityImage;
    std::string Instructions;
    std::string ScheduleCountDesc;

    // Tells whether the season has an authored last schedule, not whether the player has finished
    // it.
    bool HasOver() const { return LastSchedule.Get() != nullptr; }

    static void DescribeType(Engine::TypeBuilder<SeasonConfig>& t) {
        t.Field("ScheduleConfigs", &SeasonConfig::ScheduleConfigs)
            .Field("LastSchedule", &SeasonConfig::LastSchedule)
            .Field("FinishDesc", &SeasonConfig::FinishDesc)
            .Field("HpCommodity", &SeasonConfig::HpCommodity)
            .Field("UnlockCondition", &SeasonConfig::UnlockCondition)
            .Field("HpCommodityCount", &SeasonConfig::HpCommodityCount)
            .Field("DiscountInfo", &SeasonConfig::DiscountInfo)
            .Field("OriginalPrice", &SeasonConfig::OriginalPrice)
            .Field("HpRange", &SeasonConfig::HpRange)
            .Field("HpCommodityImage", &SeasonConfig::HpCommodityImage)
            .Field("Instructions", &SeasonConfig::Instructions)
            .Field("ScheduleCountDesc", &SeasonConfig::ScheduleCountDesc);
    }
};

// An ending.
class EndConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(EndConfig, TK::GameBase::BaseConfig)
    Defined::EndType EndType = Defined::EndType::Small;
    Content::DialogueTreeRef Tree;
    std::int32_t Order = 0;
    Configs::Helpers::ConfigHolder MasterSchedule;
    std::string ImageRef;  // the picture's asset key
    static void DescribeType(Engine::TypeBuilder<EndConfig>& t) {
        t.Field("EndType", &EndConfig::EndType)
            .Field("ImageRef", &EndConfig::ImageRef)
            .Field("Tree", &EndConfig::Tree)
            .Field("Order", &EndConfig::Order)
            .Field("MasterSchedule", &EndConfig::MasterSchedule);
    }
};

// Schedule-dependent avatars of a contact: the first entry whose schedule is finished wins.
class ContactScheduleAvatarRefConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(ContactScheduleAvatarRefConfig, TK::GameBase::BaseConfig)
    struct ScheduleAvatarRef {
        ENGINE_STRUCT(ScheduleAvatarRef)
        ConfigRef<Config::ScheduleConfig> ScheduleConfig;
        std::string AvatarRef;
        static void DescribeType(Engine::TypeBuilder<ScheduleAvatarRef>& t) {
            t.Field("ScheduleConfig", &ScheduleAvatarRef::ScheduleConfig).Field("AvatarRef", &ScheduleAvatarRef::AvatarRef);
        }
    };
    // Config:: is needed because the member has the same name as its type.
    ConfigRef<Config::ContactConfig> ContactConfig;
    // Order matters. A finished schedule stays a match, so the entry for a later stage must stand
    // before the one for an earlier stage, or the earlier avatar would keep hiding it.
    std::vector<ScheduleAvatarRef> ScheduleAvatarRefs;
    static void DescribeType(Engine::TypeBuilder<ContactScheduleAvatarRefConfig>& t) {
        t.Field("ContactConfig", &ContactScheduleAvatarRefConfig::ContactConfig)
            .Field("ScheduleAvatarRefs", &ContactScheduleAvatarRefConfig::ScheduleAvatarRefs);
    }
};

}  // namespace Brevant::Config
