#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

using Content::ConfigRef;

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
    std::string JobTitle;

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
            .Field("JobTitle", &ContactConfig::JobTitle);
    }
};

// The player's own contact (one record).
class PlayerConfig : public ContactConfig {
    ENGINE_TYPE(PlayerConfig, ContactConfig)
    std::string AnonymousName;
    std::string AboutMePortraitRef;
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
