/*
 * Ties the currency, battery, membership and shopping-link records to their item families.
 */
#include "definitions/configs/CurrencyConfigs.h"

#include "definitions/content/RecordFamily.h"

BREVANT_CONFIG_RECORD(Brevant::Config::CurrencyConfig, Brevant::Defined::ItemFamilies::Currency);
// Derives from CurrencyConfig but is registered under a family of its own.
BREVANT_CONFIG_RECORD(Brevant::Config::HpConfig, Brevant::Defined::ItemFamilies::Hp);
BREVANT_CONFIG_RECORD(Brevant::Config::DizevazUduriDuzeroveviConfig,
                      Brevant::Defined::ItemFamilies::DizevazUduriDuzerovevi);
BREVANT_CONFIG_RECORD(Brevant::Config::JumpToShoppingLinkConfig,
                      Brevant::Defined::ItemFamilies::JumpToShoppingLink);
