/*
 * Declares the container bindings for purchase history, commodity queries and the gift state
 * fixer, in separate installs that a caller can combine.
 */
#include "logic/commodity/CommodityBindings.h"

#include "logic/commodity/PurchaseHistory.h"
#include "logic/commodity/PurchaseOrderList.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallPurchaseHistoryBindings(Engine::Container& container) {
    container.BindInterfacesAndSelfTo<Commodity::PurchaseHistory>().AsSingle();
}

void InstallCommodityQueryBindings(Engine::Container& container) {
    container.BindInterfacesAndSelfTo<Commodity::CommodityQuery>().AsCached();
    // Nothing sells for money: the top-up order list stays empty.
    container.Bind<Commodity::IPurchaseOrderList>().To<Commodity::PurchaseOrderList>().AsSingle();
}

void InstallGiftCommodityFixerBindings(Engine::Container& container) {
    // Only the interfaces are bound, so the fixer is reached through them and not by its own
    // class.
    container.BindInterfacesTo<Commodity::GiftCommodityPurchasedStateFixer>().AsSingle();
}

}  // namespace Brevant::BusinessLogic
