/*
 * Gives the red-dot nodes fixed 32-bit ids as compile-time constants, with the struct serving only
 * as a scope for the names. The values run from 902001001 to 902001035 without a gap or a repeat,
 * and they lie apart from the 902000005 to 902000010 range of StoreKey.
 */
#pragma once

#include <cstdint>

namespace Brevant::Defined {

// Ids of the red-dot nodes; the project installer builds the tree from them.
struct RedDotId {
    static constexpr std::int32_t Message = 902001001;
    static constexpr std::int32_t Timeline = 902001002;
    static constexpr std::int32_t Contact = 902001003;
    static constexpr std::int32_t VornChat = 902001004;
    static constexpr std::int32_t Investigation = 902001005;
    static constexpr std::int32_t MainLineSchedule = 902001006;
    static constexpr std::int32_t Memory = 902001007;
    // The numbers say nothing about the shape of the tree: the Message names have 902001001,
    // 902001008, 902001009 and 902001012, with other nodes in between. Do not derive a parent from
    // an id.
    static constexpr std::int32_t MessageUnreplied = 902001008;
    static constexpr std::int32_t MessageUnread = 902001009;
    static constexpr std::int32_t TimelineUnreplied = 902001010;
    static constexpr std::int32_t TimelineUnread = 902001011;
    static constexpr std::int32_t MessageHasCluesToFind = 902001012;
    static constexpr std::int32_t TimelineHasCluesToFind = 902001013;
    static constexpr std::int32_t Shop = 902001014;
    static constexpr std::int32_t ShopArrivedOrder = 902001015;
    static constexpr std::int32_t Treasure = 902001016;
    static constexpr std::int32_t Setting = 902001017;
    static constexpr std::int32_t InteractiveRoom = 902001018;
    static constexpr std::int32_t IllustrationEntry = 902001019;
    static constexpr std::int32_t IllustrationMainLine = 902001020;
    static constexpr std::int32_t IllustrationInteractionRoom = 902001021;
    static constexpr std::int32_t StorySchedule = 902001022;
    // Inside this struct the name Mail means this number and hides the Mail class of the same
    // namespace.
    static constexpr std::int32_t Mail = 902001023;
    static constexpr std::int32_t BatterySmith = 902001024;
    static constexpr std::int32_t AnonymousChat = 902001025;
    static constexpr std::int32_t DesktopLine = 902001026;
    static constexpr std::int32_t DesktopPortrait = 902001027;
    static constexpr std::int32_t DesktopPortraitBox = 902001028;
    static constexpr std::int32_t DesktopBackground = 902001029;
    static constexpr std::int32_t DesktopDressUp = 902001030;
    static constexpr std::int32_t Quiz = 902001031;
    static constexpr std::int32_t EndApp = 902001032;
    static constexpr std::int32_t EndSmall = 902001033;
    static constexpr std::int32_t EndBig = 902001034;
    // The highest id in use here; a further node needs a value above it, as two nodes with one id
    // could not be told apart.
    static constexpr std::int32_t EndProxy = 902001035;
};

}  // namespace Brevant::Defined
