#pragma once

// The shop app (101001014): the unlocked shop commodities in two tabs, the booster tab (golden-
// finger commodities) and the gift tab (everything else), each a recycling grid of commodity
// cards sorted by Order. A card switches into a state by its commodity's current payment: "GCoin"
// buys through the purchase entry, "Ads" grants after a rewarded video; anything else (a battery
// price) stays "Default", with no buy button of its own. The shop rebuilds both lists every time
// it shows; recycled cards return to "Default" first.
//
// Also here: the watcher that announces newly unlocked commodities once the next scene dialogue
// closes.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/CommodityConfigs.h"
#include "framework/lists/OsaBaseGridAdapter.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/assets/AssetKind.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/widgets/UIEvent.h"
#include "ui/shell/UIApp.h"
#include "ui/shell/UIStateMachine.h"
#include "ui/shell/UiExtensions.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
class Text;
class Toggle;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
}  // namespace TK::GameBase
namespace TK::Notification {
class Notification;
}
namespace Brevant::Config {
class RemoteConfig;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::BusinessLogic::Commodity {
class ItemShopCommodity;
}
namespace Brevant::Support::Notification {
class NotificationAgent;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Shop {

class UIInAppPurchase;
class UIJumpToRealShop;

struct UICommodityModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UICommodityModel, TK::OsaExtensions::OsaBaseModel)
    const Config::ShopCommodityConfig* CommodityConfig = nullptr;
};

using CommodityModels = std::vector<std::shared_ptr<UICommodityModel>>;

// Both tabs' models: the owned commodities shown in the shop, not hidden by the remote gift
// section, priced in coins, batteries or an ad; each list by Order.
struct ShopModels {
    CommodityModels goldenFinger;
    CommodityModels gift;
};
void BuildShopModels(Config::Helper::ConfigCollectionFactory& factory, const TK::GameBase::IItemGetter& items,
                     const Config::RemoteConfig* remote, ShopModels& models);

// ---- the card ----

class UICommodityBrief : public UIStateMachine {
    ENGINE_TYPE(UICommodityBrief, UIStateMachine)
public:
    static void DescribeType(Engine::TypeBuilder<UICommodityBrief>& t);
    void Construct(TK::GameBase::IItemGetter* items, Engine::SignalBus* bus) {
        itemGetter_ = items;
        signalBus_ = bus;
    }

    // ---- authored ----
    Engine::Ref<Engine::Text> txtDesc;
    Engine::Ref<Engine::Image> img;
    Engine::Ref<UIJumpToRealShop> uiJumpToRealShop;
    Engine::Ref<Engine::GameObject> goZeliLogo;
    Engine::Ref<Engine::Text> txtGiftTip;

    // The owned commodity item of the config; a commodity not owned (or of no shop class) logs an
    // error and the card stays "Default".
    void Setup(const Config::ShopCommodityConfig* config);
    void RefreshUi();
    void Cleanup() { ResetToDefaultState(); }

    const Config::ShopCommodityConfig* Commodity() const { return config_; }

protected:
    std::any GetContext() override;
    void OnDisable() override;

private:
    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    const Config::ShopCommodityConfig* config_ = nullptr;
    BusinessLogic::Commodity::ItemShopCommodity* commodity_ = nullptr;
    Engine::SignalConnection discountListening_;
    Engine::AssetHold imageHold_;
};

// The coin card's state: its name, price and buy button, the offer badge, and the sold-out or
// delivery mark.
class UICommodityBriefGCoin : public UIStateBase {
    ENGINE_TYPE(UICommodityBriefGCoin, UIStateBase)
public:
    static void DescribeType(Engine::TypeBuilder<UICommodityBriefGCoin>& t);
    void Construct(TK::GameBase::IItemGetter* items, UIInAppPurchase* entry) {
        itemGetter_ = items;
        entry_ = entry;
    }

    // ---- authored ----
    Engine::Ref<Engine::Button> btnSelect;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtPrice;
    std::vector<GameObjectActiveSetting> settings;
    Engine::Ref<Engine::GameObject> goNoStock;
    Engine::Ref<Engine::GameObject> goPreferential;
    Engine::Ref<Engine::GameObject> goDelivery;

