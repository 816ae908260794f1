#include "logic/schedule/ItemSchedule.h"

#include "definitions/configs/TimelineConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/EnumName.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/IScheduleContent.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Schedule {

ENGINE_REGISTER_TYPE(ItemSchedule);
ENGINE_INJECTABLE(ItemSchedule);

namespace Cfg = Brevant::Config;

void ItemSchedule::Construct(TK::Notification::ISendNotification* sendNotification_,
                             Engine::Id<RedDot::IRedDotNode*, 902001006> setter, TK::GameBase::IItemUpdater* updater,
                             TK::Date::IDateTime* dateTime_, UnionCommands::IUnionCommandExecutorFactory* factory_,
                             Engine::Id<RedDot::IRedDotNode*, 902001022> storyScheduleRedDotNode_) {
    if (sendNotification_) sendNotification = sendNotification_;
    unreadSetter = setter.Get();
    itemUpdater = updater;
    if (dateTime_) dateTime = dateTime_;
    factory = factory_;
    storyScheduleRedDotNode = storyScheduleRedDotNode_.Get();
}

void ItemSchedule::SetIsDirty(bool value) {
    ItemBaseOf::SetIsDirty(value);
    const Cfg::ScheduleConfig* config = Config();
    RedDot::IRedDotNode* node = config && config->BelongStory() ? storyScheduleRedDotNode : unreadSetter;
    if (node) node->Set(ItemId(), value);
}

bool ItemSchedule::PrerequisiteFinished(const Content::ConfigRef<Cfg::ScheduleConfig>& schedule) const {
    if (!itemUpdater || !schedule.IsSet()) return false;
    const auto* item = itemUpdater->GetItem<ItemSchedule>(schedule.Id);
    return item && item->hasFinished;
}

const TK::GameBase::BaseConfig* ItemSchedule::ItemAutoUnlocked() const {
    const Cfg::ScheduleConfig* config = Config();
    if (!config) return nullptr;
    if (!config->IsGiftChatSchedule()) return config->ItemAutoUnlocked.Get();
    const bool s1 = config->S1.IsSet();
    const bool s2 = config->S2.IsSet();
    const bool done1 = s1 && PrerequisiteFinished(config->S1);
    const bool done2 = s2 && PrerequisiteFinished(config->S2);
    if (!s1 && !s2) return config->Chat1.Get();
    if (s1 && !s2) return done1 ? config->Chat2.Get() : config->Chat1.Get();
    if (s1 && s2) {
        if (!done1 && !done2) return config->Chat1.Get();
        if (done1 && !done2) return config->Chat2.Get();
        if (done1 && done2) return config->Chat3.Get();
    }
    TK::TKLog::LogError("[ItemSchedule] 未定义的情况，检查礼品行程{0}Chat配置", config->Id);
    return nullptr;
}

bool ItemSchedule::HasChecked() const {
    const TK::GameBase::BaseConfig* content = ItemAutoUnlocked();
    const bool memory = dynamic_cast<const Cfg::MemoryConfig*>(content) != nullptr;
    const bool chat = dynamic_cast<const Cfg::ChatConfig*>(content) != nullptr &&
                      dynamic_cast<const Cfg::SpecialChatConfig*>(content) == nullptr;
    if (!memory && !chat) return hasChecked;
    const auto* item = itemUpdater ? itemUpdater->GetItem<IScheduleContent>(ItemAutoUnlocked()->Id) : nullptr;
    return item && item->ContentChecked();
}

Cfg::PriceInfo ItemSchedule::Price() const {
    const Cfg::ScheduleConfig* config = Config();
    if (!config) return {};
    const TK::GameBase::BaseConfig* content = config->ItemAutoUnlocked.Get();
    if (const auto* chat = dynamic_cast<const Cfg::ChatConfig*>(content)) return chat->Hp;
    if (const auto* memory = dynamic_cast<const Cfg::MemoryConfig*>(content)) return memory->Hp;
    return config->Hp;
}

TK::GameBase::ItemBase* ItemSchedule::BelongSeason() const {
    const Cfg::ScheduleConfig* config = Config();
    return config && itemUpdater && config->SeasonId ? itemUpdater->GetItem(config->SeasonId) : nullptr;
}

void ItemSchedule::SetScheduleState(Defined::ScheduleState state) {
    if (state == scheduleState) return;
    scheduleState = state;
    if (sendNotification) sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnScheduleStateChanged, this);
    if (SignalBus) SignalBus->Fire(Signals::OnScheduleStateChangedSignal(this));
}

