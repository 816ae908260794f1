/*
 * Gives the game's enumerations their fixed numbers and widths, then registers each with the
 * reflection layer, so that member names and values can be read at run time through
 * Engine::TypeOf. The two halves go together: the enum tells the compiler which members exist, and
 * the matching registration at the end tells the reflection layer. One helper, IsBlocked, tests
 * the single flags enumeration. Enums_test.cpp pins each width, name and number, so an added
 * member belongs in three places: the enum, its registration and its test row.
 */
#pragma once

// The game's shared enumerations. Their numbers and underlying widths are stored data
// (saved items, authored records, preferences): never renumber, never change a width.

#include <cstdint>

#include "platform/reflection/Type.h"

namespace Brevant::Defined {

// Invalid sits at zero, so a value-initialised or zero-filled state reads as Invalid and not as a
// running schedule.
enum class ScheduleState : std::int32_t { Invalid = 0, Ongoing = 1, Finished = 2, EndBlocked = 3 };
enum class ScheduleCommandType : std::int32_t { Unlock = 0, Finish = 1 };
enum class ScheduleType : std::int16_t { Undefined = 0, Normal = 1, Story = 2, Gift = 3 };
// On is 0 and Off is 1 here and in the next two enumerations, the reverse of a bool: casting true
// gives Off. Compare with the named member instead of testing for non-zero.
enum class ScheduleNotificationState : std::int32_t { On = 0, Off = 1 };
enum class StoryScheduleNotificationState : std::int32_t { On = 0, Off = 1 };
enum class ScheduleDifferentViewState : std::int32_t { On = 0, Off = 1 };
enum class ScheduleVisitState : std::int16_t { Default = 0, Review = 1, ReplayEnd = 2 };

// Numbered without gaps from 0 to 14, so a new target takes 15. End is a target with its own
// number, not a sentinel: there are 15 members, and using End as a count would miss the last one.
enum class JumpTarget : std::int32_t {
    Chat = 0,
    Timeline = 1,
    Contact = 2,
    AboutMe = 3,
    Schedule = 4,
    Investigation = 5,
    MemoirZhoumingxuan = 6,
    MemoirLiweiya = 7,
    MemoirXiaoman = 8,
    MemoirSunruolan = 9,
    DialogueTree = 10,
    Shop = 11,
    SpecialChatRoom = 12,
    BatterySmith = 13,
    End = 14,
};

enum class EndType : std::int16_t { Small = 0, Big = 1 };
enum class VornChatTheme : std::int32_t { Normal = 0, Anonymous = 1 };
// Starts at 1, so a zero-filled field matches neither side and falls through a switch that handles
// just Left and Right.
enum class VornChatActorType : std::int16_t { Left = 1, Right = 2 };
enum class SayEffect : std::int32_t { Nothing = 0, Shake = 1, ShakeOnce = 2 };
enum class ChangeBackgroundEffect : std::int32_t {
    Fade = 0,
    DirectShow = 1,
    Shake = 2,
    OpenEyeOnce = 3,
    OpenEyeMultipleBlur = 4,
    ShakeOnce = 5,
};
enum class AudioMode : std::int32_t { Effect = 0, Ambient = 1 };
enum class MusicStopMode : std::int16_t { Default = 0, FadeOut = 1 };
enum class MuteState : std::int16_t { Unmute = 0, Mute = 1 };

// The FavorTo members are not one block: FavorToQNT is 1, the others are 5 to 10, and 2 to 4 are
// different properties. A range test from 1 to 10 would take in Confidence, Tolerance and
// InteractionPoint too.
enum class ContactPropertyType : std::int32_t {
    FavorToQNT = 1,
    Confidence = 2,
    Tolerance = 3,
    InteractionPoint = 4,
    FavorToZMX = 5,
    FavorToDV = 6,
    FavorToSRQ = 7,
    FavorToLWY = 8,
    FavorToKQ = 9,
    FavorToXJ = 10,
};

// Bit flags: a contact is hidden for a scenario whose bit its config sets.
enum class ContactBlockedScenario : std::int32_t { ContactList = 1, AppointDetective = 2 };
// True when the two masks share at least one bit. A configured value of 3 holds both scenarios: 3
// & 2 is 2, so AppointDetective is blocked. With a configured value of 1, 1 & 2 is 0, so it is
// not. A configured value of 0 blocks nothing, and a combined scenario argument matches on any one
// of its bits.
constexpr bool IsBlocked(ContactBlockedScenario configured, ContactBlockedScenario scenario) {
    // A scoped enum has no built-in & operator, hence the casts to the underlying type.
    return (static_cast<std::int32_t>(configured) & static_cast<std::int32_t>(scenario)) != 0;
}

enum class ContactEntranceType : std::int16_t {
    RecordUtterance = 1,
    SendFlower = 2,
    Story = 3,
    ComingSoon = 4,
    DressUp = 5,
    Vent = 6,
    WhackAMole = 7,
    AnonymousChat = 8,
    WhackAMoleLWY = 9,
};

// Contacts by display name, for the debug options' contact picker.
enum class ContactEnum : std::int16_t {
    // The numbers 1 to 12 are picker values, not the nine-digit ids of ContactId, so a cast
    // between the two types does not convert a contact. The identifiers themselves are the display
    // names: renaming one means changing its registration and test row as well.
    周明轩 = 1,
    孙若岚 = 2,
    秦念棠 = 3,
    小满 = 4,
    莉薇娅 = 5,
    乐乐 = 6,
    朵朵 = 7,
    多米 = 8,
    妈妈 = 9,
    岚音 = 10,
    蔻妮 = 11,
    小霁 = 12,
};

// Full item ids, which need the 32-bit width. The numbers have gaps (102001003 is followed by
// 102001005, then 102001103), so the members cannot be walked by adding one. Invalid is 0, which
// no contact uses.
enum class ContactId : std::int32_t {
    Invalid = 0,
    Zhoumingxuan = 102001001,
    Sunruolan = 102001002,
    Liuyufang = 102001003,
    Liweiya = 102001005,
    Xiaoman = 102001103,
};

enum class MemoryState : std::int32_t { Unchecked = 0, Checked = 1 };
// One unsigned byte wide, unlike the signed types around it, and without a member for 0.
enum class LeadType : std::uint8_t { Unlocked = 1, Investigated = 2 };
enum class DetectiveState : std::int32_t { Idle = 0, Investigating = 1 };
// Investigating is 0 here but 1 in DetectiveState. The shared name does not make the two types
// interchangeable through a cast.
enum class InvestigationRecordState : std::int32_t { Investigating = 0, Committed = 1, Finished = 2 };
enum class StorylineMarkerType : std::int16_t { PeeperSecret = 1 };
enum class DressUpType : std::int16_t { Cloth = 1, Expression = 2, Background = 3, Line = 4 };
enum class VentPropType : std::int16_t { Beat = 0, Threaten = 1 };
enum class IllustrationType : std::int16_t { MainLine = 1, InteractionRoom = 2 };
enum class IconSizeType : std::int32_t { Size1X1 = 0, Size2X2 = 1, Size3X1 = 2, Size4X1 = 3 };
enum class WeatherType : std::int16_t { Sunny = 0, Overcast = 1, LightRain = 2, HeavyRain = 3, Snow = 4 };
enum class NetworkState : std::int16_t { NoNetwork = 0, MobileNetwork = 1, WifiNetwork = 2 };
enum class BatterySmithState : std::int16_t { None = 0, PermVip = 1, PeriodVip = 2 };
// The number 1 has no member. Keep the gap: closing it would shift Ads, GCoin and Hp away from the
// values already stored.
enum class PaymentType : std::int16_t { NotSpecified = 0, Ads = 2, GCoin = 3, Hp = 4 };
enum class PurchaseCountResetType : std::int16_t { NeverReset = 0, ResetByDay = 1 };
// What a store purchase of a commodity is: only NonConsumable changes behaviour.
enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class ShopTabType : std::int16_t { GoldenFinger = 0, Gift = 1 };
enum class UpdateMailType : std::uint8_t { MarkAsRead = 0, MarkAsClaimed = 1 };
// The jump from 0 to 11 is part of the stored numbering, so the values cannot serve as array
// indexes.
enum class PatchTiming : std::int16_t { NotSpecified = 0, OnGameSceneLoaded = 11 };
// Zero means NotInit here and Invalid is 1, whereas ScheduleState has Invalid at zero. A zero
// check therefore does not detect an invalid event.
enum class HideAndSeekEventState : std::int16_t { NotInit = 0, Invalid = 1, Ongoing = 2 };
enum class HideAndSeekRewardState : std::int16_t { NoClaim = 0, Claimable = 1, Claimed = 2 };
enum class HideAndSeekPage : std::int16_t {
    DesktopApp = 1,
    VornChatHistory = 2,
    VornChatAboutMe = 3,
    VornChatContact = 4,
    Memoir = 5,
    BatterySmith = 6,
    InteractRoom = 7,
    ShopNormal = 8,
    ShopGift = 9,
};
// Zhoumingxuan and Liweiya are 1 and 2 here, not their ContactId numbers, so translate between the
// types by name.
enum class HideAndSeekTarget : std::int16_t {
    NotSpecified = 0,
    Zhoumingxuan = 1,
    Liweiya = 2,
    Vivarever = 3,
    ProducerCat = 4,
    OperationCat = 5,
    QaCat = 6,
    ArtCat = 7,
    ProgrammerCat = 8,
    PlannerCat = 9,
};

}  // namespace Brevant::Defined

