#pragma once

// Scene components that turn game events into short tips or into the acquire-currency pop-up:
// a contact's favour or the player's confidence and tolerance changing, a currency going up, a
// gift or unlimited batteries bought, the day's rewarded ads running out. Which currency,
// commodity and tip type each instance serves is template data.
//
// - ContactPropertyTipWatcher and CurrencyIncreasedTipWatcher listen to numbered notifications
//   through their agent from their creation on (an unset agent is the one on the same object);
//   the agent takes them off the centre while it is disabled.
// - CurrencyIncreasedWatcher, GiftCommodityPurchasedWatcher and InfiniteHpPurchasedWatcher
//   listen to their signal while enabled; AdsExchangeHpTipWatcher from its first start for
//   the rest of its life.
// - A notification without its payload (no contact, no currency item) shows nothing.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "definitions/dialogs/DialogEnums.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
}
namespace TK::Notification {
class Notification;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::Support::Notification {
class NotificationAgent;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::TipWatchers {

// The name {1} of the general favour message for a property type: the favour's target, or
// empty for the player's own values and any other type.
std::string FavourTargetName(Defined::ContactPropertyType type);
// "+{0}" above 0, else the plain number.
std::string SignedChange(std::int32_t change);

class ContactPropertyTipWatcher : public Engine::Component {
    ENGINE_TYPE(ContactPropertyTipWatcher, Engine::Component)
public:
    struct PropertyTipUIType {
        ENGINE_STRUCT(PropertyTipUIType)
        Defined::ContactPropertyType PropertyType = Defined::ContactPropertyType::Confidence;
        Defined::TipUiType TipUiType = Defined::TipUiType::Normal;
        static void DescribeType(Engine::TypeBuilder<PropertyTipUIType>& t) {
            t.Field("PropertyType", &PropertyTipUIType::PropertyType).Field("TipUiType", &PropertyTipUIType::TipUiType);
        }
    };
    static void DescribeType(Engine::TypeBuilder<ContactPropertyTipWatcher>& t);
    void Construct(MessageBox::TipUi::ITipUi* tipUi) { tipUi_ = tipUi; }

    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;
    std::vector<PropertyTipUIType> propertyTipUiTypes;
    std::string htmlStringRGBANpcPropertyHighlightColor = "#E0607E";

    // The player's confidence or tolerance: the signed change, with the type mapped for the
    // property (Normal when the list has none); anything else: "{0}对{1}的<color={2}>好感</color>
    // 发生了变化" as a ContactPropertyChanged tip.
    void OnChanged(const Config::ContactConfig& contact, Defined::ContactPropertyType type, std::int32_t change);

protected:
    void Awake() override;

private:
    void OnNotification(const TK::Notification::Notification& n);

    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    std::map<Defined::ContactPropertyType, Defined::TipUiType> propertyTipUiTypeMap_;
};

// A rise of one currency as its number ("5"), with the authored tip type.
class CurrencyIncreasedTipWatcher : public Engine::Component {
    ENGINE_TYPE(CurrencyIncreasedTipWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<CurrencyIncreasedTipWatcher>& t);
    void Construct(MessageBox::TipUi::ITipUi* tipUi) { tipUi_ = tipUi; }

    Content::ConfigRef<Config::CurrencyConfig> currencyConfig;
    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;
    Defined::TipUiType increasedType = Defined::TipUiType::CoinIncreased;

    void OnChanged(std::int32_t currencyId, std::int32_t change);

protected:
    void Awake() override;

private:
    void OnNotification(const TK::Notification::Notification& n);

    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
};

// Every rise of a currency queues the acquire-currency pop-up with the amount gained.
class CurrencyIncreasedWatcher : public Engine::Component {
    ENGINE_TYPE(CurrencyIncreasedWatcher, Engine::Component)
public:
    void Construct(Engine::SignalBus* signalBus, Defined::Interfaces::IUIDialogLauncher* launcher) {
        signalBus_ = signalBus;
        launcher_ = launcher;
    }

    void OnChanged(std::int32_t itemId, std::int32_t prev, std::int32_t curr);

protected:
    void OnEnable() override;
    void OnDisable() override { listening_ = {}; }

private:
    Engine::SignalBus* signalBus_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    Engine::SignalConnection listening_;
};

// The tenth and every later rewarded ad of a day: "今日已经累了，明日奖励会更多!".
class AdsExchangeHpTipWatcher : public Engine::Component {
    ENGINE_TYPE(AdsExchangeHpTipWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<AdsExchangeHpTipWatcher>& t);
    void Construct(Engine::SignalBus* signalBus, MessageBox::TipUi::ITipUi* tipUi) {
        signalBus_ = signalBus;
        tipUi_ = tipUi;
    }

    Content::ConfigRef<Config::ExtendedCommodityConfig> adsCommodityConfig;

    void OnPurchased(const Config::ShopCommodityConfig* config, std::int32_t purchasedToday);

protected:
    void Start() override;

private:
    Engine::SignalBus* signalBus_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    Engine::SignalConnection listening_;
};

// name + "正在配送给" + the gift's contact + "，请耐心等待！", a Shop tip.
class GiftCommodityPurchasedWatcher : public Engine::Component {
    ENGINE_TYPE(GiftCommodityPurchasedWatcher, Engine::Component)
public:
    void Construct(Engine::SignalBus* signalBus, MessageBox::TipUi::ITipUi* tipUi) {
        signalBus_ = signalBus;
        tipUi_ = tipUi;
    }

    void OnPurchased(const Config::GiftCommodityConfig* gift);

protected:
    void OnEnable() override;
    void OnDisable() override { listening_ = {}; }

private:
    Engine::SignalBus* signalBus_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    Engine::SignalConnection listening_;
};

// "恭喜获得" + the commodity's name + "，任意操作将不再消耗小电池！", a Shop tip.
class InfiniteHpPurchasedWatcher : public Engine::Component {
    ENGINE_TYPE(InfiniteHpPurchasedWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<InfiniteHpPurchasedWatcher>& t);
    void Construct(Engine::SignalBus* signalBus, MessageBox::TipUi::ITipUi* tipUi) {
        signalBus_ = signalBus;
        tipUi_ = tipUi;
    }

    Content::ConfigRef<Config::InfiniteHpCommodityConfig> infiniteHpCommodityConfig;

    void OnPurchased();

protected:
    void OnEnable() override;
    void OnDisable() override { listening_ = {}; }

private:
    Engine::SignalBus* signalBus_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    Engine::SignalConnection listening_;
};

}  // namespace Brevant::UI::TipWatchers
