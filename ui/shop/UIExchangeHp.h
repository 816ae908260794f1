#pragma once

// The battery exchange: batteries bought with coins through a one-battery commodity and a
// quantity picker (UIExchangeHpByGCoin), its opener that offers a fixed first exchange of 15 while
// a schedule is under way (UIBtnExchangeHp).
// The only saved state is the flag 902000008: the fixed exchange has been done.

#include <any>
#include <cstdint>

#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/dialogs/UiDialog.h"
#include "logic/paymentinfo/PaymentHelper.h"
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
namespace Brevant::BusinessLogic::Currency {
class ICurrencyQuery;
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

}  // namespace Brevant::UI::Shop
