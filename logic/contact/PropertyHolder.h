#pragma once

// A contact's relationship properties: the saved amount per property type, bounded by the
// property's record (the floor always, the ceiling only where Uncapped is true: a true
// Uncapped is what applies the ceiling; the floor wins over the ceiling). The contact adds its
// configured initial value after the bound. Only `properties` is saved; the rules are
// refilled at every pick and load, so they are never saved.
//
// Every UpdateDelta reports the requested delta (not the change the bounds allowed) through
// ActOnPropertyUpdated, whoever calls it: the contact announces each change with
// OnContactPropertyUpdatedSignal, which the interaction-point conditions rely on.
// Sums are taken in 64 bits and kept within the 32-bit range, so a huge delta cannot wrap.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/defined/Enums.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Contact {

class PropertyHolder {
    ENGINE_STRUCT(PropertyHolder)
public:
    using Type = Defined::ContactPropertyType;

    std::map<Type, std::int32_t> properties;                          // saved
    std::vector<const Config::ContactPropertyConfig*> propertyConfigs;  // not saved
    std::function<void(Type, std::int32_t)> ActOnPropertyUpdated;      // not saved

    // New amount = stored (0 without entry) + delta, through SetValue; then the report (none
    // for a type without a record).
    void UpdateDelta(Type propertyType, std::int32_t delta);
    // Bounded by the type's record; without a record an error, nothing stored, and false.
    bool SetValue(Type propertyType, std::int64_t value);
    // Replaces the rules (a null list leaves them empty).
    void Initialize(const std::vector<const Config::ContactPropertyConfig*>* configs);
    // The stored amount, 0 when absent.
    std::int32_t Query(Type propertyType) const;
    // The first rule of that type, or null.
    const Config::ContactPropertyConfig* GetConfig(Type propertyType) const;
    // "[PropertyHolder 属性列表={Confidence:5,}]".
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<PropertyHolder>& t) {
        t.Field("properties", &PropertyHolder::properties);
    }
};

}  // namespace Brevant::BusinessLogic::Contact
