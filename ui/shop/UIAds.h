#pragma once

// Commodities paid by watching a rewarded video: the shop card's "Ads" state, which drives the
// channel's player behind a loading indicator and cools its ad unit down after every video;
// the reusable ad player component with its delegate; the daily-limited extended commodity's ad
// button over it; and, in developer builds, the ads test panel.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "logic/timer/ITimer.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"
#include "ui/shell/UIStateMachine.h"
#include "ui/shell/UiExtensions.h"

#if GAME_DEVELOPER_BUILD
#include "platform/debugconsole/DebugOptions.h"
#endif

namespace Engine {
class Button;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::Defined::Interfaces {
class IAdsController;
class IAdsPlayer;
class IUIDialogLauncher;
}  // namespace Brevant::Defined::Interfaces
namespace Brevant::Defined::Ads {
struct AdsUnitConfig;
}
namespace Brevant::Support::Ads {
class AdsController;
class RewardedVideoTurn;
}  // namespace Brevant::Support::Ads
namespace Brevant::Support::HuaWei {
class IHmsAdsPlayer;
}
namespace Brevant::BusinessLogic::Commodity {
class ItemShopCommodity;
class ItemExtendedCommodity;
class PurchaseHistory;
}  // namespace Brevant::BusinessLogic::Commodity
namespace Brevant::BusinessLogic::Ads {
class CrazyAds;
}
namespace Brevant::UI::AudioManager {
class IAudioController;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Shop {

// The shop card's "Ads" state. Idle, loading (the indicator up, the button unbound), playing
// (the music muted) or cooling down (the cover and its seconds).
class UICommodityBriefAds final : public UIStateBase, public BusinessLogic::Timer::ITimerWatcher {
    ENGINE_TYPE(UICommodityBriefAds, UIStateBase, BusinessLogic::Timer::ITimerWatcher)
public:
    static void DescribeType(Engine::TypeBuilder<UICommodityBriefAds>& t);
    static void InjectFields(Engine::FieldInjection<UICommodityBriefAds>& f);

    // ---- authored ----
    Engine::Ref<Engine::Button> btnSelect;
    Engine::Ref<Engine::GameObject> goRemainTimeMask;
    Engine::Ref<Engine::Text> txtRemainTime;
    std::vector<GameObjectActiveSetting> settings;

    // ---- injected ----
    Support::Ads::AdsController* adsController = nullptr;
    Support::Ads::RewardedVideoTurn* turn = nullptr;
    BusinessLogic::Timer::ITimer* timer = nullptr;
    BusinessLogic::Commodity::PurchaseHistory* purchaseHistory = nullptr;
    AudioManager::IAudioController* audioController = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    BusinessLogic::Ads::CrazyAds* crazyAds = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;

    void OnEnter(const std::any& context) override;
    void OnExit() override { OnReset(); }
    void OnReset() override;
    // The button's action: load, then play.
    void Play();

    void OnTimerUpdate(std::int32_t timerId, float remainSeconds) override;
    void OnTimerFinish(std::int32_t timerId) override;

    bool CoolingDown() const { return watching_; }

protected:
    void OnDestroy() override;

private:
    void OnLoaded(bool success);
    void OnPlayed(bool success);
    void BindPlay();
    void UnbindPlay();
    void ShowCoolDown(float remainSeconds);
    void HideCoolDown();
    void ReleaseTurn();
    std::int32_t UnitTimerId() const;

    BusinessLogic::Commodity::ItemShopCommodity* commodity_ = nullptr;
    Support::HuaWei::IHmsAdsPlayer* adsPlayer_ = nullptr;
    Engine::SignalConnection loadedListening_, playedListening_;
    bool audioIsMuted_ = false;
    bool loading_ = false;  // this card asked for a load
    bool playing_ = false;  // this card asked for a play
    bool watching_ = false;
    bool bound_ = false;
};

// Told by UIAdsPlayer, in this order of use.
class IAdsPlayerDelegate {
    ENGINE_TYPE(IAdsPlayerDelegate)
    virtual ~IAdsPlayerDelegate() = default;
    virtual void OnAdsPlayerInitialized(bool success, const std::string& message) = 0;
    virtual void OnAdsPlayed(bool success, const std::string& message) = 0;
    virtual void OnAdsLoaded(bool success) = 0;
};

// One unit type's player for a screen: loads ahead, plays when ready (muting the music while it
// plays), and loads the next video after each.
class UIAdsPlayer final : public Engine::Component {
    ENGINE_TYPE(UIAdsPlayer, Engine::Component)
public:
    static void InjectFields(Engine::FieldInjection<UIAdsPlayer>& f);

