#pragma once

// Watchers of the older condition records (UnionConditionConfig). Pooled: claimed by their
// factory, started by BeginWatch, given back by Dispose. They do not latch: the callback runs
// again at each qualifying notification while the condition holds.

#include <cstdint>
#include <functional>

#include "definitions/condition/TkCondition.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/pools/Pools.h"
#include "platform/di/Disposable.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Condition::UnionCondition {

using Defined::Condition::UnionConditionConfig;

class UnionConditionWatcher : public TK::GameBase::ITKPooledObject, public Engine::IDisposable {
    ENGINE_TYPE(UnionConditionWatcher)
    using Callback = std::function<void()>;

    void Initialize(const UnionConditionConfig* record) { ConditionConfig = record; }
    // Stores the callback; the base does nothing else.
    virtual void BeginWatch(Callback callback) { onConditionMetCallback = std::move(callback); }
    void Dispose() override {}
    bool IsConditionMet() const { return isConditionMet; }
    void OnEnterPool() override;

    const UnionConditionConfig* ConditionConfig = nullptr;

protected:
    // Sets the flag and calls the callback; callers return right after it (the owner may have
    // given this watcher back meanwhile).
    void OnConditionMet();

    bool isConditionMet = false;
    Callback onConditionMetCallback;
};

// Holds while the Target schedule is owned and in the record's state; checked at start and at
// every state notification (20021) of that schedule.
class ScheduleStateConditionWatcher final : public UnionConditionWatcher {
    ENGINE_TYPE(ScheduleStateConditionWatcher, UnionConditionWatcher)

    void Construct(TK::Notification::IReceiveNotification& receiver, TK::GameBase::IItemGetter& items) {
        notificationReceiver = &receiver;
        itemGetter = &items;
    }

    void BeginWatch(Callback callback) override;
    // Unsubscribes and goes back to the pool.
    void Dispose() override;
    void OnEnterPool() override;

private:
    void OnScheduleStateChanged(const TK::Notification::Notification& n);
    void Check();

    TK::Notification::IReceiveNotification* notificationReceiver = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    bool watching = false;
};

// ScheduleState 1 only; any other type logs "[UnionConditionWatcherFactory]不支持的ConditionType类型：{0}".
class UnionConditionWatcherFactory {
    ENGINE_TYPE(UnionConditionWatcherFactory)
    virtual ~UnionConditionWatcherFactory() = default;
    void Construct(Engine::Container& c) { container = &c; }

    // A pooled, injected watcher, not watching yet; null for an unsupported type.
    UnionConditionWatcher* Create(const UnionConditionConfig& record);

private:
    Engine::Container* container = nullptr;
};

}  // namespace Brevant::BusinessLogic::Condition::UnionCondition
