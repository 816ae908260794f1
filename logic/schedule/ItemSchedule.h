#pragma once

// A schedule (行程): one item per ScheduleConfig. Owning it means it is unlocked; its state
// says whether it is being played, finished, or blocked by an ending. Picking it unlocks the
// content it opens (for a gift-chat schedule one of three chats, by its prerequisites);
// finishing it runs its finish commands and tells the rest of the game.
//
// Order of a state change: EvtOnScheduleStateChanged (20021, the item as data), then
// OnScheduleStateChangedSignal; a finish then turns the red dot off, runs the finish commands
// and fires OnScheduleFinishedSignal last. A pick: the item base's pick, the state change to
// Ongoing, the content item added, OnSchedulePickedSignal.
//
// Load: the machine is rebuilt and enters the saved state; a saved Invalid enters Ongoing (with
// its notice). A saved value outside 0..3 (the archive is outside input) becomes Invalid with a
// warning naming the schedule, so it loads as Ongoing too. Once the inventory has loaded, an
// Ongoing Normal schedule whose chat or post has ended with every clue found is finished (the
// graph that watches it may not have been listening); the inventory's load passes walk a
// snapshot, so items its finish commands grant are picked, not loaded.

#include <cstdint>
#include <optional>
#include <string>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Enums.h"
#include "definitions/payment/PriceInfo.h"
#include "logic/schedule/IScheduleItem.h"
#include "framework/items/ItemBase.h"
#include "platform/core/StateMachine.h"
#include "platform/di/BindingId.h"

namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}
namespace Brevant::BusinessLogic::UnionCommands {
class IUnionCommandExecutorFactory;
}

namespace Brevant::BusinessLogic::Schedule {

class ItemSchedule : public TK::GameBase::ItemBaseOf<Config::ScheduleConfig>, public IScheduleItem {
    ENGINE_TYPE(ItemSchedule, TK::GameBase::ItemBaseOf<Config::ScheduleConfig>, IScheduleItem)
public:
    ItemSchedule() = default;

    // Null where a collaborator is not bound (the item factory's own tests): that part is skipped.
    void Construct(TK::Notification::ISendNotification* sendNotification,
                   Engine::Id<RedDot::IRedDotNode*, 902001006> setter, TK::GameBase::IItemUpdater* updater,
                   TK::Date::IDateTime* dateTime, UnionCommands::IUnionCommandExecutorFactory* factory,
                   Engine::Id<RedDot::IRedDotNode*, 902001022> storyScheduleRedDotNode);

    Defined::ScheduleState ScheduleState() const { return scheduleState; }
    Defined::ScheduleState GetScheduleState() const override { return scheduleState; }
    std::int64_t FinishedTimeStamp() const { return finishedTimeStamp; }
    bool HasFinished() const { return hasFinished; }
    bool HasCheckDifferentViewDialog() const { return hasCheckDifferentViewDialog; }
    void SetHasCheckDifferentViewDialog(bool value) { hasCheckDifferentViewDialog = value; }

    // Also sets (item id, value) on the story or the main-line schedule red dot.
    void SetIsDirty(bool value) override;
    // The content this schedule opens; none (and an error) for a gift-chat schedule whose
    // prerequisites make no sense. Chosen afresh at every call.
    const TK::GameBase::BaseConfig* ItemAutoUnlocked() const;
    bool HasChecked() const;
    Config::PriceInfo Price() const;
    // The owned season of SeasonId, or null.
    TK::GameBase::ItemBase* BelongSeason() const;

    void OnPicked() override;
    void OnLoaded() override;
    void OnInventoryLoaded() override;
    // Once: time stamp, Finished, red dot off, finish commands, OnScheduleFinishedSignal.
    void Finish() override;
    // Unlocks the ending's item and enters EndBlocked.
    void BlockByEnd(const Config::EndConfig* end) override;
    void OnChecked();
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ItemSchedule>& t) {
        t.Field("scheduleState", &ItemSchedule::scheduleState)
            .Field("finishedTimeStamp", &ItemSchedule::finishedTimeStamp)
            .Field("hasFinished", &ItemSchedule::hasFinished)
            .Field("hasChecked", &ItemSchedule::hasChecked)
            .Field("hasCheckDifferentViewDialog", &ItemSchedule::hasCheckDifferentViewDialog);
    }

private:
    void BuildMachine(bool loading);
    // The state setter: a different value is stored and announced.
    void SetScheduleState(Defined::ScheduleState state);
    bool PrerequisiteFinished(const Content::ConfigRef<Config::ScheduleConfig>& schedule) const;
    void RepairAfterLoad();

    Defined::ScheduleState scheduleState = Defined::ScheduleState::Invalid;
    std::int64_t finishedTimeStamp = 0;
    bool hasFinished = false;
    bool hasChecked = false;
    bool hasCheckDifferentViewDialog = false;

    Engine::StateMachine<Defined::ScheduleState> stateMachine;
    RedDot::IRedDotNode* unreadSetter = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    UnionCommands::IUnionCommandExecutorFactory* factory = nullptr;
    RedDot::IRedDotNode* storyScheduleRedDotNode = nullptr;
};

}  // namespace Brevant::BusinessLogic::Schedule
