#pragma once

// The short-lived commands made from union command records. Each is pooled in the pool of its
// own class: claimed and injected by UnionCommandFactory, executed once, given back by Dispose.

#include "definitions/condition/TkCommand.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/pools/Pools.h"
#include "platform/di/Disposable.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::CommandExecutors {

using Condition::UnionCommandConfig;

class UnionCommand : public Engine::IDisposable {
    ENGINE_TYPE(UnionCommand)
    void Initialize(const UnionCommandConfig* record) { Config = record; }
    virtual void Execute() {}
    void Dispose() override {}

    // Set before injection; not owned. Kept after Dispose until the next claim.
    const UnionCommandConfig* Config = nullptr;
};

// Declares a pooled command class whose Dispose returns it to its own pool.
#define BREVANT_POOLED_UNION_COMMAND(Class)                                         \
    class Class final : public UnionCommand, public TK::GameBase::ITKPooledObject { \
        ENGINE_TYPE(Class, UnionCommand)                                            \
        void Execute() override;                                                    \
        void Dispose() override { TK::GameBase::ReleaseToPool(this); }              \
        void OnEnterPool() override {}

// IItemUpdater.AddItem with Target's id and Num.
BREVANT_POOLED_UNION_COMMAND(UnionCommandAcquireItem)
void Construct(TK::GameBase::IItemUpdater& updater) {
    itemUpdater = &updater;
}

private:
TK::GameBase::IItemUpdater* itemUpdater = nullptr;
};

// The Target contact (added with count 1 when not owned) changes PropertyType by Num; then the
// property tip notification (20034) with the pooled (contact config, property, Num).
BREVANT_POOLED_UNION_COMMAND(UnionCommandSetContactProperty)
void Construct(TK::GameBase::IItemUpdater& updater, TK::Notification::ISendNotification& send) {
    itemUpdater = &updater;
    sender = &send;
}

private:
TK::GameBase::IItemUpdater* itemUpdater = nullptr;
TK::Notification::ISendNotification* sender = nullptr;
}
;

// Finished: the owned Target schedule finishes; Ongoing: AddItem with Num (unlocks it);
// any other state: the error "不支持的状态:{0}".
BREVANT_POOLED_UNION_COMMAND(UnionCommandSetScheduleState)
void Construct(TK::GameBase::IItemUpdater& updater) {
    itemUpdater = &updater;
}

private:
TK::GameBase::IItemUpdater* itemUpdater = nullptr;
}
;

// A weather Target is published as notification 20020.
BREVANT_POOLED_UNION_COMMAND(UnionCommandSwitchWeather)
void Construct(TK::Notification::ISendNotification& send) {
    sendNotification = &send;
}

private:
TK::Notification::ISendNotification* sendNotification = nullptr;
}
;

// The chat's item with count 1 unless owned (then a warning).
BREVANT_POOLED_UNION_COMMAND(UnionCommandUnlockChat)
void Construct(TK::GameBase::IItemUpdater& updater) {
    itemUpdater = &updater;
}

private:
TK::GameBase::IItemUpdater* itemUpdater = nullptr;
}
;

#undef BREVANT_POOLED_UNION_COMMAND

// By CommandType: AcquireItem 1, UpdateNpcProperty 2, SetScheduleState 3, SwitchWeather 4,
// UnlockChat 6. Any other type logs "[UnionCommandFactory]不支持的ConditionType类型：{0}"
// (the text as the game has always written it) and gives null.
class UnionCommandFactory {
    ENGINE_TYPE(UnionCommandFactory)
    virtual ~UnionCommandFactory() = default;
    void Construct(Engine::Container& c) { container = &c; }

    UnionCommand* Create(const UnionCommandConfig& record);

private:
    Engine::Container* container = nullptr;
};

}  // namespace Brevant::BusinessLogic::CommandExecutors
