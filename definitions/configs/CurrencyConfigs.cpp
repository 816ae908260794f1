#include "definitions/configs/CurrencyConfigs.h"

#include "definitions/content/RecordFamily.h"

BREVANT_CONFIG_RECORD(Brevant::Config::CurrencyConfig, 108, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::HpConfig, 108, 2);
BREVANT_CONFIG_RECORD(Brevant::Config::DizevazUduriDuzeroveviConfig, 135, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::JumpToShoppingLinkConfig, 117, 1);
