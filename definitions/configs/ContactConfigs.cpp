#include "definitions/configs/ContactConfigs.h"

#include "definitions/content/RecordFamily.h"

namespace Brevant::Config {

std::int32_t ContactConfig::InitValueOf(Defined::ContactPropertyType type) const {
    for (const auto& entry : ContactPropertyInitValues) {
        const auto* property = entry.ContactPropertyConfig.Get();
        if (property && property->PropertyType == type) return entry.InitValue;
    }
    return 0;
}

}  // namespace Brevant::Config

BREVANT_CONFIG_RECORD(Brevant::Config::ContactConfig, 102, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::PlayerConfig, 102, 3);
BREVANT_CONFIG_RECORD(Brevant::Config::ContactPropertyConfig, 102, 2);
BREVANT_CONFIG_RECORD(Brevant::Config::UnblockUserConfig, 132, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::LeadConfig, 103, 1);
