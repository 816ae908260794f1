/*
 * Looks up a contact's starting value for a property type and ties the contact, player, property,
 * unblock and lead records to their item families.
 */
#include "definitions/configs/ContactConfigs.h"

#include "definitions/content/RecordFamily.h"

namespace Brevant::Config {

std::int32_t ContactConfig::InitValueOf(Defined::ContactPropertyType type) const {
    for (const auto& entry : ContactPropertyInitValues) {
        const auto* property = entry.ContactPropertyConfig.Get();
        // An entry whose reference resolves to null is skipped, so a later entry can still supply
        // the value.
        if (property && property->PropertyType == type) return entry.InitValue;
    }
    return 0;
}

}  // namespace Brevant::Config

BREVANT_CONFIG_RECORD(Brevant::Config::ContactConfig, Brevant::Defined::ItemFamilies::Contact);
BREVANT_CONFIG_RECORD(Brevant::Config::PlayerConfig, Brevant::Defined::ItemFamilies::Player);
BREVANT_CONFIG_RECORD(Brevant::Config::ContactPropertyConfig,
                      Brevant::Defined::ItemFamilies::ContactProperty);
BREVANT_CONFIG_RECORD(Brevant::Config::UnblockUserConfig, Brevant::Defined::ItemFamilies::UnblockUser);
BREVANT_CONFIG_RECORD(Brevant::Config::LeadConfig, Brevant::Defined::ItemFamilies::Lead);
