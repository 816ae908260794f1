/*
 * Runs dialogue commands, each object at most once. Execute holds the guard and calls ExecuteOnce,
 * where each command hands its work to the item updater, the current schedule or a command
 * executor. A command that finds its target missing still counts as executed.
 */
#include "logic/dialoguecommand/DialogueCommand.h"

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"
#include "logic/contact/IContactItem.h"

namespace Brevant::BusinessLogic::DialogueCommand {

using Defined::ScheduleState;

void DialogueCommand::Execute() {
    if (executed_) {
        TK::TKLog::LogWarning("[{0}]已经执行过，不再执行", GetType().Name());
        return;
    }
    // Set before the work, so neither a nested call nor one after an exception runs it again.
    executed_ = true;
    ExecuteOnce();
}

void AcquireItemCommand::ExecuteOnce() {
    if (itemConfig) itemUpdater->AddItem(itemConfig->Id, num);
}

void UpdatePropertyCommand::ExecuteOnce() {
    if (!contact) return;
    // May add the contact to the inventory first; null is reported as an id that is not a contact.
    auto* item = itemUpdater->GetOrAddItem<VornChat::Contact::IContactItem>(contact->Id);
    if (!item) {
        TK::TKLog::LogWarning("[UpdatePropertyCommand]目标不是联系人:{0}", contact->ShortDesc());
        return;
    }
    item->UpdateProperty(propertyType, num);
}

void SetScheduleStateCommand::ExecuteOnce() {
    Schedule::IScheduleItem* schedule = gameEnv->CurrentSchedule();
    // This only warns and goes on: for Finished the method then ends quietly, for another state
    // the unsupported warning follows as well.
    if (!schedule)
        TK::TKLog::LogWarning("{0}|当前行程为空，无法设置状态:{1}", "SetScheduleStateCommand",
                              Defined::EnumName(targetState));
    if (targetState == ScheduleState::Finished) {
        if (schedule) schedule->Finish();
        return;
    }
    TK::TKLog::LogWarning("{0}|不支持的状态:{1}", "SetScheduleStateCommand", Defined::EnumName(targetState));
}

void BlockByEndCommand::ExecuteOnce() {
    Schedule::IScheduleItem* schedule = gameEnv->CurrentSchedule();
    if (!schedule) {
        TK::TKLog::LogWarning(std::string("BlockByEndCommand|当前行程为空，无法设置被结局阻塞:") +
                              (config ? config->ShortDesc() : std::string()));
        return;
    }
    schedule->BlockByEnd(config);
}

void ExecuteCommandCommand::ExecuteOnce() {
    // Stands in for null commands, so the factory is asked with an empty list instead.
    static const Records kNone;
    UnionCommands::IUnionCommandExecutor* executor = commandFactory->Create(commands ? *commands : kNone);
    if (!executor) return;
    // Gives the executor back on leaving the method, even if Execute throws.
    struct DisposeOnExit {
        UnionCommands::IUnionCommandExecutor* e;
        ~DisposeOnExit() { e->Dispose(); }
    } dispose{executor};
    executor->Execute();
}

}  // namespace Brevant::BusinessLogic::DialogueCommand
