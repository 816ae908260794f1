#pragma once

// The stand-ins of the item classes that the conditions and commands reach through small
// interfaces (contacts, commodities): they record what was asked of them. Their modules' own
// classes take over the names once registered.

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/items/ItemBase.h"
#include "logic/commodity/ICommodityItem.h"
#include "logic/contact/IContactItem.h"

namespace Brevant::BusinessLogic::Testing::StandIn {

// Records the stand-in's setup (see ItemClassStandIns.h).
void RecordStandInSetup(const TK::GameBase::ItemBase& item);

class ItemContact : public TK::GameBase::ItemBase, public VornChat::Contact::IContactItem {
    ENGINE_TYPE(ItemContact, TK::GameBase::ItemBase, VornChat::Contact::IContactItem)
    void UpdateProperty(Defined::ContactPropertyType type, std::int32_t amount) override {
        propertyChanges.emplace_back(type, amount);
    }
    // The sum of the changes of that property.
    std::int32_t QueryPropertyValue(Defined::ContactPropertyType type) const override {
        std::int32_t sum = 0;
        for (const auto& [t, amount] : propertyChanges)
            if (t == type) sum += amount;
        return sum;
    }
    std::vector<std::pair<Defined::ContactPropertyType, std::int32_t>> propertyChanges;

protected:
    void OnItemIdSet() override { RecordStandInSetup(*this); }
};

class ItemCommodity : public TK::GameBase::ItemBase, public Commodity::ICommodityItem {
    ENGINE_TYPE(ItemCommodity, TK::GameBase::ItemBase, Commodity::ICommodityItem)
    void MarkAsPurchased() override { ++markedPurchased; }
    int markedPurchased = 0;

protected:
    void OnItemIdSet() override { RecordStandInSetup(*this); }
};

}  // namespace Brevant::BusinessLogic::Testing::StandIn