// The registrations name the members without their numbers. Keep them in declaration order,
// because the tests compare the entries by position. An enumerator added to the enum alone goes
// unnoticed by those tests, since they compare the registered entries with their own table.
ENGINE_ENUM(Brevant::Defined::ScheduleState, Invalid, Ongoing, Finished, EndBlocked);
ENGINE_ENUM(Brevant::Defined::ScheduleCommandType, Unlock, Finish);
ENGINE_ENUM(Brevant::Defined::ScheduleType, Undefined, Normal, Story, Gift);
ENGINE_ENUM(Brevant::Defined::ScheduleNotificationState, On, Off);
ENGINE_ENUM(Brevant::Defined::StoryScheduleNotificationState, On, Off);
ENGINE_ENUM(Brevant::Defined::ScheduleDifferentViewState, On, Off);
ENGINE_ENUM(Brevant::Defined::ScheduleVisitState, Default, Review, ReplayEnd);
ENGINE_ENUM(Brevant::Defined::JumpTarget, Chat, Timeline, Contact, AboutMe, Schedule, Investigation,
            MemoirZhoumingxuan, MemoirLiweiya, MemoirXiaoman, MemoirSunruolan, DialogueTree, Shop,
            SpecialChatRoom, BatterySmith, End);
ENGINE_ENUM(Brevant::Defined::EndType, Small, Big);
ENGINE_ENUM(Brevant::Defined::VornChatTheme, Normal, Anonymous);
ENGINE_ENUM(Brevant::Defined::VornChatActorType, Left, Right);
ENGINE_ENUM(Brevant::Defined::SayEffect, Nothing, Shake, ShakeOnce);
ENGINE_ENUM(Brevant::Defined::ChangeBackgroundEffect, Fade, DirectShow, Shake, OpenEyeOnce,
            OpenEyeMultipleBlur, ShakeOnce);
