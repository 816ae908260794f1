/*
 * Turns finished schedules into save backups, clears stale dialogue marks and red dots, and binds
 * the services that do so. Backups are driven by events: a state notice is filtered down to a
 * finished schedule, then a routine waits one frame and calls the request layer. The repairs are
 * driven by calls: each walks the schedules the item getter returns, compares them with a record
 * or a red dot node, and writes only where the two differ. Construct has to supply the
 * dependencies first; the repairs do nothing without them, while Initialize relies on them.
 */
#include "logic/schedule/ScheduleUpkeep.h"

#include <algorithm>
#include <vector>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/persistence/IRequest.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/ItemSchedule.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Schedule {

using Defined::ScheduleState;

// A memory schedule finds its tree through the config it unlocks, so an unset target or one of
// another type fails the cast and gives an empty name. Callers read empty as "no scene": a chat
// schedule whose Dialogue names "scene_d" still yields empty, because its type is tested and not
// the field.
std::string StoryDialogueTreeName(const Config::ScheduleConfig& config) {
    if (config.IsMemoryType()) {
        const auto* memory = dynamic_cast<const Config::MemoryConfig*>(config.ItemAutoUnlocked.Get());
        return memory ? memory->Dialogue.Name : std::string();
    }
    return config.IsSceneChatType() ? config.Dialogue.Name : std::string();
}

// ---- backups ---------------------------------------------------------------------------------

namespace {
// The name is taken by value so that it lives in the routine's own frame across the wait; a
// reference to the caller's temporary would dangle by the time Backup runs. The request stays a
// raw pointer, which is why the owner stops its routines when it is destroyed.
Engine::Routine BackupNextFrame(TK::Interface::IRequest* request, std::string name) {
    co_await Engine::Wait::NextFrame();
    request->Backup(name);
}
}  // namespace

void BackupOnScheduleFinished::Construct(TK::Notification::IReceiveNotification& receive,
                                         TK::Interface::IRequest& req) {
    receiveNotification = &receive;
    request = &req;
}

// Without Construct there is no subscription to undo, hence the null test. The callback is built
// from the same object and method as in Initialize so that it matches the one subscribed there.
BackupOnScheduleFinished::~BackupOnScheduleFinished() {
    if (receiveNotification)
        receiveNotification->Unsubscribe(
            Defined::BrevantNotifyKeys::EvtOnScheduleStateChanged,
            TK::Notification::NotificationCallback(this, &BackupOnScheduleFinished::OnScheduleStateChanged));
    // A backup still waiting for its frame is dropped here and does not run later with the stored
    // request pointer.
    for (const Engine::RoutineHandle& handle : pending) handle.Stop();
}

void BackupOnScheduleFinished::Initialize() {
    receiveNotification->Subscribe(
        Defined::BrevantNotifyKeys::EvtOnScheduleStateChanged,
        TK::Notification::NotificationCallback(this, &BackupOnScheduleFinished::OnScheduleStateChanged),
        TK::Notification::IReceiveNotification::CallbackOccurrence::CE_UNIQUE_ONLY);
}

// Without a config the id stands in for the name, so schedule 109001001 would give
// "109001001_109001001".
std::string BackupOnScheduleFinished::BackupName(const ItemSchedule& schedule) {
    const auto* config = schedule.Config();
    return std::to_string(schedule.ItemId()) + "_" + (config ? config->Name : std::to_string(schedule.ItemId()));
}

// The notice carries a general item, so anything that is not a schedule, and any state but
// Finished, is passed over. EndBlocked therefore makes no backup until a later Finish.
void BackupOnScheduleFinished::OnScheduleStateChanged(const TK::Notification::Notification& notification) {
    auto* item = notification.Data.As<TK::GameBase::ItemBase>();
    auto* schedule = item ? item->ToType<ItemSchedule>() : nullptr;
    if (!schedule || schedule->ScheduleState() != ScheduleState::Finished) return;
    Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent();
    if (!scheduler) {
        TK::TKLog::LogError("[BackupOnScheduleFinished]no routine scheduler: no backup for {0}", schedule->ItemId());
        return;
    }
    // Handles of completed backups are removed before a new one is added, so the list holds only
    // running routines and does not grow with every finish. Schedules finishing in the same frame
    // each get their own routine.
    std::erase_if(pending, [](const Engine::RoutineHandle& h) { return !h.IsRunning(); });
    pending.push_back(scheduler->Start(BackupNextFrame(request, BackupName(*schedule)),
                                       {.tag = "BackupOnScheduleFinished"}));
}

// ---- stale finished marks --------------------------------------------------------------------

void FixUnFinishedSchedule::Construct(DialogueTrees::FinishedDialogueTreeRecord& record,
                                      TK::GameBase::IItemListGetter& schedules) {
    finishedDialogueTreeRecord = &record;
    schedulesGetter = &schedules;
}

