/*
 * Sells batteries for coins through a quantity dialog and lets batteries be spent on a second
 * currency. UIBtnExchangeHp opens the dialog with the fixed amount as an argument or with none,
 * and OnWillShow tells the two modes apart by that argument. The dialog does no paying itself:
 * Exchange passes the commodity and amount to UIInAppPurchase, and OnExchanged finishes once that
 * reports success. The stored flag ExchangeHpByFixedNum links both ends, since the dialog sets it
 * and the button reads it. UIExchangeHpToPeep works alone, straight on the currency operator, and
 * recolours its price when the battery count changes.
 */
#include "ui/shop/UIExchangeHp.h"

#include <algorithm>
#include <string>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/StoreKey.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/notifications/Notification.h"
#include "framework/params/Params.h"
#include "logic/currency/ICurrency.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "logic/schedule/IScheduleItem.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/schedule/JumpToTarget.h"
#include "ui/shop/UIInAppPurchase.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIExchangeHpByGCoin);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIExchangeHpByGCoin);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIBtnExchangeHp);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIBtnExchangeHp);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIExchangeHpToPeep);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIExchangeHpToPeep);

namespace {
// The bool exists so that the lambda runs during static initialisation. No listener is added here
// for these two methods, so whatever invokes them by name depends on these exact strings. Add and
// Minus are hooked up in Awake instead.
const bool kInvokables = [] {
    using Brevant::UI::Shop::UIBtnExchangeHp;
    using Brevant::UI::Shop::UIExchangeHpByGCoin;
    Engine::RegisterInvokable<UIExchangeHpByGCoin>("Exchange", &UIExchangeHpByGCoin::Exchange);
    Engine::RegisterInvokable<UIBtnExchangeHp>("OnClick", &UIBtnExchangeHp::OnClick);
    return true;
}();
}  // namespace

namespace Brevant::UI::Shop {

void UIExchangeHpByGCoin::DescribeType(Engine::TypeBuilder<UIExchangeHpByGCoin>& t) {
    t.Field("config", &UIExchangeHpByGCoin::config)
        .Field("numRangeMin", &UIExchangeHpByGCoin::numRangeMin)
        .Field("numRangeMax", &UIExchangeHpByGCoin::numRangeMax)
        .Field("txtCount", &UIExchangeHpByGCoin::txtCount)
        .Field("txtPerHpPrice", &UIExchangeHpByGCoin::txtPerHpPrice)
        .Field("txtGCoinToConsume", &UIExchangeHpByGCoin::txtGCoinToConsume)
        .Field("btnAdd", &UIExchangeHpByGCoin::btnAdd)
        .Field("btnMinus", &UIExchangeHpByGCoin::btnMinus);
}

void UIExchangeHpByGCoin::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnAdd.Get()) b->onClick.AddListener(this, &UIExchangeHpByGCoin::Add);
    if (Engine::Button* b = btnMinus.Get()) b->onClick.AddListener(this, &UIExchangeHpByGCoin::Minus);
}

// Asks the payment helper anew on each call, so a Redraw after a discount signal picks up the new
// price. Returns 0 when the pool, helper, payment or coin price is missing; callers treat 0 as
// "cannot be bought".
std::int32_t UIExchangeHpByGCoin::PricePerHp() const {
    BusinessLogic::PaymentInfo::PaymentHelper* helper = pool_ ? pool_->Claim(config.Get()) : nullptr;
    const BusinessLogic::Payment::Payment* payment = helper ? helper->GetPayment() : nullptr;
    return payment && payment->GCoinInfo ? payment->GCoinInfo->Num : 0;
}

