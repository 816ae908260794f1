/*
 * Starts a replay in one pass: look up the owned schedule, choose a dialogue tree and dialog name
 * by schedule type, hand the schedule to the context, then launch. Construct must have run first,
 * because Replay uses the three stored pointers directly.
 */
#include "ui/schedule/ScheduleReplayEndPlayer.h"

#include <any>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/schedule/IScheduleReplayEndContext.h"
#include "logic/schedule/ItemSchedule.h"

namespace Brevant::UI::Schedule {

ENGINE_REGISTER_TYPE(ScheduleReplayEndPlayer);

void ScheduleReplayEndPlayer::Construct(TK::GameBase::IItemGetter& items,
                                        BusinessLogic::Schedule::IScheduleReplayEndContext& replayContext,
                                        Defined::Interfaces::IUIDialogLauncher& launcher) {
    itemGetter = &items;
    context = &replayContext;
    dialogLauncher = &launcher;
}

bool ScheduleReplayEndPlayer::Replay(const Config::ScheduleConfig* config) {
    if (!config) {
        TK::TKLog::LogError("[ScheduleReplayEndPlayer]没有要重玩的行程配置");
        return false;
    }
    auto* schedule = itemGetter->GetItem<BusinessLogic::Schedule::ItemSchedule>(config->Id);
    if (!schedule) {
        TK::TKLog::LogError("[ScheduleReplayEndPlayer]行程{0}({1})尚未拥有，不能重玩", config->Id, config->Name);
        return false;
    }
    // Both are set together in a branch or both stay null, so the later test of dialog also guards
    // the dereference of tree.
    const Content::DialogueTreeRef* tree = nullptr;
    const char* dialog = nullptr;
    if (config->IsSceneChatType()) {
        tree = &config->Dialogue;
        dialog = "UIScheduleReplayEndSceneChat";
    } else if (config->IsMemoryType()) {
        // The cast yields null for an empty reference as well as for a config of another type, so
        // one check covers both.
        const auto* memory = dynamic_cast<const Config::MemoryConfig*>(config->ItemAutoUnlocked.Get());
        if (!memory) {
            TK::TKLog::LogError("[ScheduleReplayEndPlayer]回忆行程{0}({1})解锁的不是回忆，不能重玩", config->Id,
                                config->Name);
            return false;
        }
        tree = &memory->Dialogue;
        dialog = "UIMemoryReplayEndSceneChat";
    }
    context->SetSchedule(schedule);
    if (!dialog) return false;
    std::vector<std::any> arguments;
    // The any holds a copy of the DialogueTreeRef itself, not a pointer into the config, so a
    // reader must cast to exactly that type.
    arguments.emplace_back(*tree);
    dialogLauncher->Prepare(Defined::UiDialogType(dialog)).SetArguments(std::move(arguments)).Launch();
    return true;
}

}  // namespace Brevant::UI::Schedule
