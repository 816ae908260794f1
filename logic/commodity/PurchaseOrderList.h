#pragma once

// The list of top-up orders the recharge conditions walk, read-only. The game sells nothing
// for money, so the bound list is empty and nothing fills it: both recharge counts are 0.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Commodity {

struct PurchaseOrder {
    std::string ProductId;
    bool Delivered = false;
};

class IPurchaseOrderList {
    ENGINE_TYPE(IPurchaseOrderList)
    virtual ~IPurchaseOrderList() = default;
    virtual std::size_t Count() const = 0;
    virtual const PurchaseOrder& At(std::size_t index) const = 0;
};

// A fixed list (empty in the game).
class PurchaseOrderList final : public IPurchaseOrderList {
    ENGINE_TYPE(PurchaseOrderList, IPurchaseOrderList)
public:
    PurchaseOrderList() = default;
    explicit PurchaseOrderList(std::vector<PurchaseOrder> orders) : orders_(std::move(orders)) {}
    std::size_t Count() const override { return orders_.size(); }
    const PurchaseOrder& At(std::size_t index) const override { return orders_.at(index); }

private:
    std::vector<PurchaseOrder> orders_;
};

}  // namespace Brevant::BusinessLogic::Commodity
