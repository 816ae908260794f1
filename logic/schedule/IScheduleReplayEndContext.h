#pragma once

// What the replay of a scene dialogue or memory asks while it plays, and who decides at its
// end what its collected commands do (the replay player and the replay scene view call it).

#include <cstdint>

#include "logic/dialoguecommand/DialogueCommand.h"
#include "platform/dialogue/Forward.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Schedule {

class ItemSchedule;

class IScheduleReplayEndContext {
    ENGINE_TYPE(IScheduleReplayEndContext)
public:
    virtual ~IScheduleReplayEndContext() = default;
    // Remembers the schedule and its state now, and makes it the current schedule.
    virtual void SetSchedule(ItemSchedule* schedule) = 0;
    virtual bool ShowQuitButton() const = 0;
    // The stored choice of a replay of a finished schedule; -1 and false otherwise.
    virtual bool TryLoadChoiceOption(const Engine::Dialogue::DialogueTree* tree, std::int32_t nodeId,
                                     std::int32_t& option) const = 0;
    virtual void SaveChoiceOption(const Engine::Dialogue::DialogueTree* tree, std::int32_t nodeId,
                                  std::int32_t option) = 0;
    virtual bool ShouldSkipSlapNode() const = 0;
    virtual void OnDialogueTreeFinishedPlaying(bool status, DialogueCommand::CommandQueue& commandQueue) = 0;
    virtual bool ShouldShowNpcPropertyChangedTip() const = 0;
};

}  // namespace Brevant::BusinessLogic::Schedule
