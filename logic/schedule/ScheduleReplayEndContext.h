#pragma once

// Decides what a played scene dialogue or memory does when its tree ends, by the schedule's
// state when the play began (kept for every answer of that play):
// - abandoned (status false): the queue is dropped;
// - first play (Ongoing): every command runs in order, then the tree is marked finished;
// - a blocked schedule replayed without reaching an ending: only the branch grants run (a
//   grant of a branch item, and each branch grant inside a command list, once; nothing else of
//   that list), then the tree is marked finished and the schedule finishes;
// - a replay that reaches an ending: the schedule is blocked by it and the ending is shown;
// - anything else (a finished schedule replayed without an ending): nothing runs.
// The schedule is kept by id and looked up at each use. Nothing is saved.

#include <cstdint>
#include <memory>
#include <string>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Enums.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/env/IGameEnv.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "logic/schedule/IScheduleReplayEndContext.h"


namespace Brevant::BusinessLogic::Schedule {

class ScheduleReplayEndContext final : public IScheduleReplayEndContext {
    ENGINE_TYPE(ScheduleReplayEndContext, IScheduleReplayEndContext)
public:
    void Construct(DialogueTrees::FinishedDialogueTreeRecord& record, Env::IGameEnv& gameEnv,
                   Engine::SignalBus& signalBus, TK::GameBase::IItemGetter& itemGetter,
                   Engine::Dialogue::DialogueTreeLibrary& trees,
                   DialogueCommand::AcquireItemCommand::Factory& acquireItemCommandFactory);

    void SetSchedule(ItemSchedule* schedule) override;
    bool ShowQuitButton() const override;
    bool TryLoadChoiceOption(const Engine::Dialogue::DialogueTree* tree, std::int32_t nodeId,
                             std::int32_t& option) const override;
    void SaveChoiceOption(const Engine::Dialogue::DialogueTree* tree, std::int32_t nodeId,
                          std::int32_t option) override;
    bool ShouldSkipSlapNode() const override { return ShowQuitButton(); }
    void OnDialogueTreeFinishedPlaying(bool status, DialogueCommand::CommandQueue& commandQueue) override;
    bool ShouldShowNpcPropertyChangedTip() const override { return stateBeforePlay == Defined::ScheduleState::Ongoing; }

    // The state after a queue: EndBlocked by the first block-by-end command, else Finished.
    static Defined::ScheduleState ExtractNewState(const DialogueCommand::CommandQueue& queue,
                                                  const Config::EndConfig*& end);
    Defined::ScheduleState StateBeforePlay() const { return stateBeforePlay; }
    // The loaded tree the schedule plays (its scene or its memory); null when it plays none.
    std::shared_ptr<Engine::Dialogue::DialogueTree> GetDialogueTree() const;

private:
    ItemSchedule* Schedule() const;
    // The name of the tree GetDialogueTree finds; empty when the schedule plays none.
    std::string TreeName() const;
    bool TreeRecorded() const;
    void MarkTreeFinished();
    void RunBranchGrants(DialogueCommand::CommandQueue& queue);

    std::int32_t scheduleId = 0;
    Defined::ScheduleState stateBeforePlay = Defined::ScheduleState::Invalid;
    DialogueTrees::FinishedDialogueTreeRecord* record = nullptr;
    Env::IGameEnv* gameEnv = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Engine::Dialogue::DialogueTreeLibrary* trees = nullptr;
    DialogueCommand::AcquireItemCommand::Factory* acquireItemCommandFactory = nullptr;
};

// The context (interfaces and self, cached).
void InstallScheduleReplayEndContextBindings(Engine::Container& c);

}  // namespace Brevant::BusinessLogic::Schedule
