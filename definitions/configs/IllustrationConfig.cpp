/*
 * Registers the illustration card as a config record under its item family.
 */
#include "definitions/configs/IllustrationConfig.h"

#include "definitions/content/RecordFamily.h"

BREVANT_CONFIG_RECORD(Brevant::Config::IllustrationConfig, Brevant::Defined::ItemFamilies::Illustration);
