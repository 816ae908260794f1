/*
 * Declares the settings, the discount view and the price tag that owns the flow between them. A
 * caller builds a UIPaymentInfoSettings and passes it with a commodity to UIPaymentInfo::Show,
 * which keeps both so that a later discount signal can redraw without the caller. The tag hands
 * the same settings to the discount view when they ask for it. Helpers, clock and signal bus
 * arrive through Construct as plain pointers that these classes do not delete.
 */
#pragma once

// The price tag of a commodity: its current price (the discount's while one runs) as a
// currency icon and a number, and optionally the discount view (the old price, struck through
// or hidden, and the time left). Both follow discount changes while enabled.

#include <cstdint>

#include "definitions/configs/CommodityConfig.h"
#include "logic/paymentinfo/PaymentHelper.h"
#include "logic/timer/RemainTimerTextGenerator.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "ui/widgets/ItemWidgets.h"

namespace Engine {
// Forward declarations are enough here, since the header only keeps pointers to the bus and the
// clock.
class SignalBus;
}
namespace TK::Date {
class IDateTime;
}

namespace Brevant::UI::Shop {

// What the discount view shows; each setter returns the whole value, so calls chain.
struct UIPaymentInfoSettings {
    ENGINE_STRUCT(UIPaymentInfoSettings)
    bool ShowDiscountIfAvailable = false;
    // Has an effect only while HideNormalPrice is false, because a hidden price is never written.
    bool StrikeNormalPrice = false;
    // Without it the timer root stays hidden and no countdown is started.
    bool ShowDiscountTimer = false;
    // Wins over StrikeNormalPrice: with both set, the normal price does not show.
    bool HideNormalPrice = false;

    // The setters change this object and return a copy of it. On a named s,
    // s.SetStrikeNormalPrice(true).SetShowDiscountTimer(true) returns a value with both flags, but
    // s itself gets only the first, so keep the returned value.
    UIPaymentInfoSettings SetShowDiscountIfAvailable(bool value) { return With(&UIPaymentInfoSettings::ShowDiscountIfAvailable, value); }
    UIPaymentInfoSettings SetStrikeNormalPrice(bool value) { return With(&UIPaymentInfoSettings::StrikeNormalPrice, value); }
    UIPaymentInfoSettings SetShowDiscountTimer(bool value) { return With(&UIPaymentInfoSettings::ShowDiscountTimer, value); }
    UIPaymentInfoSettings SetHideNormalPrice(bool value) { return With(&UIPaymentInfoSettings::HideNormalPrice, value); }

    static void DescribeType(Engine::TypeBuilder<UIPaymentInfoSettings>& t) {
        t.Field("ShowDiscountIfAvailable", &UIPaymentInfoSettings::ShowDiscountIfAvailable)
            .Field("StrikeNormalPrice", &UIPaymentInfoSettings::StrikeNormalPrice)
            .Field("ShowDiscountTimer", &UIPaymentInfoSettings::ShowDiscountTimer)
            .Field("HideNormalPrice", &UIPaymentInfoSettings::HideNormalPrice);
    }

private:
    // One body for the four setters: the member pointer says which flag to write.
    UIPaymentInfoSettings With(bool UIPaymentInfoSettings::*flag, bool value) {
        this->*flag = value;
        return *this;
    }
};

// The part of the tag that exists only for discounts. Show needs a helper with a discount; the
// view then keeps asking that helper until the countdown ends or Hide stops it.
class UIPaymentDiscountInfo : public Engine::Component {
    ENGINE_TYPE(UIPaymentDiscountInfo, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIPaymentDiscountInfo>& t) {
        t.Field("goTimerRoot", &UIPaymentDiscountInfo::goTimerRoot)
            .Field("txtTimer", &UIPaymentDiscountInfo::txtTimer)
            .Field("txtNormalPrice", &UIPaymentDiscountInfo::txtNormalPrice);
    }
    // Without a clock no time left can be worked out, and Remaining then gives zero.
    void Construct(TK::Date::IDateTime* clock) { clock_ = clock; }

    // Switched as a whole with the countdown; txtTimer holds the text inside it.
    Engine::Ref<Engine::GameObject> goTimerRoot;
    Engine::Ref<Engine::Text> txtTimer;
    Engine::Ref<Engine::Text> txtNormalPrice;

    // Without an open discount window this hides.
    void Show(BusinessLogic::PaymentInfo::PaymentHelper* helper, UIPaymentInfoSettings settings);
    void Hide();

protected:
    // Ends the countdown along with the component, whose texts it writes.
    void OnDestroy() override { timer_.Stop(); }

private:
    // Time until the discount's end date, or zero when the discount is gone; the timer calls it on
    // its passes.
    Engine::TimeSpan Remaining();
    void HideParts();

    TK::Date::IDateTime* clock_ = nullptr;
    // Set by Show once the helper has a discount, and still set after Hide. The view does not own
    // it.
    BusinessLogic::PaymentInfo::PaymentHelper* paymentHelper_ = nullptr;
    UIPaymentInfoSettings settings_;
    BusinessLogic::Timer::RemainTimerTextGenerator timer_;
};

// Keeps the last shown commodity and settings, and draws them through RefreshUi both for Show and
// for a discount update.
class UIPaymentInfo : public Engine::Component {
    ENGINE_TYPE(UIPaymentInfo, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIPaymentInfo>& t) {
        t.Field("goCurrencyRoot", &UIPaymentInfo::goCurrencyRoot)
            .Field("currency", &UIPaymentInfo::currency)
            .Field("uiPaymentDiscountInfo", &UIPaymentInfo::uiPaymentDiscountInfo);
    }
    void Construct(BusinessLogic::PaymentInfo::PaymentHelper::Pool* pool, Engine::SignalBus* bus) {
        pool_ = pool;
        signalBus_ = bus;
    }

    Engine::Ref<Engine::GameObject> goCurrencyRoot;
    Engine::Ref<UIItemWithNum> currency;  // the currency's icon and the unit price
    Engine::Ref<UIPaymentDiscountInfo> uiPaymentDiscountInfo;

    void Show(const Config::CommodityConfig* config, UIPaymentInfoSettings settings);
    void Hide();
    // Forgets the commodity (recycled list items).
    void Clean() { config_ = nullptr; }
    // Draws again from config_ and settings_; with no commodity or no pool it just hides.
    void RefreshUi();

    const Config::CommodityConfig* Commodity() const { return config_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Source of the helper that RefreshUi claims for config_ on each draw.
    BusinessLogic::PaymentInfo::PaymentHelper::Pool* pool_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    const Config::CommodityConfig* config_ = nullptr;
    // Kept from Show, so a redraw caused by a signal uses the caller's options again.
    UIPaymentInfoSettings settings_;
    // Connected in OnEnable and cut in OnDisable.
    Engine::SignalConnection listening_;
};

}  // namespace Brevant::UI::Shop