ENGINE_ENUM(Brevant::Defined::AudioMode, Effect, Ambient);
ENGINE_ENUM(Brevant::Defined::MusicStopMode, Default, FadeOut);
ENGINE_ENUM(Brevant::Defined::MuteState, Unmute, Mute);
ENGINE_ENUM(Brevant::Defined::ContactPropertyType, FavorToQNT, Confidence, Tolerance, InteractionPoint,
            FavorToZMX, FavorToDV, FavorToSRQ, FavorToLWY, FavorToKQ, FavorToXJ);
// Registered as flags, unlike the other enumerations, so that EnumIsFlags reports true for it.
// Further members need unused single bits, the next being 4, because 3 already means both
// scenarios together.
ENGINE_FLAGS_ENUM(Brevant::Defined::ContactBlockedScenario, ContactList, AppointDetective);
ENGINE_ENUM(Brevant::Defined::ContactEntranceType, RecordUtterance, SendFlower, Story, ComingSoon, DressUp,
            Vent, WhackAMole, AnonymousChat, WhackAMoleLWY);
ENGINE_ENUM(Brevant::Defined::ContactEnum, 周明轩, 孙若岚, 秦念棠, 小满, 莉薇娅, 乐乐, 朵朵, 多米, 妈妈, 岚音,
            蔻妮, 小霁);
