#pragma once

// Opens the end reveal when an ending is reached, and at the scene's start offers to replay the
// first end-blocked schedule (0.3 s after its first frame, through "UIConfirmToReplayEndSchedule"
// with "「" + its name + "」"; confirming replays it).
//
// A show-end node fires OnShowEndSignal at once, also for an ending the player does not own:
// then a warning names the ending and nothing opens (the reveal needs the owned ending).

#include <cstdint>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "logic/ends/EndSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalConnection.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "ui/schedule/ScheduleReplayEndPlayer.h"

namespace Brevant::UI::Schedule {

class EndWatcher : public Engine::Component {
    ENGINE_TYPE(EndWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<EndWatcher>&) {}
    void Construct(Engine::SignalBus& signalBus, Defined::Interfaces::IUIDialogLauncher& dialogLauncher,
                   TK::GameBase::IItemListGetter& schedules, TK::GameBase::IItemGetter& itemGetter,
                   ScheduleReplayEndPlayer& replayPlayer);

    void OnEndAcquired(const Config::EndConfig* config);
    void OnConfirmToReplay();
    // The schedule offered for a replay at the start, or 0.
    std::int32_t BlockedSchedule() const { return blockedSchedule; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static Engine::Routine OfferLater(Engine::Ref<EndWatcher> watcher, double seconds);

    Engine::SignalBus* signalBus = nullptr;
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    TK::GameBase::IItemListGetter* schedules = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    ScheduleReplayEndPlayer* replayPlayer = nullptr;
    Engine::SignalConnection showEnd;
    std::int32_t blockedSchedule = 0;
};

}  // namespace Brevant::UI::Schedule
