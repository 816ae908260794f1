/*
 * Turns schedule state notifications into a flag and a callback, and makes the watchers that do
 * so. The factory claims a watcher and gives it its record and services; BeginWatch then
 * subscribes and runs a first check, and later notifications about the same schedule go through
 * that same check. Dispose has to undo the subscription before the object returns to its pool.
 */
#include "logic/unioncondition/UnionConditionWatcher.h"

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"
#include "logic/schedule/IScheduleItem.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Condition::UnionCondition {

using TK::Notification::IReceiveNotification;
using Key = Defined::BrevantNotifyKeys;

void UnionConditionWatcher::OnEnterPool() {
    onConditionMetCallback = nullptr;
    isConditionMet = false;
}

void UnionConditionWatcher::OnConditionMet() {
    // Set before the callback runs, because a combining owner reads IsConditionMet inside it.
    isConditionMet = true;
    if (onConditionMetCallback) {
        Callback callback = onConditionMetCallback;  // the owner may give this watcher back inside
        callback();
    }
}

void ScheduleStateConditionWatcher::BeginWatch(Callback callback) {
    UnionConditionWatcher::BeginWatch(std::move(callback));
    // The mark and the subscription come before the first check. That check may run the owner's
    // callback, which may dispose this watcher; Dispose then finds a subscription to remove, and
    // none is added afterwards.
    watching = true;
    notificationReceiver->Subscribe(
        Key::EvtOnScheduleStateChanged,
        TK::Notification::NotificationCallback(this, &ScheduleStateConditionWatcher::OnScheduleStateChanged),
        IReceiveNotification::CallbackOccurrence::CE_UNIQUE_ONLY);
    Check();
}

void ScheduleStateConditionWatcher::OnScheduleStateChanged(const TK::Notification::Notification& n) {
    // A delivery that began before this watcher was given back still lists it.
    if (!watching || !ConditionConfig) return;
    const auto* item = n.Data.As<TK::GameBase::ItemBase>();
    if (item && item->ItemId() == ConditionConfig->Target.Id) Check();
}

// A schedule that is missing or in another state leaves the flag as it is. With a record for
// Ongoing, a schedule that goes on to Finished still counts as met until the watcher enters the
// pool.
void ScheduleStateConditionWatcher::Check() {
    if (!watching || !ConditionConfig) return;
    auto* schedule = dynamic_cast<Schedule::IScheduleItem*>(itemGetter->GetItem(ConditionConfig->Target.Id));
    if (!schedule || schedule->GetScheduleState() != ConditionConfig->ScheduleState) return;
    OnConditionMet();
}

void ScheduleStateConditionWatcher::Dispose() {
    // A watcher disposed before BeginWatch has nothing to unsubscribe.
    if (watching && notificationReceiver) {
        notificationReceiver->Unsubscribe(Key::EvtOnScheduleStateChanged,
                                          TK::Notification::NotificationCallback(
                                              this, &ScheduleStateConditionWatcher::OnScheduleStateChanged));
    }
    TK::GameBase::ReleaseToPool(this);
}

void ScheduleStateConditionWatcher::OnEnterPool() {
    UnionConditionWatcher::OnEnterPool();
    watching = false;
    ConditionConfig = nullptr;
}

UnionConditionWatcher* UnionConditionWatcherFactory::Create(const UnionConditionConfig& record) {
    if (record.ConditionType == Defined::ConditionType::ScheduleState) {
        auto* watcher = TK::GameBase::ObjectPool<ScheduleStateConditionWatcher>::Claim();
        // Only the record's address is kept, so the record must stay in place until the watcher is
        // given back.
        watcher->Initialize(&record);
        container->Inject(*watcher);
        return watcher;
    }
    TK::TKLog::LogError("[UnionConditionWatcherFactory]不支持的ConditionType类型：{0}",
                        Defined::EnumName(record.ConditionType));
    return nullptr;
}

}  // namespace Brevant::BusinessLogic::Condition::UnionCondition