void UIExchangeHpByGCoin::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The pointer form of any_cast gives null instead of throwing when the argument is absent or
    // of another type. The type must match exactly: an opener that passes a long or a short would
    // get the adjustable mode.
    if (const auto* fixed = std::any_cast<std::int32_t>(&param)) {
        numToExchange_ = *fixed;
        numAdjustable_ = false;
    } else {
        // Starts in the middle of the range: a maximum of 50 gives 25, which Redraw then lowers if
        // the coins do not reach that far.
        numToExchange_ = numRangeMax / 2;
        numAdjustable_ = true;
    }
    const std::int32_t price = PricePerHp();
    const BusinessLogic::Currency::ItemCurrency* coins = query_ ? query_->QueryGCoin() : nullptr;
    // The price test also prevents a division by zero. Division rounds down, so 130 coins at a
    // price of 8 allow 16 batteries, with 2 coins left over. This must be set before Redraw, which
    // clamps against it.
    maxExchangableCount_ = price > 0 && coins ? coins->Num() / price : 0;
    if (Engine::Text* text = txtPerHpPrice.Get()) text->SetText(std::to_string(price));
    Redraw();
    if (!signalBus_) return;
    // The handler goes through a Ref and checks it, so a signal that finds no dialog does nothing.
    // OnWillHide drops the connection made here.
    const Engine::Ref<UIExchangeHpByGCoin> self(this);
    discountListening_ = signalBus_->Connect<BusinessLogic::PaymentInfo::OnPaymentDiscountUpdatedSignal>(
        [self](const BusinessLogic::PaymentInfo::OnPaymentDiscountUpdatedSignal&) {
            if (UIExchangeHpByGCoin* dialog = self.Get()) dialog->Redraw();
        });
}

void UIExchangeHpByGCoin::OnWillHide() {
    discountListening_.Disconnect();
    UiDialog::OnWillHide();
}

// Brings the amount back into range and then refreshes the texts and buttons. The other methods
// change numToExchange_ freely and count on this clamp, so each change has to be followed by a
// call here.
void UIExchangeHpByGCoin::Redraw() {
    const std::int32_t price = PricePerHp();
    if (Engine::Text* text = txtPerHpPrice.Get()) text->SetText(std::to_string(price));
    const std::int32_t upper = std::min(numRangeMax, maxExchangableCount_);
    // The upper bound is applied last and so beats the minimum. With a range of 1 to 50 and coins
    // for 12, a start of 25 becomes 12; with coins for none, the result is 0 although the minimum
    // is 1, and Exchange turns that away.
    numToExchange_ = std::min(upper, std::max(numRangeMin, numToExchange_));
    if (Engine::Text* text = txtCount.Get()) text->SetText(std::to_string(numToExchange_));
    if (Engine::Text* text = txtGCoinToConsume.Get()) {
        // Widened before the multiplication, so a large amount times a large price does not
        // overflow 32 bits.
        text->SetText(std::to_string(static_cast<std::int64_t>(numToExchange_) * price));
    }
    // Each button disappears at its end of the range, and both stay hidden for a fixed amount.
    if (Engine::Button* b = btnAdd.Get()) b->GetGameObject().SetActive(numAdjustable_ && numToExchange_ < upper);
    if (Engine::Button* b = btnMinus.Get()) b->GetGameObject().SetActive(numAdjustable_ && numToExchange_ > numRangeMin);
}

void UIExchangeHpByGCoin::Add() {
    ++numToExchange_;
    Redraw();
}

void UIExchangeHpByGCoin::Minus() {
    --numToExchange_;
    Redraw();
}

void UIExchangeHpByGCoin::Exchange() {
    if (numToExchange_ <= 0) {
        if (tipUi_) tipUi_->Show("兑换数量必须大于0", Defined::TipUiType::Warning);
        return;
    }
    if (!entry_ || !config.Get()) return;
    const Engine::Ref<UIExchangeHpByGCoin> self(this);
    // Success comes back through the callback alone. When UIInAppPurchase refuses or the coins
    // cannot be taken, it drops the callback, so this dialog stays open with its amount unchanged.
    entry_->TryToPurchase(config.Get(), numToExchange_, [self](const Config::CommodityConfig* bought, std::int32_t count) {
        if (UIExchangeHpByGCoin* dialog = self.Get()) dialog->OnExchanged(bought, count);
    }, false);
}

void UIExchangeHpByGCoin::OnExchanged(const Config::CommodityConfig* bought, std::int32_t count) {
    if (bought != config.Get()) return;
    // Recorded for the fixed mode alone. From then on UIBtnExchangeHp opens the adjustable dialog,
    // even while the schedule is still under way.
    if (!numAdjustable_ && flags_) flags_->Set(Defined::StoreKey::ExchangeHpByFixedNum, true);
    if (tipUi_) tipUi_->Show(Engine::Format("成功兑换{0}个小电池", count), Defined::TipUiType::Shop);
    Hide();
}

void UIBtnExchangeHp::DescribeType(Engine::TypeBuilder<UIBtnExchangeHp>& t) {
    t.Field("scheduleConfig", &UIBtnExchangeHp::scheduleConfig);
}

