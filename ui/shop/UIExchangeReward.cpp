/*
 * Redeems a typed code and hands out the rewards the service returns. Ending an edit of the input
 * box fills cdKey_, Exchange sends that copy rather than the box's text, and the answer arrives
 * later in Grant or in a shared failure handler. Grant offers each entry to the custom reward
 * exchanger first, and then treats it as a commodity or as an ordinary item. Hiding the dialog
 * wipes both the box and the stored code.
 */
#include "ui/shop/UIExchangeReward.h"

#include <exception>

#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/Constants.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/customreward/CustomRewardExchanger.h"
#include "logic/signals/CurrencySignals.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/widgets/Button.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIExchangeReward);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIExchangeReward);

namespace Brevant::UI::Shop {

using Defined::TipUiType;
using TK::TKLog;

void UIExchangeReward::DescribeType(Engine::TypeBuilder<UIExchangeReward>& t) {
    t.Field("inputFieldCDKey", &UIExchangeReward::inputFieldCDKey)
        .Field("btnExchange", &UIExchangeReward::btnExchange)
        .Field("btnHide", &UIExchangeReward::btnHide);
}

void UIExchangeReward::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnExchange.Get()) b->onClick.AddListener(this, &UIExchangeReward::Exchange);
    if (Engine::Button* b = btnHide.Get()) {
        const Engine::Ref<UIExchangeReward> self(this);
        b->onClick.AddListener([self] {
            if (UIExchangeReward* dialog = self.Get()) dialog->Hide();
        });
    }
    if (Engine::InputField* field = inputFieldCDKey.Get()) field->onEndEdit.Add(this, &UIExchangeReward::OnEndEdit);
}

// Text still being typed is not in cdKey_ yet. Exchange therefore ends the edit first, which
// brings the text here before the empty check.
void UIExchangeReward::OnEndEdit(const std::string& text) { cdKey_ = text; }

void UIExchangeReward::OnWillHide() {
    // Set without notifying, so emptying the box does not set off its change handlers while the
    // dialog closes. The stored copy needs its own clear, or the old code could be sent at the
    // next opening.
    if (Engine::InputField* field = inputFieldCDKey.Get()) field->SetTextWithoutNotify(std::string());
    cdKey_.clear();
    UiDialog::OnWillHide();
}

void UIExchangeReward::Exchange() {
    // A tap on the button may come before the box has ended its edit.
    if (Engine::InputField* field = inputFieldCDKey.Get(); field && field->IsFocused()) field->DeactivateInputField();
    if (cdKey_.empty()) {
        if (tipUi_) tipUi_->Show("兑换码不能为空", TipUiType::Warning);
        return;
    }
#if GAME_DEVELOPER_BUILD
    if (exchanger_ && exchanger_->TryAccessCode(cdKey_)) {
        if (tipUi_) tipUi_->Show("打开控制台", TipUiType::Normal);
        return;
    }
#endif
    const Engine::Ref<UIExchangeReward> self(this);
    // Shared by the missing service and the failed request, so both show the same form of tip. The
    // dialog is looked up again through the Ref, as the answer may come after it has gone.
    const auto failed = [self](const std::exception_ptr& error) {
        UIExchangeReward* dialog = self.Get();
        if (dialog && dialog->tipUi_) dialog->tipUi_->Show("兑换失败\n" + Engine::ErrorMessage(error), TipUiType::Warning);
    };
    if (!api_) {
        failed(std::make_exception_ptr(Engine::CodedError(-1, "兑换服务不可用")));
        return;
    }
    api_->ExchangeReward(cdKey_).Done(
        [self](const std::vector<TK::GameBase::ItemData>& rewards) {
            if (UIExchangeReward* dialog = self.Get()) dialog->Grant(rewards);
        },
        failed);
}

void UIExchangeReward::Grant(const std::vector<TK::GameBase::ItemData>& rewards) {
    for (const TK::GameBase::ItemData& reward : rewards) {
        const std::int32_t id = reward.ItemId;
        const std::int32_t count = reward.Num;
        // An entry the exchanger accepts is finished here: it needs no config record and gets no
        // tip from this method.
        if (exchanger_ && exchanger_->TryToExchange(id, count)) continue;
        const TK::GameBase::BaseConfig* config = configGetter_ ? configGetter_->GetBaseConfig(id) : nullptr;
        // The answer is outside input: what the game cannot grant is left out.
        if (!config || count < 0) {
            TKLog::LogWarning("[UIExchangeReward]a reward the game cannot grant is skipped: {0} x{1}", id, count);
            continue;
        }
        if (dynamic_cast<const Config::CommodityConfig*>(config)) {
            auto* commodity = itemUpdater_ ? itemUpdater_->GetOrAddItem<BusinessLogic::Commodity::ItemCommodity>(id) : nullptr;
            // Purchasable is asked again before each unit, because a delivery can use up the
            // purchase limit. If the count is 3 and the limit leaves room for 2, OnPurchased runs
            // twice and the loop ends. A count of 0 delivers nothing.
            for (std::int32_t i = 0; i < count && commodity && commodity->Purchasable(1); ++i) {
                if (purchaseHistory_) purchaseHistory_->OnPurchased(id, 1);
            }
        } else {
            // These signals announce the gain with its source; they do not replace the grant.
            // Neither branch leaves the loop, so batteries and coins still reach AddItem below.
            if (signalBus_ && id == Constants::HpId) {
                signalBus_->Fire(BusinessLogic::Signals::OnAcquireCurrencySignal(count, id, "dh"));
            } else if (signalBus_ && id == Constants::GCoinId) {
                signalBus_->Fire(BusinessLogic::Signals::OnBonusCoinSignal(count, BusinessLogic::Signals::CoinSource::GiftByDeveloper));
                signalBus_->Fire(BusinessLogic::Signals::OnAcquireCurrencySignal(count, id, "dh"));
            }
            // The continue skips both AddItem and the success tip, so an owned dress-up item shows
            // one tip and its count does not grow. A second entry for the same item in one answer
            // also ends here once the first has been added.
            if (dynamic_cast<const Config::DressUpItemConfig*>(config) && itemUpdater_ && itemUpdater_->HasItem(id)) {
                if (tipUi_) tipUi_->Show(config->Name + "已获得！", TipUiType::Normal);
                continue;
            }
            if (itemUpdater_) itemUpdater_->AddItem(id, count);
        }
        if (tipUi_) tipUi_->Show("兑换成功", TipUiType::Normal);
    }
}

}  // namespace Brevant::UI::Shop
