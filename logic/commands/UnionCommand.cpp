/*
 * Turns union command records into actions on the player's items or into notifications. The
 * factory picks a class by the record's type, ties the record to a pooled object and has the
 * container inject the services; Execute then reads the record and calls those services. A command
 * holds only the record's address, so the record must outlive its execution. A missing target ends
 * most commands without a word.
 */
#include "logic/commands/UnionCommand.h"

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"
#include "framework/params/Params.h"
#include "logic/contact/IContactItem.h"
#include "logic/schedule/IScheduleItem.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::CommandExecutors {

using Defined::CommandType;
using Defined::ScheduleState;
using Key = Defined::BrevantNotifyKeys;
using TK::GameBase::ItemBase;

void UnionCommandAcquireItem::Execute() {
    if (!Config->Target.Get()) return;
    itemUpdater->AddItem(Config->Target.Get()->Id, Config->Num);
}

void UnionCommandSetContactProperty::Execute() {
    const TK::GameBase::BaseConfig* target = Config->Target.Get();
    if (!target) return;
    // Only a contact has properties: another record's item is neither added nor changed.
    const auto* contactConfig = dynamic_cast<const Config::ContactConfig*>(target);
    if (!contactConfig) {
        TK::TKLog::LogWarning("[UnionCommandSetContactProperty]目标不是联系人:{0}", target->ShortDesc());
        return;
    }
    // Adds the contact if it was never met. The record's class says nothing certain about the item
    // behind it, so the item is checked again before use.
    auto* contact = itemUpdater->GetOrAddItem<VornChat::Contact::IContactItem>(target->Id);
    if (!contact) {
        TK::TKLog::LogWarning("[UnionCommandSetContactProperty]目标不是联系人:{0}", target->ShortDesc());
        return;
    }
    // The change comes before the notification, so listeners already find the new value. The tip
    // carries the change and not the result: 3 added to 10 is announced as 3.
    contact->UpdateProperty(Config->PropertyType, Config->Num);
    TK::GameBase::ScopedParams tip(
        TK::GameBase::ParamsFactory::Create(contactConfig, Config->PropertyType, Config->Num));
    sender->Publish(Key::EvtOnContactPropertyChangedTip, tip.get());
}

void UnionCommandSetScheduleState::Execute() {
    const TK::GameBase::BaseConfig* target = Config->Target.Get();
    switch (Config->ScheduleState) {
        case ScheduleState::Finished:
            if (!target) return;
            // Only looks the item up and never adds it, so finishing a schedule that is not owned
            // has no effect.
            if (auto* schedule = itemUpdater->GetItem<Schedule::IScheduleItem>(target->Id))
                schedule->Finish();
            return;
        case ScheduleState::Ongoing:
            if (target) itemUpdater->AddItem(target->Id, Config->Num);
            return;
        default:
            TK::TKLog::LogError("不支持的状态:{0}", Defined::EnumName(Config->ScheduleState));
    }
}

// A cast from null gives null, so this one test covers both a missing target and a target that is
// no weather.
void UnionCommandSwitchWeather::Execute() {
    if (const auto* weather = dynamic_cast<const Config::WeatherConfig*>(Config->Target.Get()))
        sendNotification->Publish(Key::EvtOnSwitchWeather, weather);
}

void UnionCommandUnlockChat::Execute() {
    const TK::GameBase::BaseConfig* chat = Config->ChatConfig.Get();
    if (!chat) return;
    // Without this test a repeated unlock would raise the chat's count from 1 to 2.
    if (!itemUpdater->HasItem(chat->Id)) {
        itemUpdater->AddItem(chat->Id, 1);
        return;
    }
    TK::TKLog::LogWarning("[UnionCommandUnlockChat] 要解锁的Chat " + chat->ShortDesc() + " 已经解锁了");
}

namespace {
// The pool belongs to the class and not to a container, so a reused command may still hold an
// earlier record and services; both are replaced on each claim.
template <class T>
UnionCommand* Claim(const UnionCommandConfig& record, Engine::Container& container) {
    T* command = TK::GameBase::ObjectPool<T>::Claim();
    command->Config = &record;
    container.Inject(*command);
    return command;
}
}  // namespace

// The caller must check for null and Dispose what it gets, or the object never returns to its
// pool.
UnionCommand* UnionCommandFactory::Create(const UnionCommandConfig& record) {
    switch (record.CommandType) {
        case CommandType::AcquireItem:
            return Claim<UnionCommandAcquireItem>(record, *container);
        case CommandType::UpdateNpcProperty:
            return Claim<UnionCommandSetContactProperty>(record, *container);
        case CommandType::SetScheduleState:
            return Claim<UnionCommandSetScheduleState>(record, *container);
        case CommandType::SwitchWeather:
            return Claim<UnionCommandSwitchWeather>(record, *container);
        case CommandType::UnlockChat:
            return Claim<UnionCommandUnlockChat>(record, *container);
        default:
            break;
    }
    TK::TKLog::LogError("[UnionCommandFactory]不支持的ConditionType类型：{0}",
                        Defined::EnumName(record.CommandType));
    return nullptr;
}

}  // namespace Brevant::BusinessLogic::CommandExecutors
