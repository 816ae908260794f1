#pragma once

// Signals of the rules, story and shell: schedules, dialogue trees and memories.
// One class per event, its members the payload in order, given to the constructor. The bus
// hands every listener the same const instance, so listeners never change a payload; one
// that keeps a payload copies it.

#include "definitions/defined/Enums.h"
#include "logic/Forward.h"
#include "platform/dialogue/Forward.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {
class MemoryConfig;
class ScheduleConfig;
}  // namespace Brevant::Config

namespace Brevant::BusinessLogic::Signals {

struct OnSchedulePickedSignal {
    ENGINE_STRUCT(OnSchedulePickedSignal)
    explicit OnSchedulePickedSignal(const Brevant::Config::ScheduleConfig* scheduleConfig = {})
        : ScheduleConfig(scheduleConfig) {}
    const Brevant::Config::ScheduleConfig* ScheduleConfig = nullptr;
};

struct OnScheduleFinishedSignal {
    ENGINE_STRUCT(OnScheduleFinishedSignal)
    explicit OnScheduleFinishedSignal(const Brevant::Config::ScheduleConfig* scheduleConfig = {})
        : ScheduleConfig(scheduleConfig) {}
    const Brevant::Config::ScheduleConfig* ScheduleConfig = nullptr;
};

struct OnScheduleStateChangedSignal {
    ENGINE_STRUCT(OnScheduleStateChangedSignal)
    explicit OnScheduleStateChangedSignal(Brevant::BusinessLogic::Schedule::ItemSchedule* schedule = {})
        : Schedule(schedule) {}
    Brevant::BusinessLogic::Schedule::ItemSchedule* Schedule = nullptr;
};

struct OnScheduleCheckedSignal {
    ENGINE_STRUCT(OnScheduleCheckedSignal)
    explicit OnScheduleCheckedSignal(Brevant::BusinessLogic::Schedule::ItemSchedule* itemSchedule = {})
        : ItemSchedule(itemSchedule) {}
    Brevant::BusinessLogic::Schedule::ItemSchedule* ItemSchedule = nullptr;
};

struct OnBranchPickedSignal {
    ENGINE_STRUCT(OnBranchPickedSignal)
    explicit OnBranchPickedSignal(Brevant::BusinessLogic::Branch::ItemBranch* itemBranch = {})
        : ItemBranch(itemBranch) {}
    Brevant::BusinessLogic::Branch::ItemBranch* ItemBranch = nullptr;
};

// The dialogue tree just marked finished.
struct OnRecordDialogTreeFinishSignal {
    ENGINE_STRUCT(OnRecordDialogTreeFinishSignal)
    explicit OnRecordDialogTreeFinishSignal(const Engine::Dialogue::DialogueTree* dialogueTree = {})
        : DialogueTree(dialogueTree) {}
    const Engine::Dialogue::DialogueTree* DialogueTree = nullptr;
};

// Made empty and filled by the firer.
struct OnStorylineMarkedSignal {
    ENGINE_STRUCT(OnStorylineMarkedSignal)
    Brevant::Defined::StorylineMarkerType MarkerType = Brevant::Defined::StorylineMarkerType::PeeperSecret;
};

struct OnPlayScheduleDialogueSignal {
    ENGINE_STRUCT(OnPlayScheduleDialogueSignal)
    explicit OnPlayScheduleDialogueSignal(const Brevant::Config::ScheduleConfig* config = {},
                                          bool isFirstTime = {})
        : Config(config), IsFirstTime(isFirstTime) {}
    const Brevant::Config::ScheduleConfig* Config = nullptr;
    bool IsFirstTime = false;
};

struct OnPlayMemoryDialogueSignal {
    ENGINE_STRUCT(OnPlayMemoryDialogueSignal)
    explicit OnPlayMemoryDialogueSignal(const Brevant::Config::MemoryConfig* config = {},
                                        bool isFirstTime = {})
        : Config(config), IsFirstTime(isFirstTime) {}
    const Brevant::Config::MemoryConfig* Config = nullptr;
    bool IsFirstTime = false;
};

struct OnMemoryCheckedSignal {
    ENGINE_STRUCT(OnMemoryCheckedSignal)
};

// Declared; nothing fires it.
struct OnShowReceivedDialogue {
    ENGINE_STRUCT(OnShowReceivedDialogue)
};

}  // namespace Brevant::BusinessLogic::Signals