// The fixed offer needs a schedule item in the Ongoing state and an unset flag. A missing config,
// item getter or item falls through to the ordinary dialog, while a missing flag store counts as
// "not done yet".
void UIBtnExchangeHp::OnClick() {
    if (!launcher_) return;
    const Config::ScheduleConfig* schedule = scheduleConfig.Get();
    const auto* item = schedule && itemGetter_ ? itemGetter_->GetItem<BusinessLogic::Schedule::IScheduleItem>(schedule->Id) : nullptr;
    const bool fixedDone = flags_ && flags_->Get(Defined::StoreKey::ExchangeHpByFixedNum, false);
    if (item && item->GetScheduleState() == Defined::ScheduleState::Ongoing && !fixedDone) {
        launcher_->Prepare(Defined::UiDialogType("UIExchangeHpByGCoin")).SetArguments({std::any(kFixedNum)}).Launch();
        return;
    }
    launcher_->Launch("UIExchangeHpByGCoin");
}

void UIExchangeHpToPeep::DescribeType(Engine::TypeBuilder<UIExchangeHpToPeep>& t) {
    t.Field("hp", &UIExchangeHpToPeep::hp)
        .Field("peep", &UIExchangeHpToPeep::peep)
        .Field("btnExchange", &UIExchangeHpToPeep::btnExchange)
        .Field("txtHp", &UIExchangeHpToPeep::txtHp)
        .Field("clrEnough", &UIExchangeHpToPeep::clrEnough)
        .Field("clrNotEnough", &UIExchangeHpToPeep::clrNotEnough)
        .Field("receiver", &UIExchangeHpToPeep::receiver)
        .Field("jumpToShop", &UIExchangeHpToPeep::jumpToShop);
}

void UIExchangeHpToPeep::Awake() {
    if (Engine::Button* b = btnExchange.Get()) b->onClick.AddListener(this, &UIExchangeHpToPeep::Exchange);
}

// Uses the authored agent, or one on the same object if none was set. With neither, the colour is
// refreshed by OnEnable and this first call, not by currency changes.
void UIExchangeHpToPeep::Start() {
    Support::Notification::NotificationAgent* agent = receiver.Get();
    if (!agent) agent = GetGameObject().GetComponent<Support::Notification::NotificationAgent>();
    if (agent) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnCurrencyNumChanged,
                                    TK::Notification::NotificationCallback(this, &UIExchangeHpToPeep::OnNotification));
    }
    Recolour();
}

void UIExchangeHpToPeep::OnNotification(const TK::Notification::Notification& n) {
    using Change = TK::GameBase::Params<BusinessLogic::Currency::ItemCurrency*, std::int32_t>;
    const Change* change = n.Data.As<Change>();
    const Config::CurrencyConfig* battery = hp.Currency.Get();
    // The notification covers currencies in general, so a payload of another type or for another
    // currency is ignored.
    if (change && change->Param1 && battery && change->Param1->ItemId() == battery->Id) Recolour();
}

void UIExchangeHpToPeep::Recolour() {
    Engine::Text* text = txtHp.Get();
    if (!text) return;
    const BusinessLogic::Currency::ItemCurrency* held = query_ ? query_->Query(hp.Currency.Get()) : nullptr;
    text->SetText(std::to_string(hp.Num));
    // An exact match is enough: holding 10 against a price of 10 shows clrEnough, holding 9 shows
    // clrNotEnough. An unknown holding counts as 0.
    text->SetColor((held ? held->Num() : 0) < hp.Num ? clrNotEnough : clrEnough);
}

void UIExchangeHpToPeep::Exchange() {
    if (!operator_) return;
    // Checked ahead of the payment so that a shortage can show its own tip and jump to the shop.
    if (!operator_->HasEnoughCurrency(&hp)) {
        if (tipUi_) tipUi_->Show("行动力不足！", Defined::TipUiType::Warning);
        if (Schedule::JumpToTarget* jump = jumpToShop.Get()) jump->Jump();
        return;
    }
    // The gain below depends on this succeeding, so a failed payment grants nothing. The reason
    // text carries the amount gained: 5 gives "p_5".
    if (!operator_->TryToConsume(&hp, "p_" + std::to_string(peep.Num), false)) return;
    operator_->Acquire(&peep);
}

}  // namespace Brevant::UI::Shop
