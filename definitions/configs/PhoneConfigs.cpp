#include "definitions/configs/PhoneConfigs.h"

#include "definitions/content/RecordFamily.h"

BREVANT_CONFIG_RECORD(Brevant::Config::AppConfig, 101, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::DesktopConfig, 101, 2);
BREVANT_CONFIG_RECORD(Brevant::Config::AppIconConfig, 101, 3);
BREVANT_CONFIG_RECORD(Brevant::Config::DressUpItemConfig, 129, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::LineConfig, 129, 2);
BREVANT_CONFIG_RECORD(Brevant::Config::ExpressionConfig, 129, 3);
BREVANT_CONFIG_RECORD(Brevant::Config::ContactBackgroundConfig, 129, 4);
BREVANT_CONFIG_RECORD(Brevant::Config::ClothConfig, 129, 5);
BREVANT_CONFIG_RECORD(Brevant::Config::PortraitBoxConfig, 129, 6);
BREVANT_CONFIG_RECORD(Brevant::Config::PortraitConfig, 129, 7);
BREVANT_CONFIG_RECORD(Brevant::Config::DesktopBackgroundConfig, 129, 8);
BREVANT_CONFIG_RECORD(Brevant::Config::DesktopLineConfig, 129, 9);
BREVANT_CONFIG_RECORD(Brevant::Config::DressUpConfig, 125, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::RecordedUtteranceConfig, 130, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::WeatherConfig, 119, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::MusicConfig, 115, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::EffectConfig, 115, 2);
BREVANT_CONFIG_RECORD(Brevant::Config::NewbieGuideConfig, 106, 2);
BREVANT_CONFIG_RECORD(Brevant::Config::BillConfig, 137, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::MarketingEventConfig, 139, 1);
ENGINE_REGISTER_TYPE(Brevant::Config::AudioConfig);
ENGINE_REGISTER_TYPE(Brevant::Config::DesktopDressUpSetting);
