#include "definitions/configs/IllustrationConfig.h"

#include "definitions/content/RecordFamily.h"

BREVANT_CONFIG_RECORD(Brevant::Config::IllustrationConfig, 121, 1);
