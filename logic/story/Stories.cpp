/*
 * Decides when stories are added to the player's items, based on finished schedules or recorded
 * storyline markers. The two components act once at Start through Unlock, and StoryUnlocker then
 * keeps listening for finished schedules. A story added this way offers its first schedules when
 * picked, and HasFinished reads the state of its schedules from the same item store.
 */
#include "logic/story/Stories.h"

#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/dialoguetrees/StorylineMarkerRecord.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Story {

ENGINE_REGISTER_TYPE(ItemStory);
ENGINE_INJECTABLE(ItemStory);
ENGINE_REGISTER_TYPE(StoryUnlocker);
ENGINE_INJECTABLE(StoryUnlocker);
ENGINE_REGISTER_TYPE(AutoLockStoryHasMark);
ENGINE_INJECTABLE(AutoLockStoryHasMark);

void ItemStory::Construct(TK::GameBase::IItemUpdater* getter, Schedule::ScheduleUnlocker* unlocker) {
    itemGetter = getter;
    scheduleUnlocker = unlocker;
}

// Nothing is cached: the answer is worked out from the items at each call. Without a config it is
// true, while a missing item getter makes it false as soon as the story lists a schedule.
bool ItemStory::HasFinished() const {
    const Config::StoryConfig* config = Config();
    if (!config) return true;
    for (const auto& schedule : config->Schedules) {
        const auto* item = itemGetter ? itemGetter->GetItem<Schedule::ItemSchedule>(schedule.Id) : nullptr;
        if (!item || item->ScheduleState() != Defined::ScheduleState::Finished) return false;
    }
    return true;
}

void ItemStory::OnPicked() {
    ItemBaseOf::OnPicked();
    const Config::StoryConfig* config = Config();
    if (!config || !scheduleUnlocker) return;
    for (const auto& schedule : config->InitSchedules) scheduleUnlocker->TryToUnlock(schedule.Get());
}

// Keeps addresses only, so the three services must outlive this component.
void StoryUnlocker::Construct(Engine::SignalBus& bus, Config::Helper::ConfigCollectionFactory& factory,
                              TK::GameBase::IItemUpdater& updater) {
    signalBus = &bus;
    configCollectionFactory = &factory;
    itemUpdater = &updater;
}

bool StoryUnlocker::FinishedSchedule(const Config::ScheduleConfig* schedule) const {
    const auto* item = schedule ? itemUpdater->GetItem<Schedule::ItemSchedule>(schedule->Id) : nullptr;
    return item && item->ScheduleState() == Defined::ScheduleState::Finished;
}

void StoryUnlocker::Unlock() {
    if (!signalBus || !configCollectionFactory || !itemUpdater) return;
    auto* stories = configCollectionFactory->CreateConfigCollection<Config::StoryConfig>();
    for (const Config::StoryConfig* story : *stories) {
        // A story without an unlocking schedule is skipped, so this component does not add it.
        if (itemUpdater->HasItem(story->Id) || !story->ScheduleUnlockBy.Get()) continue;
        if (!FinishedSchedule(story->ScheduleUnlockBy.Get())) continue;
        itemUpdater->AddItem(story->Id, 1);
        // Leaves the loop rather than the function, because the collection still has to be
        // disposed and the signal connected.
        break;
    }
    stories->Dispose();
    // The handler captures this, so Stop must disconnect it before the component is gone.
    connection = signalBus->Connect<Signals::OnScheduleFinishedSignal>([this](const Signals::OnScheduleFinishedSignal& signal) {
        if (!signal.ScheduleConfig) return;
        auto* all = configCollectionFactory->CreateConfigCollection<Config::StoryConfig>();
        for (const Config::StoryConfig* story : *all) {
            // There is no break here, so one schedule can unlock several stories. The signal
            // itself counts as proof of finishing; the schedule's state is not read again.
            if (!itemUpdater->HasItem(story->Id) && story->ScheduleUnlockBy.Id == signal.ScheduleConfig->Id)
                itemUpdater->AddItem(story->Id, 1);
        }
        all->Dispose();
    });
}

// Markers are looked at once per call, so one recorded later has no effect until Unlock runs
// again.
void AutoLockStoryHasMark::Unlock() {
    if (!storylineMarkerRecord || !itemUpdater || !story) return;
    if (storylineMarkerRecord->MarkerTypes().empty()) return;
    itemUpdater->GetOrAddItem<ItemStory>(story);
}

// First in, first out. A null contact that was enqueued also comes back as null, but without the
// warning, so Count is the way to tell an empty queue.
const Config::ContactConfig* SpecialScheduleTipContactCacheQueue::Dequeue() {
    if (queue.empty()) {
        TK::TKLog::LogWarning("[SpecialScheduleTipContactCacheQueue]Dequeue on an empty queue: no contact");
        return nullptr;
    }
    const Config::ContactConfig* contact = queue.front();
    queue.pop_front();
    return contact;
}

}  // namespace Brevant::BusinessLogic::Story
