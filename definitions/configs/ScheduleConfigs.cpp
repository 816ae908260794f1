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

BREVANT_CONFIG_RECORD(Brevant::Config::ScheduleConfig, Brevant::Defined::ItemFamilies::Schedule);
BREVANT_CONFIG_RECORD(Brevant::Config::MemoryConfig, Brevant::Defined::ItemFamilies::Memory);
BREVANT_CONFIG_RECORD(Brevant::Config::StoryConfig, Brevant::Defined::ItemFamilies::Story);
BREVANT_CONFIG_RECORD(Brevant::Config::BranchConfig, Brevant::Defined::ItemFamilies::Branch);
BREVANT_CONFIG_RECORD(Brevant::Config::SeasonConfig, Brevant::Defined::ItemFamilies::Season);
BREVANT_CONFIG_RECORD(Brevant::Config::EndConfig, Brevant::Defined::ItemFamilies::End);
BREVANT_CONFIG_RECORD(Brevant::Config::ContactScheduleAvatarRefConfig,
                      Brevant::Defined::ItemFamilies::ContactScheduleAvatarRef);
