#include "definitions/configs/ChatConfigs.h"

#include "definitions/content/RecordFamily.h"

namespace Brevant::Config {

void ChatConfig::OnValidate() {
    for (auto& clue : Clues) {
        if (clue) clue->RefreshIdIfNull();
    }
}

}  // namespace Brevant::Config

BREVANT_CONFIG_RECORD(Brevant::Config::ChatConfig, 107, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::SpecialChatConfig, 107, 2);
BREVANT_CONFIG_RECORD(Brevant::Config::AnonymousChatConfig, 107, 3);
BREVANT_CONFIG_RECORD(Brevant::Config::LocationConfig, 104, 5);
