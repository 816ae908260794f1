/*
 * Holds the data of one illustration card: its text and image, the ways it can be unlocked, and
 * its order and type. DescribeType names the fields the card adds to BaseConfig, and the schedules
 * and the prop are ConfigRef links to other records.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// An illustration card.
class IllustrationConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(IllustrationConfig, TK::GameBase::BaseConfig)
    std::string Description;
    std::string DetailImageRef;
    std::string UnlockCondition;
    bool AutoUnlock = false;
    // A list, because several schedules can each grant the card; an empty list names none.
    std::vector<ConfigRef<ScheduleConfig>> SchedulesUnlockBy;  // granted when one of them is finished
    ConfigRef<VentPropConfig> VentPropUnlockBy;                // granted when this prop is used
    std::int32_t Order = 0;
    // The member has the same name as its enum, so the type is written with Defined:: here.
    Defined::IllustrationType IllustrationType = Defined::IllustrationType::MainLine;
    static void DescribeType(Engine::TypeBuilder<IllustrationConfig>& t) {
        t.Field("Description", &IllustrationConfig::Description)
            .Field("DetailImageRef", &IllustrationConfig::DetailImageRef)
            .Field("UnlockCondition", &IllustrationConfig::UnlockCondition)
            .Field("AutoUnlock", &IllustrationConfig::AutoUnlock)
            .Field("SchedulesUnlockBy", &IllustrationConfig::SchedulesUnlockBy)
            .Field("VentPropUnlockBy", &IllustrationConfig::VentPropUnlockBy)
            .Field("Order", &IllustrationConfig::Order)
            .Field("IllustrationType", &IllustrationConfig::IllustrationType);
    }
};

}  // namespace Brevant::Config
