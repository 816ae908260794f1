/*
 * Writes made here pass through SetValue, which finds the type's record by a linear scan of
 * propertyConfigs, bounds the amount and stores it. UpdateDelta puts the report on top of that, so
 * a direct SetValue call changes an amount silently. Initialize has to supply the records first,
 * because a write without one is refused, while Query reads only the map and works without them.
 */
#include "logic/contact/PropertyHolder.h"

#include <algorithm>
#include <limits>

#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Format.h"

namespace Brevant::BusinessLogic::Contact {

void PropertyHolder::UpdateDelta(Type propertyType, std::int32_t delta) {
    const auto it = properties.find(propertyType);
    // Widened before the addition: 2147483647 + 1 becomes 2147483648, which SetValue then brings
    // back to 2147483647.
    const std::int64_t amount = it != properties.end() ? std::int64_t{it->second} + delta : std::int64_t{delta};
    if (!SetValue(propertyType, amount)) return;
    if (ActOnPropertyUpdated) ActOnPropertyUpdated(propertyType, delta);
}

bool PropertyHolder::SetValue(Type propertyType, std::int64_t value) {
    const Config::ContactPropertyConfig* config = GetConfig(propertyType);
    if (!config) {
        TK::TKLog::LogError("[ContactPropertyHolder]Failed to find property [type={0}]", Defined::EnumName(propertyType));
        return false;
    }
    // With Uncapped true, a floor of 0 and a ceiling of 100, 130 is stored as 100 and -5 as 0. The
    // last bound keeps a large amount without a ceiling inside the cast.
    if (config->Uncapped) value = std::min<std::int64_t>(config->PropertyValueCeiling, value);
    value = std::max<std::int64_t>(config->PropertyValueFloor, value);
    value = std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max());
    properties[propertyType] = static_cast<std::int32_t>(value);
    return true;
}

void PropertyHolder::Initialize(const std::vector<const Config::ContactPropertyConfig*>* configs) {
    // Stored amounts are left alone, so new bounds take effect on a type only at its next
    // SetValue.
    propertyConfigs.clear();
    propertyConfigs.reserve(16);
    if (configs) propertyConfigs.insert(propertyConfigs.end(), configs->begin(), configs->end());
}

std::int32_t PropertyHolder::Query(Type propertyType) const {
    const auto it = properties.find(propertyType);
    return it != properties.end() ? it->second : 0;
}

const Config::ContactPropertyConfig* PropertyHolder::GetConfig(Type propertyType) const {
    for (const Config::ContactPropertyConfig* config : propertyConfigs) {
        if (config && config->PropertyType == propertyType) return config;
    }
    return nullptr;
}

std::string PropertyHolder::ToString() const {
    std::string list = "{";
    for (const auto& [type, amount] : properties) list += Engine::Format("{0}:{1},", Defined::EnumName(type), amount);
    list += "}";
    return Engine::Format("[PropertyHolder 属性列表={0}]", list);
}

}  // namespace Brevant::BusinessLogic::Contact
