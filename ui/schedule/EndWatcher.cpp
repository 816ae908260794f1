/*
 * Opens the dialog of a newly acquired end and, at start, offers to replay a schedule that is
 * blocked at its end. The first path runs from a signal, listened to only while the component is
 * enabled; the second goes from Start through a short wait and a confirmation box to the replay
 * player. Construct has to come before both, since OnEnable and Start do nothing without their
 * services.
 */
#include "ui/schedule/EndWatcher.h"

#include <any>
#include <vector>

#include "framework/logging/TKLog.h"
#include "logic/ends/ItemEnd.h"
#include "logic/schedule/ItemSchedule.h"
#include "platform/routines/Wait.h"

namespace Brevant::UI::Schedule {

using BusinessLogic::Schedule::ItemSchedule;

void EndWatcher::Construct(Engine::SignalBus& bus, Defined::Interfaces::IUIDialogLauncher& launcher,
                           TK::GameBase::IItemListGetter& scheduleList, TK::GameBase::IItemGetter& items,
                           ScheduleReplayEndPlayer& replay) {
    // Only addresses are kept, so the services must outlive the watcher.
    signalBus = &bus;
    dialogLauncher = &launcher;
    schedules = &scheduleList;
    itemGetter = &items;
    replayPlayer = &replay;
}

void EndWatcher::OnEnable() {
    if (!signalBus) return;
    const Engine::Ref<EndWatcher> self(this);
    showEnd = signalBus->Connect<BusinessLogic::Ends::OnShowEndSignal>([self](const BusinessLogic::Ends::OnShowEndSignal& s) {
        if (EndWatcher* watcher = self.Get()) watcher->OnEndAcquired(s.Config);
    });
}

void EndWatcher::OnDisable() { showEnd = {}; }

void EndWatcher::OnEndAcquired(const Config::EndConfig* config) {
    if (!config || !dialogLauncher) return;
    // The signal brings just the config; the dialog needs the owned item, so an end the player
    // does not have is logged and not shown.
    auto* end = itemGetter ? itemGetter->GetItem<BusinessLogic::Ends::ItemEnd>(config->Id) : nullptr;
    if (!end) {
        TK::TKLog::LogWarning("[EndWatcher]结局{0}尚未拥有，不展示", config->ShortDesc());
        return;
    }
    std::vector<std::any> arguments;
    arguments.emplace_back(end);
    dialogLauncher->Prepare(Defined::UiDialogType("UIShowEnd")).SetArguments(std::move(arguments)).Launch();
}

void EndWatcher::Start() {
    if (!schedules) return;
    std::vector<ItemSchedule*> owned;
    schedules->GetItems<ItemSchedule>(owned);
    // Only the first blocked schedule in list order is offered: with two blocked, the second is
    // not reached in this start.
    for (ItemSchedule* schedule : owned) {
        if (schedule && schedule->ScheduleState() == Defined::ScheduleState::EndBlocked) {
            // The id is kept, not the pointer, because the item is looked up afresh after the wait
            // and again on confirmation.
            blockedSchedule = schedule->ItemId();
            StartRoutine(OfferLater(Engine::Ref<EndWatcher>(this), 0.3));
            return;
        }
    }
}

Engine::Routine EndWatcher::OfferLater(Engine::Ref<EndWatcher> watcher, double seconds) {
    co_await Engine::Wait::Seconds(seconds);
    // The watcher may have gone during the wait, so it is fetched and tested before any member is
    // touched.
    EndWatcher* self = watcher.Get();
    if (!self || !self->dialogLauncher || !self->itemGetter) co_return;
    auto* schedule = self->itemGetter->GetItem<ItemSchedule>(self->blockedSchedule);
    const Config::ScheduleConfig* config = schedule ? schedule->Config() : nullptr;
    if (!config) co_return;
    self->dialogLauncher->PrepareMessageBox(Defined::UiDialogType("UIConfirmToReplayEndSchedule"))
        .SetContent("「" + config->Name + "」")
        .SetConfirmCallback([watcher] {
            if (EndWatcher* w = watcher.Get()) w->OnConfirmToReplay();
        })
        .Launch();
}

void EndWatcher::OnConfirmToReplay() {
    auto* schedule = itemGetter ? itemGetter->GetItem<ItemSchedule>(blockedSchedule) : nullptr;
    // The box can stay open for a while; if the item is gone by then, confirming does nothing.
    if (schedule && replayPlayer) replayPlayer->Replay(schedule->Config());
}

}  // namespace Brevant::UI::Schedule

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::EndWatcher);
ENGINE_INJECTABLE(Brevant::UI::Schedule::EndWatcher);
