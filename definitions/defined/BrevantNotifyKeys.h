#pragma once

#include <cstdint>

#include "framework/notifications/NotifyKeys.h"

namespace Brevant::Defined {

// The game's notification keys, after the framework's (10001 to 10008). A payload marked
// "pooled" is a Params bundle the publisher disposes right after publishing: read it
// during the call, never keep it.
struct BrevantNotifyKeys : TK::Notification::NotifyKeys {
    // No payload; after every archive load. Nobody listens.
    static constexpr std::int32_t EvtOnArchiveLoaded = 20011;
    // Data: the new chat message (the end-of-chat message when a session ends).
    static constexpr std::int32_t EvtOnNewChatMessageArrived = 20012;
    // Data: the title text.
    static constexpr std::int32_t EvtOnSetVornChatTitle = 20013;
    // LongValue: the clue id.
    static constexpr std::int32_t EvtOnCluePickedToUnlock = 20014;
    // LongValue: the contact's item id.
    static constexpr std::int32_t EvtOnFollowAnonymously = 20015;
    // Data: the price (Brevant::Config::PriceInfo).
    static constexpr std::int32_t EvtOnConfirmToUnlockClueByHint = 20016;
    // LongValue: the clue id.
    static constexpr std::int32_t EvtOnUnlockClue = 20017;
    // LongValue: the timeline post's item id.
    static constexpr std::int32_t EvtOnPlayerToggleLikes = 20018;
    // LongValue: the contact's item id.
    static constexpr std::int32_t EvtOnBeginChatWithPlayer = 20019;
    // Data: the weather config.
    static constexpr std::int32_t EvtOnSwitchWeather = 20020;
    // Data: the schedule item whose state was set.
    static constexpr std::int32_t EvtOnScheduleStateChanged = 20021;
    // Data: the detective item.
    static constexpr std::int32_t EvtOnDetectiveStateChanged = 20022;
    // Data: the memory item.
    static constexpr std::int32_t EvtOnMemoryChecked = 20023;
    // Data, pooled: (the currency item, new count minus old count).
    static constexpr std::int32_t EvtOnCurrencyNumChanged = 20024;
    // No payload.
    static constexpr std::int32_t EvtOnOpenTimeline = 20025;
    // Data: the investigation progress button.
    static constexpr std::int32_t EvtOnHasInvestigationResult = 20026;
    // Data: the investigation newbie guide.
    static constexpr std::int32_t EvtOnBeginInvestigationResultGuide = 20027;
    // Data: the timeline clue finder.
    static constexpr std::int32_t EvtOnOpenFindCluesInTimeline = 20028;
    // LongValue: the contact's item id.
    static constexpr std::int32_t EvtOnNeedToReply = 20029;
    // Data: the clue's position (a three-component vector). Nobody listens.
    static constexpr std::int32_t EvtOnClueUnlockedPosition = 20030;
    // No payload.
    static constexpr std::int32_t EvtCluePackPostTipHidden = 20031;
    // Data: the memory item.
    static constexpr std::int32_t EvtOnItemMemoryPicked = 20032;
    // LongValue: the clue id.
    static constexpr std::int32_t EvtOnStartHighlightingClue = 20033;
    // Data, pooled: (the contact config, the ContactPropertyType, the change).
    static constexpr std::int32_t EvtOnContactPropertyChangedTip = 20034;
    // No payload.
    static constexpr std::int32_t EvtOnBackgroundMessageArrived = 20035;
    // Data: the pointer position in screen pixels (a three-component vector).
    static constexpr std::int32_t EvtOnScreenClicked = 20036;
    // No payload.
    static constexpr std::int32_t EvtOnInvestigationRecordStateChanged = 20037;
    // Data: the shop commodity config.
    static constexpr std::int32_t EvtOnUnlockedShopCommodity = 20038;
    // No payload.
    static constexpr std::int32_t EvtOnSceneChatHidden = 20039;
    // No payload. Nobody sends it; the treasure-app watcher grants the app on it.
    static constexpr std::int32_t EvtOnConfirmToArrived = 20040;
    // No payload.
    static constexpr std::int32_t EvtOnBeginNewbieSchedule = 20041;
    // No payload.
    static constexpr std::int32_t EvtOnNewbieScheduleFinished = 20042;
};

}  // namespace Brevant::Defined
