/*
 * Settles the outcome of a finished dialogue tree from two values SetSchedule stores: the
 * schedule's id and its state at that moment. SetSchedule has to run after Construct and before
 * the tree plays, because the option, quit button and end-of-play answers read those values. The
 * end handler either drains the command queue itself or scans it for a blocking end, then updates
 * the schedule item and the finished-tree record. The tree is found through the schedule's config
 * by name, and that name also answers whether it was played before.
 */
#include "logic/schedule/ScheduleReplayEndContext.h"

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/ends/EndSignals.h"
#include "logic/env/IGameEnv.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUpkeep.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/DialogueTreeLibrary.h"

namespace Brevant::BusinessLogic::Schedule {

ENGINE_REGISTER_TYPE(ScheduleReplayEndContext);

using Defined::ScheduleState;
using DialogueCommand::AcquireItemCommand;
using DialogueCommand::BlockByEndCommand;
using DialogueCommand::CommandQueue;
using DialogueCommand::ExecuteCommandCommand;

namespace {

// A null config gives false, since dynamic_cast of a null pointer yields null; callers can pass an
// unset target straight in.
bool IsBranch(const TK::GameBase::BaseConfig* config) {
    return dynamic_cast<const Config::BranchConfig*>(config) != nullptr;
}

}  // namespace

void ScheduleReplayEndContext::Construct(DialogueTrees::FinishedDialogueTreeRecord& finished, Env::IGameEnv& env,
                                         Engine::SignalBus& bus, TK::GameBase::IItemGetter& getter,
                                         Engine::Dialogue::DialogueTreeLibrary& library,
                                         AcquireItemCommand::Factory& acquireItem) {
    record = &finished;
    gameEnv = &env;
    signalBus = &bus;
    itemGetter = &getter;
    trees = &library;
    acquireItemCommandFactory = &acquireItem;
}

ItemSchedule* ScheduleReplayEndContext::Schedule() const {
    return scheduleId != 0 ? itemGetter->GetItem<ItemSchedule>(scheduleId) : nullptr;
}

// The state is copied, not read again later, so commands that change the schedule during the end
// handling can't alter which case applies. Null resets the id to 0 and the state to Invalid, and
// the environment is told in both cases.
void ScheduleReplayEndContext::SetSchedule(ItemSchedule* schedule) {
    scheduleId = schedule ? schedule->ItemId() : 0;
    stateBeforePlay = schedule ? schedule->ScheduleState() : ScheduleState::Invalid;
    gameEnv->SetCurrentSchedule(schedule);
}

// The empty string stands for every failed step: id 0, an item the getter doesn't find, or a
// missing config. TreeRecorded and GetDialogueTree both test for it before using the name.
std::string ScheduleReplayEndContext::TreeName() const {
    const ItemSchedule* schedule = Schedule();
    const auto* config = schedule ? schedule->Config() : nullptr;
    return config ? StoryDialogueTreeName(*config) : std::string();
}

bool ScheduleReplayEndContext::TreeRecorded() const {
    const std::string name = TreeName();
    return !name.empty() && record->HasDialogueTreeFinished(std::string_view(name));
}

bool ScheduleReplayEndContext::ShowQuitButton() const {
    return stateBeforePlay == ScheduleState::Finished && TreeRecorded();
}

// A stored option is given only for a schedule that was Finished when set and a tree already
// recorded. Otherwise option is overwritten with -1, so the caller's earlier value never survives
// a false result.
bool ScheduleReplayEndContext::TryLoadChoiceOption(const Engine::Dialogue::DialogueTree* tree, std::int32_t nodeId,
                                                   std::int32_t& option) const {
    if (stateBeforePlay == ScheduleState::Finished && tree && record->HasDialogueTreeFinished(*tree)) {
        option = record->LoadOptionIndex(tree, nodeId);
        return true;
    }
    option = -1;
    return false;
}

void ScheduleReplayEndContext::SaveChoiceOption(const Engine::Dialogue::DialogueTree* tree, std::int32_t nodeId,
                                                std::int32_t option) {
    record->SaveOptionIndex(tree, nodeId, option);
}

// Only reads the queue, so its commands remain for the caller. The first blocking command wins:
// with a grant, block A and block B, end becomes A's config. Without one, end is null.
ScheduleState ScheduleReplayEndContext::ExtractNewState(const CommandQueue& queue, const Config::EndConfig*& end) {
    end = nullptr;
    for (const auto& command : queue) {
        if (const auto* block = dynamic_cast<const BlockByEndCommand*>(command.get())) {
            end = block->Config();
            return ScheduleState::EndBlocked;
        }
    }
    return ScheduleState::Finished;
}

std::shared_ptr<Engine::Dialogue::DialogueTree> ScheduleReplayEndContext::GetDialogueTree() const {
    const std::string name = TreeName();
    return name.empty() ? nullptr : trees->Find(name);
}

void ScheduleReplayEndContext::MarkTreeFinished() {
    std::shared_ptr<Engine::Dialogue::DialogueTree> tree = GetDialogueTree();
    if (!tree) {
        TK::TKLog::LogWarning("[ScheduleReplayEndContext]schedule {0} plays no loaded tree \"{1}\"; nothing marked",
                              scheduleId, TreeName());
        return;
    }
    record->MarkDialogueTreeFinish(*tree);
}

// Empties the queue whatever it holds; a command that isn't run is destroyed at the end of its
// turn. For example, a branch grant, a grant of another item and a list with one branch grant lead
// to two grants.
void ScheduleReplayEndContext::RunBranchGrants(CommandQueue& queue) {
    while (!queue.empty()) {
        std::unique_ptr<DialogueCommand::DialogueCommand> command = std::move(queue.front());
        queue.pop_front();
        if (auto* grant = dynamic_cast<AcquireItemCommand*>(command.get())) {
            if (IsBranch(grant->Target())) grant->Execute();
            continue;
        }
        // A command list runs only its branch grants, each once; its other entries stay undone.
        auto* list = dynamic_cast<ExecuteCommandCommand*>(command.get());
        if (!list || !list->Commands()) continue;
        for (const Condition::UnionCommandConfig& entry : *list->Commands()) {
            if (entry.CommandType != Defined::CommandType::AcquireItem || !IsBranch(entry.Target.Get())) continue;
            acquireItemCommandFactory->Create(entry.Target.Get(), entry.Num)->Execute();
        }
    }
}

void ScheduleReplayEndContext::OnDialogueTreeFinishedPlaying(bool status, CommandQueue& queue) {
    if (!status) {
        queue.clear();
        return;
    }
    // Endings of a first play take effect through the commands' own Execute. The drained queue
    // then makes ExtractNewState return Finished, and with the state Ongoing neither branch below
    // is entered.
    if (stateBeforePlay == ScheduleState::Ongoing) {
        while (!queue.empty()) {
            // The command is taken out before it runs, so the local pointer keeps it alive during
            // Execute and the loop also picks up entries added meanwhile.
            std::unique_ptr<DialogueCommand::DialogueCommand> command = std::move(queue.front());
            queue.pop_front();
            command->Execute();
        }
        MarkTreeFinished();
    }
    const Config::EndConfig* end = nullptr;
    const ScheduleState newState = ExtractNewState(queue, end);
    if (newState == ScheduleState::Finished && stateBeforePlay == ScheduleState::EndBlocked) {
        RunBranchGrants(queue);
        MarkTreeFinished();
        // The item is looked up only now, after grants and marking, so no item pointer is held
        // across them.
        if (ItemSchedule* schedule = Schedule()) schedule->Finish();
        return;
    }
    // Reached from each starting state but Ongoing, so a Finished schedule can be blocked again.
    // The signal is fired even if the schedule item isn't found.
    if (newState == ScheduleState::EndBlocked) {
        if (ItemSchedule* schedule = Schedule()) schedule->BlockByEnd(end);
        signalBus->Fire(Ends::OnShowEndSignal(end));
    }
}

// Interface and class need to resolve to the same object, because the id and state left by
// SetSchedule are what the later calls read.
void InstallScheduleReplayEndContextBindings(Engine::Container& c) {
    c.BindInterfacesAndSelfTo<ScheduleReplayEndContext>().AsCached();
}

}  // namespace Brevant::BusinessLogic::Schedule
