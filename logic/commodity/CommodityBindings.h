#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// PurchaseHistory (interfaces and self, single; persisted).
void InstallPurchaseHistoryBindings(Engine::Container& container);
// CommodityQuery (interfaces and self, cached) and the empty top-up order list.
void InstallCommodityQueryBindings(Engine::Container& container);
// GiftCommodityPurchasedStateFixer (interfaces, single).
void InstallGiftCommodityFixerBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic
