#include "definitions/configs/ScheduleConfigs.h"

#include "definitions/content/RecordFamily.h"

namespace Brevant::Config {

bool ScheduleConfig::TryGetSceneChatDialogue(Content::DialogueTreeRef& tree) const {
    tree = {};
    if (IsMemoryType()) {
        if (const auto* memory = dynamic_cast<const MemoryConfig*>(ItemAutoUnlocked.Get())) tree = memory->Dialogue;
    } else if (IsSceneChatType()) {
        tree = Dialogue;
    } else if (HasDifferentView()) {
        tree = DifferentViewDialogue;
    }
    return tree.IsSet();
}

}  // namespace Brevant::Config

BREVANT_CONFIG_RECORD(Brevant::Config::ScheduleConfig, 109, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::MemoryConfig, 114, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::StoryConfig, 122, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::BranchConfig, 118, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::SeasonConfig, 134, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::EndConfig, 141, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::ContactScheduleAvatarRefConfig, 136, 1);
