/*
 * Declares the phone's content records as plain data with defaults, each with a DescribeType that
 * binds its field names to its members. Records point at one another through ConfigRef, as an app
 * does to its icon or a wardrobe to its cloths. The dress-up items share one base that carries the
 * purchase and unlock data, and the simplest of them are generated by two macros. A derived class
 * describes just the fields it adds and names its base in ENGINE_TYPE, so a new field needs both a
 * member and a Field entry.
 */
#pragma once

// Apps, dress-up, weather, sounds, guides, posters and event pages.

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/condition/Interfaces.h"
#include "definitions/condition/TkCondition.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// An app's icon, kept as a record of its own that AppConfig refers to. It takes one cell by one
// unless the content sets another size.
class AppIconConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(AppIconConfig, TK::GameBase::BaseConfig)
    Defined::IconSizeType IconSizeType = Defined::IconSizeType::Size1X1;
    std::int32_t UnreadKey = 0;  // the red dot the icon shows
    static void DescribeType(Engine::TypeBuilder<AppIconConfig>& t) {
        t.Field("IconSizeType", &AppIconConfig::IconSizeType).Field("UnreadKey", &AppIconConfig::UnreadKey);
    }
};

// An app of the phone.
class AppConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(AppConfig, TK::GameBase::BaseConfig)
    ConfigRef<Config::AppIconConfig> AppIconConfig;
    bool IsFakeApp = false;
    bool AutoUnlock = false;
    std::string UiPrefab;  // the app's screen template
    bool IsFullScreen = false;
    // The one flag of this class that starts true: an app is meant for the desktop unless its
    // record says otherwise.
    bool DisplayOnDesktop = true;
    std::string UrlScheme;
    static void DescribeType(Engine::TypeBuilder<AppConfig>& t) {
        // Inside AppConfig the name AppIconConfig means the member, which hides the class of the
        // same name; that is why the member's declaration spells the type as
        // Config::AppIconConfig.
        t.Field("AppIconConfig", &AppConfig::AppIconConfig)
            .Field("IsFakeApp", &AppConfig::IsFakeApp)
            .Field("AutoUnlock", &AppConfig::AutoUnlock)
            .Field("UiPrefab", &AppConfig::UiPrefab)
            .Field("IsFullScreen", &AppConfig::IsFullScreen)
            .Field("DisplayOnDesktop", &AppConfig::DisplayOnDesktop)
            .Field("UrlScheme", &AppConfig::UrlScheme);
    }
};

// A desktop is itself an app, so it inherits the icon, template and flags of AppConfig and
// describes just its own list here.
class DesktopConfig : public AppConfig {
    ENGINE_TYPE(DesktopConfig, AppConfig)
    std::vector<ConfigRef<AppConfig>> AppConfigs;  // not read
    static void DescribeType(Engine::TypeBuilder<DesktopConfig>& t) { t.Field("AppConfigs", &DesktopConfig::AppConfigs); }
};

// Base of every dress-up item.
class DressUpItemConfig : public TK::GameBase::BaseConfig, public Defined::Interfaces::ITkConditional {
    // Both bases are named, so the type is also known as an ITkConditional and not just as a
    // record.
    ENGINE_TYPE(DressUpItemConfig, TK::GameBase::BaseConfig, Defined::Interfaces::ITkConditional)
    bool CanNotPurchased = false;
    // Separate from CanNotPurchased: the two flags are independent values, and both start false.
    bool IsAutoUnlock = false;
    std::string Description;
    std::int32_t Order = 0;
    // The short and the long text that go with CanNotPurchased.
    std::string CanNotPurchasedShortDesc;
    std::string CanNotPurchasedDesc;
    Defined::Condition::TkConditionPack UnlockCondition;
    // Never null: it points at the pack inside this record, even when no condition was filled in.
    // The pointer is valid only as long as the record lives, and the caller does not own it.
    const Defined::Condition::TkConditionPack* GetTkCondition() const override { return &UnlockCondition; }
    static void DescribeType(Engine::TypeBuilder<DressUpItemConfig>& t) {
        t.Field("CanNotPurchased", &DressUpItemConfig::CanNotPurchased)
            .Field("IsAutoUnlock", &DressUpItemConfig::IsAutoUnlock)
            .Field("Description", &DressUpItemConfig::Description)
            .Field("Order", &DressUpItemConfig::Order)
            .Field("CanNotPurchasedShortDesc", &DressUpItemConfig::CanNotPurchasedShortDesc)
            .Field("CanNotPurchasedDesc", &DressUpItemConfig::CanNotPurchasedDesc)
            .Field("UnlockCondition", &DressUpItemConfig::UnlockCondition);
    }
};

// Generates a dress-up item class with one string field. #F1 turns the member's name into its
// field name, so the two cannot drift apart: (PortraitConfig, Portrait) gives a class
// PortraitConfig with a string Portrait described as "Portrait". Renaming the argument therefore
// also renames the field in the content.
#define BREVANT_DRESS_UP_1(Class, F1)                                                               \
    class Class : public DressUpItemConfig {                                                        \
        ENGINE_TYPE(Class, DressUpItemConfig)                                                       \
        std::string F1;                                                                             \
        static void DescribeType(Engine::TypeBuilder<Class>& t) { t.Field(#F1, &Class::F1); }       \
    };
// The same with two string fields, described in the order of the arguments.
#define BREVANT_DRESS_UP_2(Class, F1, F2)                                                                 \
    class Class : public DressUpItemConfig {                                                              \
        ENGINE_TYPE(Class, DressUpItemConfig)                                                             \
        std::string F1;                                                                                   \
        std::string F2;                                                                                   \
        static void DescribeType(Engine::TypeBuilder<Class>& t) { t.Field(#F1, &Class::F1).Field(#F2, &Class::F2); } \
    };
// No semicolons follow these uses, since each expansion already ends its class with one. The
// classes must stand before DressUpConfig and DesktopDressUpSetting, which refer to them by name.
BREVANT_DRESS_UP_2(LineConfig, strLine, strLockedName)
BREVANT_DRESS_UP_2(ExpressionConfig, ExpressionRef, CommodityIcon)
BREVANT_DRESS_UP_1(ContactBackgroundConfig, BackgroundRef)
BREVANT_DRESS_UP_2(ClothConfig, PortraitRef, CommodityIcon)
BREVANT_DRESS_UP_1(PortraitBoxConfig, PortraitBox)
BREVANT_DRESS_UP_1(PortraitConfig, Portrait)
BREVANT_DRESS_UP_1(DesktopLineConfig, Line)
#undef BREVANT_DRESS_UP_1
#undef BREVANT_DRESS_UP_2

class DesktopBackgroundConfig : public DressUpItemConfig {
    // Written out by hand because it has four strings, more than the macros take.
    ENGINE_TYPE(DesktopBackgroundConfig, DressUpItemConfig)
    std::string Cat1, Cat2, Cat3, Icon;
    static void DescribeType(Engine::TypeBuilder<DesktopBackgroundConfig>& t) {
        t.Field("Cat1", &DesktopBackgroundConfig::Cat1)
            .Field("Cat2", &DesktopBackgroundConfig::Cat2)
            .Field("Cat3", &DesktopBackgroundConfig::Cat3)
            .Field("Icon", &DesktopBackgroundConfig::Icon);
    }
};

// A contact's wardrobe; the defaults are worn before the player chooses.
class DressUpConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(DressUpConfig, TK::GameBase::BaseConfig)
    ConfigRef<ClothConfig> DefaultCloth;
    // The background has a default but no list of choices in this record, unlike cloths, lines and
    // expressions.
    ConfigRef<ContactBackgroundConfig> DefaultBackground;
    ConfigRef<LineConfig> DefaultLine;
    ConfigRef<ExpressionConfig> DefaultExpression;
    // The defaults above are separate references; nothing in this class checks that a default also
    // appears in its list.
    std::vector<ConfigRef<ClothConfig>> Cloths;
    std::vector<ConfigRef<LineConfig>> Lines;
    std::vector<ConfigRef<ExpressionConfig>> Expressions;
    static void DescribeType(Engine::TypeBuilder<DressUpConfig>& t) {
        t.Field("DefaultCloth", &DressUpConfig::DefaultCloth)
            .Field("DefaultBackground", &DressUpConfig::DefaultBackground)
            .Field("DefaultLine", &DressUpConfig::DefaultLine)
            .Field("DefaultExpression", &DressUpConfig::DefaultExpression)
            .Field("Cloths", &DressUpConfig::Cloths)
            .Field("Lines", &DressUpConfig::Lines)
            .Field("Expressions", &DressUpConfig::Expressions);
    }
};

// Settings asset: the desktop's defaults.
class DesktopDressUpSetting {
    // Has no BaseConfig above it, so it declares its own virtual destructor.
    ENGINE_TYPE(DesktopDressUpSetting)
    virtual ~DesktopDressUpSetting() = default;
    // A DesktopLineConfig, not the LineConfig that a contact's wardrobe uses under the same field
    // name.
    ConfigRef<DesktopLineConfig> DefaultLine;
    ConfigRef<DesktopBackgroundConfig> DefaultBg;
    ConfigRef<PortraitConfig> DefaultPortrait;
    ConfigRef<PortraitBoxConfig> DefaultPortraitBox;
    static void DescribeType(Engine::TypeBuilder<DesktopDressUpSetting>& t) {
        t.Field("DefaultLine", &DesktopDressUpSetting::DefaultLine)
            .Field("DefaultBg", &DesktopDressUpSetting::DefaultBg)
            .Field("DefaultPortrait", &DesktopDressUpSetting::DefaultPortrait)
            .Field("DefaultPortraitBox", &DesktopDressUpSetting::DefaultPortraitBox);
    }
};

// A voice line of a contact: its title, its text and the clip that speaks it.
class RecordedUtteranceConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(RecordedUtteranceConfig, TK::GameBase::BaseConfig)
    std::string Title;
    std::string Text;
    std::string CharacterVoice;  // audio clip
    ConfigRef<ContactConfig> Contact;
    static void DescribeType(Engine::TypeBuilder<RecordedUtteranceConfig>& t) {
        t.Field("Title", &RecordedUtteranceConfig::Title)
            .Field("Text", &RecordedUtteranceConfig::Text)
            .Field("CharacterVoice", &RecordedUtteranceConfig::CharacterVoice)
            .Field("Contact", &RecordedUtteranceConfig::Contact);
    }
};

// One weather report. The type starts as sunny, and the remaining values are text.
class WeatherConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(WeatherConfig, TK::GameBase::BaseConfig)
    Defined::WeatherType Type = Defined::WeatherType::Sunny;
    // Text, not a number, so it can hold any wording but must be parsed before it is compared or
    // calculated with.
    std::string DegreeCentigrade;
    std::string Location;
    std::string DetailedLocation;
    static void DescribeType(Engine::TypeBuilder<WeatherConfig>& t) {
        t.Field("Type", &WeatherConfig::Type)
            .Field("DegreeCentigrade", &WeatherConfig::DegreeCentigrade)
            .Field("Location", &WeatherConfig::Location)
            .Field("DetailedLocation", &WeatherConfig::DetailedLocation);
    }
};

// Common base of the sound records; it holds the clip reference so that music and effects need no
// fields of their own.
class AudioConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(AudioConfig, TK::GameBase::BaseConfig)
    std::string AudioClip;
    static void DescribeType(Engine::TypeBuilder<AudioConfig>& t) { t.Field("AudioClip", &AudioConfig::AudioClip); }
};
// Adds no data, but is a distinct type, so a reference to music cannot be confused with one to an
// effect. Its empty DescribeType hides the inherited one, which takes a builder for AudioConfig
// and would not accept one for this class.
class MusicConfig : public AudioConfig {
    ENGINE_TYPE(MusicConfig, AudioConfig)
    static void DescribeType(Engine::TypeBuilder<MusicConfig>&) {}
};
// Built like MusicConfig, with an empty DescribeType for the same reason.
class EffectConfig : public AudioConfig {
    ENGINE_TYPE(EffectConfig, AudioConfig)
    static void DescribeType(Engine::TypeBuilder<EffectConfig>&) {}
};

// A beginner's guide. It is enabled by default, so switching one off takes an explicit false in
// its record.
class NewbieGuideConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(NewbieGuideConfig, TK::GameBase::BaseConfig)
    bool IsEnabled = true;
    std::string PfbGuide;  // the guide's template
    bool ForceFinish = false;
    static void DescribeType(Engine::TypeBuilder<NewbieGuideConfig>& t) {
        t.Field("IsEnabled", &NewbieGuideConfig::IsEnabled)
            .Field("PfbGuide", &NewbieGuideConfig::PfbGuide)
            .Field("ForceFinish", &NewbieGuideConfig::ForceFinish);
    }
};

// A poster shown at start.
class BillConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(BillConfig, TK::GameBase::BaseConfig)
    bool CanJump = false;
    // Independent of CanJump, which starts false: filling in an address does not by itself set the
    // flag.
    std::string Url;
    std::int32_t Order = 0;
    std::vector<std::string> BlockedChannels;  // not read
    static void DescribeType(Engine::TypeBuilder<BillConfig>& t) {
        t.Field("CanJump", &BillConfig::CanJump)
            .Field("Url", &BillConfig::Url)
            .Field("Order", &BillConfig::Order)
            .Field("BlockedChannels", &BillConfig::BlockedChannels);
    }
};

// An event page's text and the app it is linked to. The app is held as a reference, so changes to
// the app's record need no change here.
class MarketingEventConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(MarketingEventConfig, TK::GameBase::BaseConfig)
    std::string Description;
    ConfigRef<AppConfig> TargetApp;
    static void DescribeType(Engine::TypeBuilder<MarketingEventConfig>& t) {
        t.Field("Description", &MarketingEventConfig::Description).Field("TargetApp", &MarketingEventConfig::TargetApp);
    }
};

}  // namespace Brevant::Config
