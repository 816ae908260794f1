#pragma once

// Replays an end-blocked schedule (from the end reveal, the start-up offer and the end-blocked
// row): the replay context takes the schedule (its state before, the current schedule), then
// the scene or memory dialogue opens in its replay view; the context decides at the dialogue's
// end what the replay changes. Any other schedule opens nothing (the context was still set).
//
// Checked first, each with one error naming it, and then nothing opens and the context is left
// alone: no schedule config (an ending's holder naming none), a schedule not owned, a memoir
// schedule whose content is no memory.

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/schedule/IScheduleReplayEndContext.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {
class ScheduleConfig;
}

namespace Brevant::UI::Schedule {

class ScheduleReplayEndPlayer {
    ENGINE_TYPE(ScheduleReplayEndPlayer)
public:
    virtual ~ScheduleReplayEndPlayer() = default;
    void Construct(TK::GameBase::IItemGetter& itemGetter, BusinessLogic::Schedule::IScheduleReplayEndContext& context,
                   Defined::Interfaces::IUIDialogLauncher& dialogLauncher);

    // Whether a replay view was opened.
    bool Replay(const Config::ScheduleConfig* config);

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    BusinessLogic::Schedule::IScheduleReplayEndContext* context = nullptr;
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
};

}  // namespace Brevant::UI::Schedule