void ItemSchedule::BuildMachine(bool loading) {
    stateMachine = {};
    if (loading) {
        stateMachine.AddState(Defined::ScheduleState::Invalid, [this] { stateMachine.SetCurrentState(Defined::ScheduleState::Ongoing); });
    } else {
        stateMachine.AddState(Defined::ScheduleState::Invalid);
    }
    for (Defined::ScheduleState state : {Defined::ScheduleState::Ongoing, Defined::ScheduleState::Finished, Defined::ScheduleState::EndBlocked})
        stateMachine.AddState(state, [this] { SetScheduleState(stateMachine.CurrentState()); });
}

void ItemSchedule::OnPicked() {
    ItemBaseOf::OnPicked();
    BuildMachine(false);
    stateMachine.SetCurrentState(Defined::ScheduleState::Ongoing);
    if (const TK::GameBase::BaseConfig* content = ItemAutoUnlocked(); content && itemUpdater)
        itemUpdater->AddItem(content->Id, 1);
    if (SignalBus) SignalBus->Fire(Signals::OnSchedulePickedSignal(Config()));
}

void ItemSchedule::OnLoaded() {
    ItemBaseOf::OnLoaded();
    BuildMachine(true);
    Defined::ScheduleState saved = scheduleState;
    const auto raw = static_cast<std::int32_t>(saved);
    if (raw < 0 || raw > 3) {
        TK::TKLog::LogWarning("[ItemSchedule]{0} was saved with the unknown state {1}; it loads as Ongoing",
                              ShortDesc(), raw);
        saved = Defined::ScheduleState::Invalid;
        scheduleState = Defined::ScheduleState::Invalid;  // so that entering Ongoing announces the change
    }
    stateMachine.SetCurrentState(saved);
}

void ItemSchedule::OnInventoryLoaded() {
    ItemBaseOf::OnInventoryLoaded();
    RepairAfterLoad();
}

void ItemSchedule::RepairAfterLoad() {
    const Cfg::ScheduleConfig* config = Config();
    if (!config || !itemUpdater || scheduleState != Defined::ScheduleState::Ongoing ||
        config->ScheduleType != Defined::ScheduleType::Normal)
        return;
    const TK::GameBase::BaseConfig* content = config->ItemAutoUnlocked.Get();
    const IScheduleContent* item = nullptr;
    switch (config->JumpTarget) {
        case Defined::JumpTarget::Chat:
            if (dynamic_cast<const Cfg::ChatConfig*>(content)) item = itemUpdater->GetItem<IScheduleContent>(content->Id);
            break;
        case Defined::JumpTarget::Timeline:
            if (dynamic_cast<const Cfg::TimelineConfig*>(content))
                item = itemUpdater->GetItem<IScheduleContent>(content->Id);
            break;
        default:
            return;
    }
    if (item && item->ContentEnded() && item->AllCluesFound()) Finish();
}

void ItemSchedule::Finish() {
    if (hasFinished) return;
    hasFinished = true;
    finishedTimeStamp = dateTime ? dateTime->Now().Ticks() : 0;
    if (!stateMachine.HasState(Defined::ScheduleState::Finished)) BuildMachine(false);
    stateMachine.SetCurrentState(Defined::ScheduleState::Finished);
    SetIsDirty(false);
    const Cfg::ScheduleConfig* config = Config();
    if (config && !config->CommandsAfterFinish.empty() && factory) {
        if (UnionCommands::IUnionCommandExecutor* executor = factory->Create(config->CommandsAfterFinish)) {
            executor->Execute();
            executor->Dispose();
        }
    }
    if (SignalBus) SignalBus->Fire(Signals::OnScheduleFinishedSignal(config));
}

void ItemSchedule::BlockByEnd(const Cfg::EndConfig* end) {
    if (end && itemUpdater) itemUpdater->UnlockItem(end->Id);
    if (!stateMachine.HasState(Defined::ScheduleState::EndBlocked)) BuildMachine(false);
    stateMachine.SetCurrentState(Defined::ScheduleState::EndBlocked);
}

void ItemSchedule::OnChecked() {
    hasChecked = true;
    if (SignalBus) SignalBus->Fire(Signals::OnScheduleCheckedSignal(this));
}

std::string ItemSchedule::ToString() const {
    return Engine::Format("[ItemSchedule {0}, scheduleState={1}]", ItemBaseOf::ToString(),
                          Defined::EnumName(scheduleState));
}

}  // namespace Brevant::BusinessLogic::Schedule