    void OnEnter(const std::any& context) override;
    void OnExit() override { OnReset(); }
    void OnReset() override;
    void TryToRecharge();
    void RefreshState();

private:
    void OnPurchased(const Config::CommodityConfig* config);
    Engine::Routine RefreshNextFrame();

    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    UIInAppPurchase* entry_ = nullptr;
    BusinessLogic::Commodity::ItemShopCommodity* commodity_ = nullptr;
    Engine::EventHandlerId clickId_;
};

class UICommodityViewHolder : public TK::OsaExtensions::OsaBaseCellViewsHolder {
    ENGINE_TYPE(UICommodityViewHolder, TK::OsaExtensions::OsaBaseCellViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    void OnBeforeRecycledOrDisabled() override;

    Engine::Ref<UICommodityBrief> brief;
};

class UICommodityGrid : public TK::OsaExtensions::OsaBaseGridAdapter<UICommodityModel, TK::OsaExtensions::OsaBaseGridParams,
                                                                       UICommodityViewHolder> {
    ENGINE_TYPE(UICommodityGrid, TK::OsaExtensions::OsaBaseGridAdapter<UICommodityModel, TK::OsaExtensions::OsaBaseGridParams,
                                                                          UICommodityViewHolder>)
public:
    static void DescribeType(Engine::TypeBuilder<UICommodityGrid>&) {}
    // Initialises the grid, then (once it is ready) shows the list from its first row.
    void Show(const CommodityModels& list);
};

// ---- the app ----

class UIShopToggle : public Engine::Component {
    ENGINE_TYPE(UIShopToggle, Engine::Component)
public:
    static constexpr int TopsideSiblingIndex = 1;
    static void DescribeType(Engine::TypeBuilder<UIShopToggle>& t);

    // ---- authored ----
    bool isPickedToggle = false;
    Engine::UIEvent<bool> evtOnToggle;
    Engine::Ref<Engine::Toggle> toggle;

    void OnValueChanged(bool isOn);

protected:
    void Awake() override;

private:
    bool lastIsOn_ = false;
};

class UIShop : public App::UIApp {
    ENGINE_TYPE(UIShop, App::UIApp)
public:
    static void DescribeType(Engine::TypeBuilder<UIShop>& t);
    void Construct(Config::Helper::ConfigCollectionFactory* factory, TK::GameBase::IItemUpdater* items,
                   Config::RemoteConfig* remote, Engine::Id<std::string, "StrGoldenFingerPageTip"> goldenFingerTip,
                   Engine::Id<std::string, "StrGiftPageTip"> giftTip);

    // ---- authored ----
    Engine::Ref<UICommodityGrid> uiGoldenFingerCommodityGrid;
    Engine::Ref<UICommodityGrid> uiAllCommodityGrid;
    Engine::Ref<Engine::Toggle> pickedToggle;
    Engine::Ref<Engine::Toggle> giftToggle;
    Engine::Ref<Engine::Text> txtGoldenFingerPageTip;
    Engine::Ref<Engine::Text> txtGiftPageTip;
    std::string strGoldenFingerPageTip;
    std::string strGiftPageTip;

    void OnWillShow(const std::any& param) override;
    void OnDidHide() override;
    // Raised by the tabs: the booster grid when isPicked, else the gift grid.
    void OnShowCommodityOfGivenType(bool isPicked);

    const ShopModels& Models() const { return models_; }

private:
    Config::Helper::ConfigCollectionFactory* factory_ = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater_ = nullptr;
    Config::RemoteConfig* remote_ = nullptr;
    ShopModels models_;
};

// Collects shop commodities unlocked during play and tips their unlock texts (OrderArrived), in
// order, when the next scene dialogue closes.
class UnlockShopCommodityWatcher : public Engine::Component {
    ENGINE_TYPE(UnlockShopCommodityWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UnlockShopCommodityWatcher>& t);
    void Construct(MessageBox::TipUi::ITipUi* tips) { tipUi_ = tips; }

    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;

    const std::vector<const Config::ShopCommodityConfig*>& Waiting() const { return unlockedCommodities_; }

protected:
    void Start() override;

private:
    void OnUnlocked(const TK::Notification::Notification& n);
    void OnSceneChatHidden(const TK::Notification::Notification& n);

    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    std::vector<const Config::ShopCommodityConfig*> unlockedCommodities_;
};

}  // namespace Brevant::UI::Shop
