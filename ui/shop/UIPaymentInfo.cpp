/*
 * Draws a commodity's price and, on request, its running discount. UIPaymentInfo claims a payment
 * helper for the commodity, picks the currency part that fits the payment type, and passes the
 * helper and its settings on to UIPaymentDiscountInfo. That view writes the normal price and runs
 * a countdown that asks Remaining for the time left. Both views hide their parts before they draw,
 * so an early return leaves nothing stale on screen.
 */
#include "ui/shop/UIPaymentInfo.h"

#include <string>

#include "definitions/payment/Payment.h"
#include "framework/helpers/IDateTime.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "platform/di/SignalBus.h"

namespace Brevant::UI::Shop {

using Defined::PaymentType;
using PaymentHelper = BusinessLogic::PaymentInfo::PaymentHelper;

// ---- the discount view ----

void UIPaymentDiscountInfo::Show(PaymentHelper* helper, UIPaymentInfoSettings settings) {
    // Stops a countdown still running for the previous commodity and hides its parts, so without a
    // discount the view stays empty.
    Hide();
    if (!helper || !helper->HasDiscount()) return;
    paymentHelper_ = helper;
    settings_ = settings;
    // Hide has already switched the text off, so a hidden normal price needs no further step.
    if (!settings.HideNormalPrice) {
        if (Engine::Text* text = txtNormalPrice.Get()) {
            const BusinessLogic::Payment::Payment* normal = helper->GetNormalPayment();
            const std::string price = std::to_string(normal ? static_cast<std::int64_t>(normal->Price()) : 0);
            text->GetGameObject().SetActive(true);
            // The strike is rich-text markup: a normal price of 300 becomes "<s>300</s>", or plain
            // "300" without the flag.
            text->SetText(settings.StrikeNormalPrice ? "<s>" + price + "</s>" : price);
        }
    }
    if (settings.ShowDiscountTimer) {
        if (Engine::GameObject* root = goTimerRoot.Get()) root->SetActive(true);
        // The timer keeps both callbacks, so they hold a Ref and check it rather than rely on this
        // view still existing.
        const Engine::Ref<UIPaymentDiscountInfo> self(this);
        timer_.Setup([self] { return self.Get() ? self.Get()->Remaining() : Engine::TimeSpan(); },
                     [self](bool finished, std::string_view text) {
                         UIPaymentDiscountInfo* view = self.Get();
                         if (!view) return;
                         if (finished) {
                             if (Engine::GameObject* root = view->goTimerRoot.Get()) root->SetActive(false);
                         } else if (Engine::Text* timer = view->txtTimer.Get()) {
                             timer->SetText(std::string(text));
                         }
                     });
        timer_.Begin();
    }
}

// Asks the helper for the discount on each call instead of keeping an end date, so a changed or
// withdrawn discount is noticed while the countdown runs.
Engine::TimeSpan UIPaymentDiscountInfo::Remaining() {
    const BusinessLogic::Payment::Discount* discount = paymentHelper_ ? paymentHelper_->GetDiscount() : nullptr;
    if (!discount || !clock_) {
        // Gone meanwhile: the pass that asked ends the countdown itself.
        HideParts();
        return {};
    }
    // Positive while the discount runs, zero or negative once its end date is reached.
    return static_cast<Engine::DateTime>(discount->EndDate) - clock_->Now();
}

void UIPaymentDiscountInfo::Hide() {
    timer_.Stop();
    HideParts();
}

// Leaves the timer alone, because Remaining calls this from inside a countdown pass; Hide is the
// one that also stops the timer.
void UIPaymentDiscountInfo::HideParts() {
    if (Engine::GameObject* root = goTimerRoot.Get()) root->SetActive(false);
    if (Engine::Text* text = txtNormalPrice.Get()) text->GetGameObject().SetActive(false);
}

// ---- the price tag ----

void UIPaymentInfo::Show(const Config::CommodityConfig* config, UIPaymentInfoSettings settings) {
    Hide();
    if (!config) return;
    config_ = config;
    settings_ = settings;
    RefreshUi();
}

// Keeps config_ and settings_, because RefreshUi calls this first and then draws from them. Clean
// is what forgets the commodity.
void UIPaymentInfo::Hide() {
    if (Engine::GameObject* root = goCurrencyRoot.Get()) root->SetActive(false);
    if (UIPaymentDiscountInfo* discount = uiPaymentDiscountInfo.Get()) discount->Hide();
}

void UIPaymentInfo::RefreshUi() {
    Hide();
    if (!config_ || !pool_) return;
    PaymentHelper* helper = pool_->Claim(config_);
    const BusinessLogic::Payment::Payment* payment = helper ? helper->GetPayment() : nullptr;
    if (!payment) return;
    const BusinessLogic::Payment::PaymentCurrency* price = nullptr;
    // Hp and GCoin payments carry a currency and a number. With another type, such as Ads, price
    // stays null and the currency root stays hidden.
    if (payment->PaymentType == PaymentType::Hp) price = payment->HpInfo.get();
    else if (payment->PaymentType == PaymentType::GCoin) price = payment->GCoinInfo.get();
    if (price) {
        if (Engine::GameObject* root = goCurrencyRoot.Get()) root->SetActive(true);
        if (UIItemWithNum* slot = currency.Get()) slot->Setup(price->Config.Get(), price->Num);
    }
    // Stands outside the price check, so the discount view is asked even when no currency price
    // was drawn.
    if (settings_.ShowDiscountIfAvailable) {
        if (UIPaymentDiscountInfo* discount = uiPaymentDiscountInfo.Get()) discount->Show(helper, settings_);
    }
}

void UIPaymentInfo::OnEnable() {
    if (!signalBus_) return;
    const Engine::Ref<UIPaymentInfo> self(this);
    // The signal's content is not looked at: each discount update redraws this tag, whichever
    // commodity it concerns.
    listening_ = signalBus_->Connect<BusinessLogic::PaymentInfo::OnPaymentDiscountUpdatedSignal>(
        [self](const BusinessLogic::PaymentInfo::OnPaymentDiscountUpdatedSignal&) {
            if (UIPaymentInfo* info = self.Get()) info->RefreshUi();
        });
}

void UIPaymentInfo::OnDisable() { listening_.Disconnect(); }

}  // namespace Brevant::UI::Shop

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIPaymentDiscountInfo);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIPaymentDiscountInfo);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIPaymentInfo);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIPaymentInfo);
