/*
 * Registers the phone's record classes, pairing nearly all of them with an item family. Classes
 * that are records in their own right go through BREVANT_CONFIG_RECORD, while the shared audio
 * base and the desktop settings asset are registered as plain types. A new record class needs its
 * line here as well as its declaration in the header.
 */
#include "definitions/configs/PhoneConfigs.h"

#include "definitions/content/RecordFamily.h"

BREVANT_CONFIG_RECORD(Brevant::Config::AppConfig, Brevant::Defined::ItemFamilies::App);
BREVANT_CONFIG_RECORD(Brevant::Config::DesktopConfig, Brevant::Defined::ItemFamilies::Desktop);
BREVANT_CONFIG_RECORD(Brevant::Config::AppIconConfig, Brevant::Defined::ItemFamilies::AppIcon);
// The dress-up base has a family of its own, besides the families of the classes derived from it.
BREVANT_CONFIG_RECORD(Brevant::Config::DressUpItemConfig, Brevant::Defined::ItemFamilies::DressUpItem);
BREVANT_CONFIG_RECORD(Brevant::Config::LineConfig, Brevant::Defined::ItemFamilies::Line);
BREVANT_CONFIG_RECORD(Brevant::Config::ExpressionConfig, Brevant::Defined::ItemFamilies::Expression);
BREVANT_CONFIG_RECORD(Brevant::Config::ContactBackgroundConfig,
                      Brevant::Defined::ItemFamilies::ContactBackground);
BREVANT_CONFIG_RECORD(Brevant::Config::ClothConfig, Brevant::Defined::ItemFamilies::Cloth);
BREVANT_CONFIG_RECORD(Brevant::Config::PortraitBoxConfig, Brevant::Defined::ItemFamilies::PortraitBox);
BREVANT_CONFIG_RECORD(Brevant::Config::PortraitConfig, Brevant::Defined::ItemFamilies::Portrait);
BREVANT_CONFIG_RECORD(Brevant::Config::DesktopBackgroundConfig,
                      Brevant::Defined::ItemFamilies::DesktopBackground);
BREVANT_CONFIG_RECORD(Brevant::Config::DesktopLineConfig, Brevant::Defined::ItemFamilies::DesktopLine);
BREVANT_CONFIG_RECORD(Brevant::Config::DressUpConfig, Brevant::Defined::ItemFamilies::DressUp);
BREVANT_CONFIG_RECORD(Brevant::Config::RecordedUtteranceConfig,
                      Brevant::Defined::ItemFamilies::RecordedUtterance);
BREVANT_CONFIG_RECORD(Brevant::Config::WeatherConfig, Brevant::Defined::ItemFamilies::Weather);
// Music and effects share one base class but are kept apart by family.
BREVANT_CONFIG_RECORD(Brevant::Config::MusicConfig, Brevant::Defined::ItemFamilies::Music);
BREVANT_CONFIG_RECORD(Brevant::Config::EffectConfig, Brevant::Defined::ItemFamilies::Effect);
BREVANT_CONFIG_RECORD(Brevant::Config::NewbieGuideConfig, Brevant::Defined::ItemFamilies::NewbieGuide);
BREVANT_CONFIG_RECORD(Brevant::Config::BillConfig, Brevant::Defined::ItemFamilies::Bill);
BREVANT_CONFIG_RECORD(Brevant::Config::MarketingEventConfig, Brevant::Defined::ItemFamilies::MarketingEvent);
// Registered without a family: it is the base that MusicConfig and EffectConfig name in their
// ENGINE_TYPE.
ENGINE_REGISTER_TYPE(Brevant::Config::AudioConfig);
// Not derived from BaseConfig, so it is registered as a type and not as a record.
ENGINE_REGISTER_TYPE(Brevant::Config::DesktopDressUpSetting);
