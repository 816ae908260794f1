/*
 * Defines the enums that describe where a dialog is shown and how a tip looks, and registers their
 * names for reflection. The registrations stand outside the namespace and use full names.
 */
#pragma once

#include <cstdint>

#include "platform/reflection/Type.h"

namespace Brevant::Defined {

// Which of a scene's dialog managers receives a dialog: any value but Desktop means the
// pop-up manager above the scene-dialogue view.
enum class UiDialogDisplayLevel : std::int16_t { Desktop = 0, AboveSceneChat = 1 };
constexpr bool UsesPopupManager(UiDialogDisplayLevel level) {
    // Compares with Desktop alone, so a value outside the enum, such as 2 from a cast, also goes
    // to the pop-up manager.
    return level != UiDialogDisplayLevel::Desktop;
}

// The values are written out, so inserting an enumerator in the middle does not shift the others.
enum class TipUiType : std::int32_t {
    Normal = 0,
    Warning = 1,
    Clue = 2,
    ScheduleUnlock = 3,
    ScheduleFinish = 4,
    ContactPropertyChanged = 5,
    CoinIncreased = 6,
    CoinDecreased = 7,
    PlayerConfidenceChanged = 8,
    PlayerToleranceChanged = 9,
    OrderArrived = 10,
    Shop = 11,
    HpIncreased = 12,
    HpDecreased = 13,
    InfiniteHp = 14,
    InteractionPointIncreased = 15,
    SpecialScheduleUnlock = 16,
    JumpToUploadArchive = 17,
    PeepIncreased = 18,
    PeepDecreased = 19,
    NormalSmall = 20,
    HideAndSeekLWY = 21,
    HideAndSeekZMX = 22,
    HideAndSeekXM = 23,
    EndUnlocked = 24,
};

enum class TipUiTheme : std::int32_t { Normal = 0, SceneChat = 1 };

}  // namespace Brevant::Defined

ENGINE_ENUM(Brevant::Defined::UiDialogDisplayLevel, Desktop, AboveSceneChat);
// Repeats the enumerators by hand: a new tip type has to be added both above and here to be
// registered.
ENGINE_ENUM(Brevant::Defined::TipUiType, Normal, Warning, Clue, ScheduleUnlock, ScheduleFinish,
            ContactPropertyChanged, CoinIncreased, CoinDecreased, PlayerConfidenceChanged,
            PlayerToleranceChanged, OrderArrived, Shop, HpIncreased, HpDecreased, InfiniteHp,
            InteractionPointIncreased, SpecialScheduleUnlock, JumpToUploadArchive, PeepIncreased,
            PeepDecreased, NormalSmall, HideAndSeekLWY, HideAndSeekZMX, HideAndSeekXM, EndUnlocked);
ENGINE_ENUM(Brevant::Defined::TipUiTheme, Normal, SceneChat);