ENGINE_ENUM(Brevant::Defined::ContactId, Invalid, Zhoumingxuan, Sunruolan, Liuyufang, Liweiya, Xiaoman);
ENGINE_ENUM(Brevant::Defined::MemoryState, Unchecked, Checked);
ENGINE_ENUM(Brevant::Defined::LeadType, Unlocked, Investigated);
ENGINE_ENUM(Brevant::Defined::DetectiveState, Idle, Investigating);
ENGINE_ENUM(Brevant::Defined::InvestigationRecordState, Investigating, Committed, Finished);
ENGINE_ENUM(Brevant::Defined::StorylineMarkerType, PeeperSecret);
ENGINE_ENUM(Brevant::Defined::DressUpType, Cloth, Expression, Background, Line);
ENGINE_ENUM(Brevant::Defined::VentPropType, Beat, Threaten);
ENGINE_ENUM(Brevant::Defined::IllustrationType, MainLine, InteractionRoom);
ENGINE_ENUM(Brevant::Defined::IconSizeType, Size1X1, Size2X2, Size3X1, Size4X1);
ENGINE_ENUM(Brevant::Defined::WeatherType, Sunny, Overcast, LightRain, HeavyRain, Snow);
ENGINE_ENUM(Brevant::Defined::NetworkState, NoNetwork, MobileNetwork, WifiNetwork);
ENGINE_ENUM(Brevant::Defined::BatterySmithState, None, PermVip, PeriodVip);
ENGINE_ENUM(Brevant::Defined::PaymentType, NotSpecified, Ads, GCoin, Hp);
ENGINE_ENUM(Brevant::Defined::PurchaseCountResetType, NeverReset, ResetByDay);
ENGINE_ENUM(Brevant::Defined::ProductType, Consumable, NonConsumable, Subscription);
ENGINE_ENUM(Brevant::Defined::ShopTabType, GoldenFinger, Gift);
ENGINE_ENUM(Brevant::Defined::UpdateMailType, MarkAsRead, MarkAsClaimed);
ENGINE_ENUM(Brevant::Defined::PatchTiming, NotSpecified, OnGameSceneLoaded);
ENGINE_ENUM(Brevant::Defined::HideAndSeekEventState, NotInit, Invalid, Ongoing);
ENGINE_ENUM(Brevant::Defined::HideAndSeekRewardState, NoClaim, Claimable, Claimed);
ENGINE_ENUM(Brevant::Defined::HideAndSeekPage, DesktopApp, VornChatHistory, VornChatAboutMe, VornChatContact,
            Memoir, BatterySmith, InteractRoom, ShopNormal, ShopGift);
ENGINE_ENUM(Brevant::Defined::HideAndSeekTarget, NotSpecified, Zhoumingxuan, Liweiya, Vivarever, ProducerCat,
            OperationCat, QaCat, ArtCat, ProgrammerCat, PlannerCat);
