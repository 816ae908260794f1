#pragma once

// The redeem dialog ("UIExchangeRewards", opened from the settings app): the typed code goes to
// the redeem service and every item of its answer is granted with a tip of its own. A
// commodity is delivered through the purchase history once per count while it stays
// purchasable; an owned dress-up item only says so. An answer entry that names no record or
// has a negative count is skipped with a warning. Neither the code nor the answer is logged.
// Developer builds also answer one hidden access code locally: it switches the debug console
// on through the reward exchanger and sends nothing.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "framework/items/ItemParams.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
class InputField;
class SignalBus;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
}
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::Support::RemoteRequest {
class IExchangeRewardApi;
}
namespace Brevant::BusinessLogic::Commodity {
class PurchaseHistory;
}
namespace Brevant::BusinessLogic::CustomReward {
class CustomRewardExchanger;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Shop {

class UIExchangeReward : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIExchangeReward, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIExchangeReward>& t);
    // The service is absent in a build without one: every code then fails with its tip.
    void Construct(Support::RemoteRequest::IExchangeRewardApi* api, TK::GameBase::IItemUpdater* items,
                   MessageBox::TipUi::ITipUi* tips, BusinessLogic::Commodity::PurchaseHistory* history,
                   BusinessLogic::CustomReward::CustomRewardExchanger* exchanger, Engine::SignalBus* bus,
                   TK::Interface::IConfigGetter* configs) {
        api_ = api;
        itemUpdater_ = items;
        tipUi_ = tips;
        purchaseHistory_ = history;
        exchanger_ = exchanger;
        signalBus_ = bus;
        configGetter_ = configs;
    }

    // ---- authored ----
    Engine::Ref<Engine::InputField> inputFieldCDKey;
    Engine::Ref<Engine::Button> btnExchange;
    Engine::Ref<Engine::Button> btnHide;

    void OnWillHide() override;
    void Exchange();
    // Each entry of a service answer, in order.
    void Grant(const std::vector<TK::GameBase::ItemData>& rewards);

    const std::string& CdKey() const { return cdKey_; }

protected:
    void Awake() override;

private:
    void OnEndEdit(const std::string& text);

    Support::RemoteRequest::IExchangeRewardApi* api_ = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    BusinessLogic::Commodity::PurchaseHistory* purchaseHistory_ = nullptr;
    BusinessLogic::CustomReward::CustomRewardExchanger* exchanger_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    TK::Interface::IConfigGetter* configGetter_ = nullptr;
    std::string cdKey_;
};

}  // namespace Brevant::UI::Shop
