#pragma once

// The battery exchange: batteries bought with coins through a one-battery commodity and a
// quantity picker (UIExchangeHpByGCoin), its opener that offers a fixed first exchange of 15 while
// a schedule is under way (UIBtnExchangeHp); and batteries spent for the third currency, Peep
// (UIExchangeHpToPeep), whose shortage sends the player to the shop.
// The only saved state is the flag 902000008: the fixed exchange has been done.

#include <any>
#include <cstdint>

#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/dialogs/UiDialog.h"
#include "logic/paymentinfo/PaymentHelper.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace TK::Notification {
class Notification;
}
namespace Brevant::UI::Schedule {
class JumpToTarget;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyQuery;
class ICurrencyOperator;
}  // namespace Brevant::BusinessLogic::Currency
namespace Brevant::Support::Notification {
class NotificationAgent;
}
namespace Brevant::BusinessLogic::Storage {
template <class K, class V>
class IKeyValueMap;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Shop {

class UIInAppPurchase;

using FlagMap = BusinessLogic::Storage::IKeyValueMap<std::int32_t, bool>;

class UIExchangeHpByGCoin : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIExchangeHpByGCoin, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIExchangeHpByGCoin>& t);
    void Construct(BusinessLogic::Currency::ICurrencyQuery* query, FlagMap* flags, UIInAppPurchase* entry,
                   BusinessLogic::PaymentInfo::PaymentHelper::Pool* pool, Engine::SignalBus* bus,
                   MessageBox::TipUi::ITipUi* tips) {
        query_ = query;
        pool_ = pool;
        flags_ = flags;
        entry_ = entry;
        signalBus_ = bus;
        tipUi_ = tips;
    }

    // ---- authored ----
    Content::ConfigRef<Config::CommodityConfig> config;  // one battery, paid in coins
    // The smallest and the largest amount that can be chosen.
    std::int32_t numRangeMin = 1;
    std::int32_t numRangeMax = 50;
    Engine::Ref<Engine::Text> txtCount;
    Engine::Ref<Engine::Text> txtPerHpPrice;
    Engine::Ref<Engine::Text> txtGCoinToConsume;
    Engine::Ref<Engine::Button> btnAdd;
    Engine::Ref<Engine::Button> btnMinus;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void Redraw();
    void Add();
    void Minus();
    void Exchange();

    std::int32_t NumToExchange() const { return numToExchange_; }
    bool NumAdjustable() const { return numAdjustable_; }
    std::int32_t PricePerHp() const;

protected:
    void Awake() override;

private:
    void OnExchanged(const Config::CommodityConfig* bought, std::int32_t count);

    BusinessLogic::Currency::ICurrencyQuery* query_ = nullptr;
    BusinessLogic::PaymentInfo::PaymentHelper::Pool* pool_ = nullptr;
    FlagMap* flags_ = nullptr;
    UIInAppPurchase* entry_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    std::int32_t numToExchange_ = 0;
    bool numAdjustable_ = true;
    std::int32_t maxExchangableCount_ = 0;
    Engine::SignalConnection discountListening_;
};

class UIBtnExchangeHp : public Engine::Component {
    ENGINE_TYPE(UIBtnExchangeHp, Engine::Component)
public:
    static constexpr std::int32_t kFixedNum = 15;
    static void DescribeType(Engine::TypeBuilder<UIBtnExchangeHp>& t);
    void Construct(TK::GameBase::IItemGetter* items, Defined::Interfaces::IUIDialogLauncher* launcher, FlagMap* flags) {
        itemGetter_ = items;
        launcher_ = launcher;
        flags_ = flags;
    }

    Content::ConfigRef<Config::ScheduleConfig> scheduleConfig;  // optional

    void OnClick();

private:
    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    FlagMap* flags_ = nullptr;
};

// The price shows in clrNotEnough while the batteries held are fewer than it asks.
class UIExchangeHpToPeep : public Engine::Component {
    ENGINE_TYPE(UIExchangeHpToPeep, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIExchangeHpToPeep>& t);
    void Construct(BusinessLogic::Currency::ICurrencyQuery* query, BusinessLogic::Currency::ICurrencyOperator* currencies,
                   MessageBox::TipUi::ITipUi* tips) {
        query_ = query;
        operator_ = currencies;
        tipUi_ = tips;
    }

    // ---- authored ----
    Config::PriceInfo hp;
    Config::PriceInfo peep;
    Engine::Ref<Engine::Button> btnExchange;
    Engine::Ref<Engine::Text> txtHp;
    Engine::Color clrEnough{0.114f, 0.129f, 0.161f, 1};
    Engine::Color clrNotEnough{0.941f, 0.267f, 0.227f, 1};
    Engine::Ref<Support::Notification::NotificationAgent> receiver;
    Engine::Ref<Schedule::JumpToTarget> jumpToShop;  // where a shortage sends the player

    void Recolour();
    void Exchange();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override { Recolour(); }

private:
    void OnNotification(const TK::Notification::Notification& n);

    BusinessLogic::Currency::ICurrencyQuery* query_ = nullptr;
    BusinessLogic::Currency::ICurrencyOperator* operator_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
};

}  // namespace Brevant::UI::Shop
