/*
 * Holds the data shared by purchasable records, namely description, payment, discount, product
 * type and purchase conditions, and describes these fields to reflection by name.
 */
#pragma once

#include <string>

#include "definitions/condition/TkCondition.h"
#include "definitions/defined/Enums.h"
#include "definitions/payment/Payment.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// Anything that can be bought; abstract in content (a family belongs to each subclass).
class CommodityConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(CommodityConfig, TK::GameBase::BaseConfig)
    std::string Description;
    // Written with its full namespace because the member has the same name as its type.
    BusinessLogic::Payment::Payment Payment;
    // A separate flag is needed because the Discount member below exists in a record with or
    // without a discount.
    bool HasDiscount = false;
    BusinessLogic::Payment::Discount Discount;
    Defined::ProductType productType = Defined::ProductType::Consumable;
    Defined::Condition::TkConditionPack PurchaseConditions;  // read by the new-year draw
    static void DescribeType(Engine::TypeBuilder<CommodityConfig>& t) {
        t.Field("Description", &CommodityConfig::Description)
            .Field("Payment", &CommodityConfig::Payment)
            .Field("HasDiscount", &CommodityConfig::HasDiscount)
            .Field("Discount", &CommodityConfig::Discount)
            .Field("productType", &CommodityConfig::productType)
            .Field("PurchaseConditions", &CommodityConfig::PurchaseConditions);
    }
};

}  // namespace Brevant::Config