// Finished and EndBlocked schedules keep their mark. For the others the mark is looked up by tree
// name, and a second call returns false because the first has already removed it.
bool FixUnFinishedSchedule::TryToFix(const ItemSchedule& schedule) {
    const ScheduleState state = schedule.ScheduleState();
    if (state == ScheduleState::Finished || state == ScheduleState::EndBlocked) return false;
    const auto* config = schedule.Config();
    if (!config || !finishedDialogueTreeRecord) return false;
    const std::string tree = StoryDialogueTreeName(*config);
    if (tree.empty() || !finishedDialogueTreeRecord->HasDialogueTreeFinished(std::string_view(tree))) return false;
    finishedDialogueTreeRecord->RemoveDialogueTreeRecord(std::string_view(tree));
    return true;
}

void FixUnFinishedSchedule::TryToFixAll() {
    if (!schedulesGetter) return;
    std::vector<ItemSchedule*> copy;
    schedulesGetter->GetItems(copy);
    for (ItemSchedule* schedule : copy) TryToFix(*schedule);
}

// ---- red dots at scene start -----------------------------------------------------------------

void FixStoryRedDot::Construct(Engine::Id<RedDot::IRedDotNode*, 902001018> interactiveRoom,
                               TK::GameBase::IItemListGetter& schedules,
                               Engine::Id<RedDot::IRedDotNode*, 902001022> story) {
    interactiveRoomRedDotNode = interactiveRoom;
    schedulesGetter = &schedules;
    storyRedDot = story;
}

// The order matters: dirty flags of finished schedules are cleared first, then copied to the story
// node, and only then is the story node's total state read for the room. A finished story schedule
// that is dirty and lit thus ends with its flag and its dot both off in one pass.
void FixStoryRedDot::Fix() {
    if (!schedulesGetter || !storyRedDot) return;
    std::vector<ItemSchedule*> schedules;
    schedulesGetter->GetItems(schedules);
    for (ItemSchedule* schedule : schedules) {
        if (schedule->ScheduleState() == ScheduleState::Finished && schedule->IsDirty()) schedule->SetIsDirty(false);
        const auto* config = schedule->Config();
        if (!config || !config->BelongStory()) continue;
        const bool dirty = schedule->IsDirty();
        if (storyRedDot->Get(config->Id, false) != dirty) storyRedDot->Set(config->Id, dirty);
    }
    // The room node is optional, and without it only this last step is skipped. It keeps a single
    // entry for all stories, keyed by the story node's own id.
    if (interactiveRoomRedDotNode) {
        const bool lit = storyRedDot->Get();
        if (interactiveRoomRedDotNode->Get(storyRedDot->Id(), false) != lit)
            interactiveRoomRedDotNode->Set(storyRedDot->Id(), lit);
    }
}

void ResetStoryScheduleOnMainLineRedDot::Construct(Engine::Id<RedDot::IRedDotNode*, 902001006> mainline,
                                                   TK::GameBase::IItemListGetter& schedules) {
    mainlineScheduleRedDotNode = mainline;
    scheduleGetter = &schedules;
}

// Only dots of schedules the getter returns and that belong to a story are put out; other entries
// of the mainline node stay as they are.
void ResetStoryScheduleOnMainLineRedDot::Reset() {
    if (!mainlineScheduleRedDotNode || !scheduleGetter) return;
    std::vector<ItemSchedule*> schedules;
    scheduleGetter->GetItems(schedules);
    for (ItemSchedule* schedule : schedules) {
        const auto* config = schedule->Config();
        if (config && config->BelongStory() && mainlineScheduleRedDotNode->Get(schedule->ItemId(), false))
            mainlineScheduleRedDotNode->Set(schedule->ItemId(), false);
    }
}

// The backup service works only through its subscription, so it is created without waiting for
// someone to resolve it.
void InstallScheduleUpkeepBindings(Engine::Container& c) {
    c.BindInterfacesAndSelfTo<BackupOnScheduleFinished>().AsSingle().NonLazy();
    c.Bind<FixUnFinishedSchedule>().AsSingle();
}

// The factories exist to pass each switch its key. Both switches write to the same map, and their
// different keys keep one from changing the other.
void InstallScheduleSwitchBindings(Engine::Container& c) {
    using Map = Storage::IKeyValueMap<std::int32_t, bool>;
    c.BindInterfacesAndSelfTo<ScheduleNotificationSwitch>()
        .FromMethod([](Engine::Container& owner) {
            return std::make_unique<ScheduleNotificationSwitch>(ScheduleNotificationSwitch::kKey, owner.Resolve<Map>());
        })
        .AsSingle();
    c.BindInterfacesAndSelfTo<StoryScheduleNotificationSwitch>()
        .FromMethod([](Engine::Container& owner) {
            return std::make_unique<StoryScheduleNotificationSwitch>(StoryScheduleNotificationSwitch::kKey,
                                                                     owner.Resolve<Map>());
        })
        .AsSingle();
}

ENGINE_REGISTER_TYPE(BackupOnScheduleFinished);
ENGINE_REGISTER_TYPE(FixStoryRedDot);
ENGINE_REGISTER_TYPE(ResetStoryScheduleOnMainLineRedDot);
ENGINE_INJECTABLE(FixStoryRedDot);
ENGINE_INJECTABLE(ResetStoryScheduleOnMainLineRedDot);

}  // namespace Brevant::BusinessLogic::Schedule
