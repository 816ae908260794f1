#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// PaymentHelper::Pool, cached, with its end call (it disposes the helpers still claimed).
void InstallPaymentInfoBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic
