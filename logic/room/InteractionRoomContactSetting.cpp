/*
 * Finds a contact's room settings by a linear search in the asset's order, and answers the
 * dress-up interfaces from the same entries. The wardrobe calls go through the look-up by id, so
 * they share its error.
 */
#include "logic/room/InteractionRoomContactSetting.h"

#include "framework/logging/TKLog.h"

namespace Brevant::BusinessLogic::InteractiveRoom {

ENGINE_REGISTER_TYPE(InteractionRoomContactSetting);

namespace {
constexpr const char* kNotFound = "[InteractionRoomContactSetting] 未找到联系人{0}的配置";
}

const InteractionRoomContactSetting::ContactSetting* InteractionRoomContactSetting::Get(
    const Config::ContactConfig* contact) const {
    // A null contact must skip the search, or it would match an entry whose own reference resolves
    // to null.
    if (contact) {
        for (const ContactSetting& setting : contactSettings)
            if (setting.ContactConfig.Get() == contact) return &setting;
    }
    TK::TKLog::LogError(kNotFound, contact ? contact->ShortDesc() : std::string("null"));
    return nullptr;
}

const InteractionRoomContactSetting::ContactSetting* InteractionRoomContactSetting::Get(std::int32_t contactId) const {
    for (const ContactSetting& setting : contactSettings)
        if (setting.ContactConfig.Id == contactId) return &setting;
    TK::TKLog::LogError(kNotFound, contactId);
    return nullptr;
}

std::int32_t InteractionRoomContactSetting::DefaultExpression(std::int32_t contactId) {
    const Config::DressUpConfig* wardrobe = nullptr;
    TryGetWardrobe(contactId, wardrobe);
    // Tests the pointer and not the call's result, because an entry can exist without a wardrobe.
    return wardrobe ? wardrobe->DefaultExpression.Id : 0;
}

bool InteractionRoomContactSetting::TryGetWardrobe(std::int32_t contactId, const Config::DressUpConfig*& wardrobe) {
    const ContactSetting* setting = Get(contactId);
    wardrobe = setting ? setting->DressUpConfig.Get() : nullptr;
    // True means that the entry exists; the wardrobe may still be null.
    return setting != nullptr;
}

}  // namespace Brevant::BusinessLogic::InteractiveRoom
