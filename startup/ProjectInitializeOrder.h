#pragma once

// The order in which the project container initialises its services (those bound under
// their interfaces that have an initialise operation), which is their binding order. A
// service that exists must appear in this order; the list is matched exactly once every
// module has landed.

#include <array>
#include <string_view>

namespace Brevant::Installers {

inline constexpr std::array<std::string_view, 27> kInitializeOrder = {
    "AudioController", "Timer", "SeasonHpPack", "FinalScheduleHandler", "MailAppUnlocker", "HideAndSeekState",
    "HideAndSeekDailyController", "HideAndSeekStat", "BackupOnScheduleFinished", "ScheduleUnlocker",
    "PurchaseHistory", "StorylineMarkerRecord", "ScheduleGraphController", "GameStatSaveToLocal", "LocalGameStat",
    "PatchRecord", "CommodityQuery", "GiftCommodityPurchasedStateFixer", "SeasonUnlocker", "ServerTime",
    "UserOnlineTime", "UserOnlineTimeToday", "Alarm0Clock", "NetworkStateWatcher", "InitAutoUnlockDesktopDressUp",
    "ChunjieEvent", "RedDotFacade",
};

}  // namespace Brevant::Installers
