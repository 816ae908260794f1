#pragma once

// The room's per-contact settings, a settings asset (content/settings/
// InteractionRoomContactSetting.json): the contacts in the order the room shows them, each
// with its entrance pictures, wardrobe, related contacts, shown property and entrances.

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "logic/dressup/ContactDressUpSeams.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::InteractiveRoom {

class InteractionRoomContactSetting : public DressUp::IContactDefaultExpression, public DressUp::IContactWardrobe {
    ENGINE_TYPE(InteractionRoomContactSetting, DressUp::IContactDefaultExpression, DressUp::IContactWardrobe)
public:
    struct ContactSetting {
        ENGINE_STRUCT(ContactSetting)
        Content::ConfigRef<Config::ContactConfig> ContactConfig;
        std::string SpEntranceIcon;
        std::string SpEntranceContact;
        Content::ConfigRef<Config::DressUpConfig> DressUpConfig;
        std::vector<Content::ConfigRef<Config::ContactConfig>> RelatedContactConfigs;
        Defined::ContactPropertyType ContactPropertyType = Defined::ContactPropertyType::InteractionPoint;
        std::vector<Defined::ContactEntranceType> EntranceTypes;
        static void DescribeType(Engine::TypeBuilder<ContactSetting>& t) {
            t.Field("ContactConfig", &ContactSetting::ContactConfig)
                .Field("SpEntranceIcon", &ContactSetting::SpEntranceIcon)
                .Field("SpEntranceContact", &ContactSetting::SpEntranceContact)
                .Field("DressUpConfig", &ContactSetting::DressUpConfig)
                .Field("RelatedContactConfigs", &ContactSetting::RelatedContactConfigs)
                .Field("ContactPropertyType", &ContactSetting::ContactPropertyType)
                .Field("EntranceTypes", &ContactSetting::EntranceTypes);
        }
    };

    ~InteractionRoomContactSetting() override = default;

    std::vector<ContactSetting> contactSettings;

    const std::vector<ContactSetting>& ContactSettings() const { return contactSettings; }
    // The first entry of the contact (by record, or by id); none: the error
    // "[InteractionRoomContactSetting] 未找到联系人{0}的配置" and null.
    const ContactSetting* Get(const Config::ContactConfig* contact) const;
    const ContactSetting* Get(std::int32_t contactId) const;
    // The default expression's id of the contact's wardrobe; 0 (with the look-up's error) without.
    std::int32_t DefaultExpression(std::int32_t contactId) override;
    bool TryGetWardrobe(std::int32_t contactId, const Config::DressUpConfig*& wardrobe) override;

    static void DescribeType(Engine::TypeBuilder<InteractionRoomContactSetting>& t) {
        t.Field("contactSettings", &InteractionRoomContactSetting::contactSettings);
    }
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom
