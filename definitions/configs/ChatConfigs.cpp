/*
 * Gives the clues of a chat their ids during validation and registers the four record classes
 * declared in the header, each under its own item family.
 */
#include "definitions/configs/ChatConfigs.h"

#include "definitions/content/RecordFamily.h"

namespace Brevant::Config {

void ChatConfig::OnValidate() {
    for (auto& clue : Clues) {
        // The list may hold empty entries, which are skipped.
        if (clue) clue->RefreshIdIfNull();
    }
}

}  // namespace Brevant::Config

BREVANT_CONFIG_RECORD(Brevant::Config::ChatConfig, Brevant::Defined::ItemFamilies::Chat);
BREVANT_CONFIG_RECORD(Brevant::Config::SpecialChatConfig, Brevant::Defined::ItemFamilies::SpecialChat);
BREVANT_CONFIG_RECORD(Brevant::Config::AnonymousChatConfig, Brevant::Defined::ItemFamilies::AnonymousChat);
BREVANT_CONFIG_RECORD(Brevant::Config::LocationConfig, Brevant::Defined::ItemFamilies::Location);
