#include "definitions/configs/ContactConfigs.h"

#include "definitions/content/RecordFamily.h"

BREVANT_CONFIG_RECORD(Brevant::Config::ContactConfig, 102, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::PlayerConfig, 102, 3);
BREVANT_CONFIG_RECORD(Brevant::Config::UnblockUserConfig, 132, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::LeadConfig, 103, 1);
