/*
 * Binds the pool of payment helpers as one cached instance, reachable under its own type and its
 * interfaces.
 */
#include "logic/paymentinfo/PaymentInfoBindings.h"

#include "logic/paymentinfo/PaymentHelper.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallPaymentInfoBindings(Engine::Container& container) {
    container.BindInterfacesAndSelfTo<PaymentInfo::PaymentHelper::Pool>().AsCached();
}

}  // namespace Brevant::BusinessLogic
