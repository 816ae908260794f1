/*
 * Defines the messenger's contacts, the player's own contact and the kinds of property a contact
 * can have. A contact lists starting values, each pairing a reference to a property record with a
 * number; a lookup by property type resolves those references one by one. The scenarios that hide
 * a contact are packed into one bit mask. Each class describes its own fields to reflection by
 * name and names its base in ENGINE_TYPE.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/defined/Enums.h"
#include "definitions/content/ConfigRef.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

using Content::ConfigRef;

// One property kind of contacts (favour, confidence, tolerance, interaction points).
class ContactPropertyConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(ContactPropertyConfig, TK::GameBase::BaseConfig)
    Defined::ContactPropertyType PropertyType = Defined::ContactPropertyType::FavorToQNT;
    // Both bounds are plain data here; the class neither compares them nor clamps a value to them.
    std::int32_t PropertyValueFloor = 0;
    bool Uncapped = false;  // switches the upper bound on
    std::int32_t PropertyValueCeiling = 0;
    static void DescribeType(Engine::TypeBuilder<ContactPropertyConfig>& t) {
        t.Field("PropertyType", &ContactPropertyConfig::PropertyType)
            .Field("PropertyValueFloor", &ContactPropertyConfig::PropertyValueFloor)
            .Field("Uncapped", &ContactPropertyConfig::Uncapped)
            .Field("PropertyValueCeiling", &ContactPropertyConfig::PropertyValueCeiling);
    }
};

// A character of the messenger.
class ContactConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(ContactConfig, TK::GameBase::BaseConfig)
    std::string Description;
    std::string AvatarRef;
    std::string PortraitRef;
    std::string ContactDetailPortraitRef;
    std::vector<ConfigRef<LeadConfig>> Leads;
    bool AllowToFollowAnonymously = false;
    std::int32_t Age = 0;
    std::string Birthday;
    std::string PhoneNo;
    // The empty braces start the mask at 0, so a contact is hidden nowhere until a bit is set.
    Defined::ContactBlockedScenario blockedScenario{};  // hidden where its bit is set
    std::string JobTitle;
    struct ContactPropertyInitValue {
        ENGINE_STRUCT(ContactPropertyInitValue)
        ConfigRef<Config::ContactPropertyConfig> ContactPropertyConfig;
        std::int32_t InitValue = 0;
        // A new member must also be added here, or reflection is not told about it.
        static void DescribeType(Engine::TypeBuilder<ContactPropertyInitValue>& t) {
            t.Field("ContactPropertyConfig", &ContactPropertyInitValue::ContactPropertyConfig)
                .Field("InitValue", &ContactPropertyInitValue::InitValue);
        }
    };
    // Order matters when two entries share a property type, because the lookup stops at the first
    // match.
    std::vector<ContactPropertyInitValue> ContactPropertyInitValues;

    bool IsBlocked(Defined::ContactBlockedScenario scenario) const {
        // The casts allow a bitwise test on the enum. With a stored mask of 5, asking for 4 gives
        // true and asking for 2 gives false. A scenario of several bits counts as blocked when at
        // least one is set, so 6 also gives true; a scenario of 0 is never blocked.
        return (static_cast<std::int32_t>(blockedScenario) & static_cast<std::int32_t>(scenario)) != 0;
    }
    // The InitValue of the first entry for that property type, 0 without one.
    std::int32_t InitValueOf(Defined::ContactPropertyType type) const;

    static void DescribeType(Engine::TypeBuilder<ContactConfig>& t) {
        t.Field("Description", &ContactConfig::Description)
            .Field("AvatarRef", &ContactConfig::AvatarRef)
            .Field("PortraitRef", &ContactConfig::PortraitRef)
            .Field("ContactDetailPortraitRef", &ContactConfig::ContactDetailPortraitRef)
            .Field("Leads", &ContactConfig::Leads)
            .Field("AllowToFollowAnonymously", &ContactConfig::AllowToFollowAnonymously)
            .Field("Age", &ContactConfig::Age)
            .Field("Birthday", &ContactConfig::Birthday)
            .Field("PhoneNo", &ContactConfig::PhoneNo)
            .Field("blockedScenario", &ContactConfig::blockedScenario)
            .Field("JobTitle", &ContactConfig::JobTitle)
            .Field("ContactPropertyInitValues", &ContactConfig::ContactPropertyInitValues);
    }
};

// The player's own contact (one record).
class PlayerConfig : public ContactConfig {
    // Inherits the block mask and the starting values, so IsBlocked and InitValueOf work on the
    // player as on other contacts.
    ENGINE_TYPE(PlayerConfig, ContactConfig)
    std::string AnonymousName;
    std::string AboutMePortraitRef;
    // Lists just the two fields added here; the inherited ones are described by ContactConfig.
    static void DescribeType(Engine::TypeBuilder<PlayerConfig>& t) {
        t.Field("AnonymousName", &PlayerConfig::AnonymousName)
            .Field("AboutMePortraitRef", &PlayerConfig::AboutMePortraitRef);
    }
};

// A marker item.
class UnblockUserConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(UnblockUserConfig, TK::GameBase::BaseConfig)
    static void DescribeType(Engine::TypeBuilder<UnblockUserConfig>&) {}
};

}  // namespace Brevant::Config
