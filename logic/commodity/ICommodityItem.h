#pragma once

// What the command packs need of a commodity item; the commodity item implements it.

#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Commodity {

class ICommodityItem {
    ENGINE_TYPE(ICommodityItem)
    virtual ~ICommodityItem() = default;
    // Records a purchase without delivering the goods.
    virtual void MarkAsPurchased() = 0;
};

}  // namespace Brevant::BusinessLogic::Commodity