    Defined::Interfaces::IAdsController* adsController = nullptr;
    AudioManager::IAudioController* audioController = nullptr;

    void Initialize(Defined::AdsUnitType unitType, IAdsPlayerDelegate* delegate);
    void TryToLoad();
    bool Playable() const;
    void TryToPlayAds();
    bool IsLoading() const { return isLoading_; }

protected:
    void OnDestroy() override { delegate_ = nullptr; }

private:
    void OnLoaded(bool success, const Defined::Ads::AdsUnitConfig& unit);
    void OnPlayed(bool success, const Defined::Ads::AdsUnitConfig& unit);

    Defined::Interfaces::IAdsPlayer* player_ = nullptr;
    IAdsPlayerDelegate* delegate_ = nullptr;
    bool isLoading_ = false;
    bool audioIsMuted_ = false;
};

// The daily-limited commodity's ad button: "每日上限 count/limit", a video per purchase.
class UIExtendedCommodityAds final : public Engine::Component, public IAdsPlayerDelegate {
    ENGINE_TYPE(UIExtendedCommodityAds, Engine::Component, IAdsPlayerDelegate)
public:
    static void DescribeType(Engine::TypeBuilder<UIExtendedCommodityAds>& t);
    static void InjectFields(Engine::FieldInjection<UIExtendedCommodityAds>& f);

    // ---- authored ----
    Engine::Ref<Engine::Text> txtTip;
    Engine::Color clrNormal{0.114f, 0.129f, 0.161f, 1};
    Engine::Color clrDisabled{0.525f, 0.565f, 0.612f, 1};
    Engine::Ref<Engine::Button> btnPurchase;
    Content::ConfigRef<Config::ExtendedCommodityConfig> config;
    Engine::Ref<UIAdsPlayer> player;

    // ---- injected ----
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    BusinessLogic::Commodity::PurchaseHistory* purchaseHistory = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;

    void Redraw();
    void Purchase();

    void OnAdsPlayerInitialized(bool, const std::string&) override {}
    void OnAdsPlayed(bool success, const std::string& message) override;
    void OnAdsLoaded(bool) override {}

protected:
    void Awake() override;
    void OnEnable() override;

private:
    BusinessLogic::Commodity::ItemExtendedCommodity* item_ = nullptr;
};

#if GAME_DEVELOPER_BUILD
// The ads test panel's options: load, play (with the unit's cool-down) and a new day.
class AdsTest final : public Engine::Component, public BusinessLogic::Timer::ITimerWatcher, public Engine::IDebugOptionsSource {
    ENGINE_TYPE(AdsTest, Engine::Component, BusinessLogic::Timer::ITimerWatcher)
public:
    static void DescribeType(Engine::TypeBuilder<AdsTest>& t);
    static void InjectFields(Engine::FieldInjection<AdsTest>& f);

    Defined::AdsUnitType unitType = Defined::AdsUnitType::GCoin;
    Engine::Ref<Engine::Text> txtTimer;

    Defined::Interfaces::IAdsController* adsController = nullptr;
    BusinessLogic::Timer::ITimer* timer = nullptr;
    Engine::SignalBus* signalBus = nullptr;

    void Load();
    void Play();
    void ResetDay();
    bool IsCding() const { return isCding_; }

    void AddDebugOptions(Engine::DebugOptionsRegistry& registry) override;
    void OnTimerUpdate(std::int32_t timerId, float remainSeconds) override;
    void OnTimerFinish(std::int32_t timerId) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Defined::Interfaces::IAdsPlayer* player_ = nullptr;
    bool isCding_ = false;
    Engine::DebugOptionsRegistration options_;
};
#endif

}  // namespace Brevant::UI::Shop
