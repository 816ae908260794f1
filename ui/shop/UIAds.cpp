/*
 * Plays reward videos for shop commodities and turns a finished one into a recorded purchase. On
 * the shop card, a click loads a video, a channel signal brings the load result, the video plays,
 * and a second signal leads to the cooldown and the reward. Those signals reach each connected
 * card, so the loading_ and playing_ flags tell a card whether the result is its own, while `turn`
 * admits one request at a time. The extended commodity's button instead drives UIAdsPlayer, which
 * takes its results through callbacks and passes them to its delegate. Both paths mute the music
 * before playing and put back the earlier state when the result arrives.
 */
#include "ui/shop/UIAds.h"

#include <cmath>
#include <string>

#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/interfaces/IAdsController.h"
#include "definitions/interfaces/IAdsPlayer.h"
#include "framework/dialogs/UiManager.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/ads/CrazyAds.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/signals/ShellSignals.h"
#include "online/ads/AdsController.h"
#include "online/ads/AdsPlayersAdapter.h"
#include "online/channel/ChannelSignals.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/AudioInterfaces.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UICommodityBriefAds);
ENGINE_INJECTABLE(Brevant::UI::Shop::UICommodityBriefAds);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIAdsPlayer);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIAdsPlayer);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIExtendedCommodityAds);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIExtendedCommodityAds);
#if GAME_DEVELOPER_BUILD
// The class is defined under the same condition further down, so the two guards have to change
// together.
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::AdsTest);
ENGINE_INJECTABLE(Brevant::UI::Shop::AdsTest);
#endif

namespace Brevant::UI::Shop {

using TK::TKLog;
using Defined::TipUiType;
namespace Signals = Support::Channel::Signals;

namespace {

// Used in warnings and in the delegate's error message. The switch has no default label, so an
// unlisted value falls through to its number.
std::string UnitName(Defined::AdsUnitType type) {
    switch (type) {
        case Defined::AdsUnitType::GCoin:
            return "GCoin";
        case Defined::AdsUnitType::Hp:
            return "Hp";
    }
    return std::to_string(static_cast<int>(type));  // a type no record names
}

// Rounds to the nearest whole second: 2.5 gives "3", and 0.4 gives "0" although the timer still
// runs.
std::string Seconds(float remain) { return std::to_string(std::lround(remain)); }

std::string Hex(const Engine::Color& c) {
    const auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return Engine::Format("{0:X2}{1:X2}{2:X2}{3:X2}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// `wasMuted` is the state read before the video muted the music, so a player who had music off
// does not get it switched on.
void RestoreMusic(AudioManager::IAudioController* audio, bool wasMuted) {
    if (!audio) return;
    if (wasMuted) {
        audio->MuteMusic();
    } else {
        audio->UnmuteMusic();
    }
}

}  // namespace

// ---- the shop card's ad state ----

void UICommodityBriefAds::DescribeType(Engine::TypeBuilder<UICommodityBriefAds>& t) {
    t.Field("btnSelect", &UICommodityBriefAds::btnSelect)
        .Field("goRemainTimeMask", &UICommodityBriefAds::goRemainTimeMask)
        .Field("txtRemainTime", &UICommodityBriefAds::txtRemainTime)
        .Field("settings", &UICommodityBriefAds::settings);
}

// Each dependency may be absent, and the methods below test the pointer before using it. Without
// `turn` or `crazyAds`, that check counts as passed; without `signalBus`, no load or play result
// reaches the card.
void UICommodityBriefAds::InjectFields(Engine::FieldInjection<UICommodityBriefAds>& f) {
    f.Optional(&UICommodityBriefAds::adsController)
        .Optional(&UICommodityBriefAds::turn)
        .Optional(&UICommodityBriefAds::timer)
        .Optional(&UICommodityBriefAds::purchaseHistory)
        .Optional(&UICommodityBriefAds::audioController)
        .Optional(&UICommodityBriefAds::tipUi)
        .Optional(&UICommodityBriefAds::crazyAds)
        .Optional(&UICommodityBriefAds::signalBus)
        .Optional(&UICommodityBriefAds::dialogLauncher);
}

// The context must hold exactly an ItemShopCommodity pointer; any other type gives a null
// commodity, and Play then does nothing. Old connections and click listeners are dropped first, so
// entering again does not double them.
void UICommodityBriefAds::OnEnter(const std::any& context) {
    const auto* item = std::any_cast<BusinessLogic::Commodity::ItemShopCommodity*>(&context);
    commodity_ = item ? *item : nullptr;
    // Undone in OnReset.
    for (const GameObjectActiveSetting& setting : settings) setting.Apply();
    loadedListening_.Disconnect();
    playedListening_.Disconnect();
    if (signalBus) {
        loadedListening_ = signalBus->Connect<Signals::OnHmsLoadedRewardAdSignal>(
            [this](const Signals::OnHmsLoadedRewardAdSignal& s) {
                if (!loading_) return;  // another card or player asked
                loading_ = false;
                // The turn is given back before OnLoaded runs, because OnLoaded asks for it again
                // to play the video.
                if (turn) turn->End(this);
                OnLoaded(s.Success);
            });
        playedListening_ = signalBus->Connect<Signals::OnHmsPlayedRewardAdSignal>(
            [this](const Signals::OnHmsPlayedRewardAdSignal& s) {
                if (!playing_) return;
                playing_ = false;
                if (turn) turn->End(this);
                OnPlayed(s.Success);
            });
    }
    // This removes the listeners of others as well as the card's own, so bound_ has to go back to
    // false. Otherwise BindPlay would return early and leave the button without a handler.
    if (Engine::Button* button = btnSelect.Get()) button->onClick.RemoveAllListeners();
    bound_ = false;
    BindPlay();
    // Clears what an earlier commodity left on a reused card; the mask comes back below if this
    // unit is still cooling down.
    HideCoolDown();

    adsPlayer_ = nullptr;
    const Config::ShopCommodityConfig* config = commodity_ ? commodity_->ShopConfig() : nullptr;
    // A commodity without ad details falls back to the GCoin unit.
    const Defined::AdsUnitType type =
        config && config->Payment.AdsInfo ? config->Payment.AdsInfo->UnitType : Defined::AdsUnitType::GCoin;
    if (adsController && adsController->TryGetPlayer(type, adsPlayer_) && adsPlayer_) {
        // The timer is keyed by the ad unit, not the card, so a cooldown begun elsewhere is picked
        // up here: with 12 seconds left, the card opens showing "12". The card joins the running
        // timer and does not restart it.
        if (timer && timer->IsTicking(UnitTimerId())) {
            timer->Subscribe(UnitTimerId(), this);
            watching_ = true;
            ShowCoolDown(timer->RemainTime(UnitTimerId()));
        }
    } else {
        // Play tests this pointer, so a click does nothing on a card without a player.
        adsPlayer_ = nullptr;
        TKLog::LogWarning(this, "未找到广告类型=[{0}]的IHmsAdsPlayer", UnitName(type));
    }
}

void UICommodityBriefAds::OnReset() {
    UnbindPlay();
    // Only a card that joined the timer leaves it. adsPlayer_ must still be set here, since
    // UnitTimerId reads the id from it.
    if (watching_ && timer && adsPlayer_) timer->Unsubscribe(UnitTimerId(), this);
    watching_ = false;
    loadedListening_.Disconnect();
    playedListening_.Disconnect();
    ReleaseTurn();
    for (const GameObjectActiveSetting& setting : settings) setting.Undo();
}

// Can follow OnReset with nothing left to do, as watching_ and both request flags are then already
// false. The button and the settings are not touched here.
void UICommodityBriefAds::OnDestroy() {
    if (watching_ && timer && adsPlayer_) timer->Unsubscribe(UnitTimerId(), this);
    watching_ = false;
    loadedListening_.Disconnect();
    playedListening_.Disconnect();
    ReleaseTurn();
}

// Gives up whatever request this card has under way. The flags guard each step: an idle card does
// not end a turn, and the loading indicator is hidden only during a load, because OnLoaded has
// already hidden it by the time a video plays.
void UICommodityBriefAds::ReleaseTurn() {
    // A card that leaves while its video plays gives the music back.
    if (playing_) RestoreMusic(audioController, audioIsMuted_);
    if ((loading_ || playing_) && turn) turn->End(this);
    if (loading_ && dialogLauncher) dialogLauncher->Hide(Defined::UiDialogType::UILoadingIndicator);
    loading_ = playing_ = false;
}

// bound_ keeps the handler on the button once, however often this is called; with two, one click
// would run Play twice.
void UICommodityBriefAds::BindPlay() {
    Engine::Button* button = btnSelect.Get();
    if (!button || bound_) return;
    button->onClick.AddListener(this, &UICommodityBriefAds::Play);
    bound_ = true;
}

void UICommodityBriefAds::UnbindPlay() {
    if (Engine::Button* button = btnSelect.Get(); button && bound_) button->onClick.RemoveListener(this, &UICommodityBriefAds::Play);
    bound_ = false;
}

// The handler comes off before the request, so a second click cannot start another load. Each way
// on from there reaches OnLoaded, which hides the indicator and binds the button again; a refused
// request calls it directly with false.
void UICommodityBriefAds::Play() {
    if (!adsPlayer_ || !commodity_) return;
    UnbindPlay();
    if (dialogLauncher) {
        dialogLauncher->Prepare(Defined::UiDialogType::UILoadingIndicator)
            .SetShowOption(static_cast<std::int32_t>(TK::GameBase::UiManager::ShowModalOption::TransparentBlock))
            .Launch();
    }
    TKLog::LogInfo("[UICommodityBriefAds]加载广告");
    // A missing gate counts as open. With the gate closed, the test below stops before TryBegin,
    // so no turn is taken that would have to be ended.
    const bool gateOpen = !crazyAds || crazyAds->CanAdsWorkProperly();
    // One request at a time in the whole game: one under way counts as a failed load.
    if (!gateOpen || (turn && !turn->TryBegin(this))) {
        OnLoaded(false);
        return;
    }
    // Set before the call: if the result signal fired inside Load, the handler would otherwise
    // take it for someone else's and drop it.
    loading_ = true;
    adsPlayer_->Load();
}

void UICommodityBriefAds::OnLoaded(bool success) {
    if (dialogLauncher) dialogLauncher->Hide(Defined::UiDialogType::UILoadingIndicator);
    TKLog::LogInfo("[UICommodityBriefAds]加载广告结束，是否加载成功：{0}", success);
    const std::string desc = commodity_ && commodity_->Config() ? commodity_->Config()->ShortDesc() : std::string();
    if (success) {
        TKLog::LogInfo("[UICommodityBriefAds]加载广告成功，播放广告:" + desc);
        // Read before muting; the other way round it would record "muted" each time and the music
        // would stay off after the video.
        audioIsMuted_ = audioController && audioController->IsMusicMuted();
        if (audioController) audioController->MuteMusic();
        if (!turn || turn->TryBegin(this)) {
            // Set before Play for the same reason as loading_ before Load.
            playing_ = true;
            adsPlayer_->Play();
        }
    } else {
        TKLog::LogInfo("[UICommodityBriefAds]加载广告失败:" + desc);
        if (tipUi) tipUi->Show("广告加载失败，请稍后重试", TipUiType::Warning);
    }
    // Needed after failure as well as success, since Play took the handler off.
    BindPlay();
}

// Reached through the signal once playing_ has been cleared. The cooldown starts whatever the
// result, but the purchase, one unit of the item, is recorded only after a successful video.
void UICommodityBriefAds::OnPlayed(bool success) {
    TKLog::LogInfo("[UICommodityBriefAds]播放广告结束，是否可获取奖励：{0}", success);
    RestoreMusic(audioController, audioIsMuted_);
    if (timer && adsPlayer_) {
        // After every video, a failed one too.
        timer->Start(UnitTimerId(), static_cast<float>(adsPlayer_->Config().Cd), this);
        // Start also registers this card as a watcher, so OnReset and OnDestroy must know to
        // unsubscribe.
        watching_ = true;
        ShowCoolDown(timer->RemainTime(UnitTimerId()));
    }
    if (success) {
        if (purchaseHistory && commodity_) purchaseHistory->OnPurchased(commodity_->ItemId(), 1);
    } else if (tipUi) {
        tipUi->Show("广告播放异常，请稍后重试", TipUiType::Warning);
    }
}

// The ad unit's config id serves as timer id. The 0 for a missing player is not used to start or
// join a timer: those callers test adsPlayer_ first.
std::int32_t UICommodityBriefAds::UnitTimerId() const { return adsPlayer_ ? adsPlayer_->Config().Id() : 0; }

// Ticks for another unit, such as the one a reused card showed before, are ignored.
void UICommodityBriefAds::OnTimerUpdate(std::int32_t timerId, float remainSeconds) {
    if (timerId == UnitTimerId()) ShowCoolDown(remainSeconds);
}

void UICommodityBriefAds::OnTimerFinish(std::int32_t timerId) {
    if (timerId != UnitTimerId()) return;
    TKLog::LogInfo("[UICommodityBriefAds]OnTimerFinish");
    watching_ = false;  // the timer forgets its watchers with the finished handle
    HideCoolDown();
}

void UICommodityBriefAds::ShowCoolDown(float remainSeconds) {
    if (Engine::GameObject* cover = goRemainTimeMask.Get()) cover->SetActive(true);
    if (Engine::Text* text = txtRemainTime.Get()) text->SetText(Seconds(remainSeconds));
}

void UICommodityBriefAds::HideCoolDown() {
    if (Engine::Text* text = txtRemainTime.Get()) text->SetText(std::string());
    if (Engine::GameObject* cover = goRemainTimeMask.Get()) cover->SetActive(false);
}

// ---- the ad player component ----

void UIAdsPlayer::InjectFields(Engine::FieldInjection<UIAdsPlayer>& f) {
    f.Optional(&UIAdsPlayer::adsController).Optional(&UIAdsPlayer::audioController);
}

// On success the load starts before the delegate hears of the initialization, so a load that ends
// at once reports OnAdsLoaded first. The delegate is kept for later results and has to outlive
// them. On failure player_ is null, which makes Playable false and TryToLoad do nothing.
void UIAdsPlayer::Initialize(Defined::AdsUnitType unitType, IAdsPlayerDelegate* delegate) {
    Defined::Interfaces::IAdsPlayer* found = nullptr;
    if (adsController && adsController->TryGetPlayer(unitType, found) && found) {
        player_ = found;
        delegate_ = delegate;
        // A load still marked as running for an earlier player would otherwise block the first
        // load of the new one.
        isLoading_ = false;
        TryToLoad();
        if (delegate_) delegate_->OnAdsPlayerInitialized(true, std::string());
        return;
    }
    player_ = nullptr;
    TKLog::LogWarning(this, "未找到广告类型=[{0}]的IAdsPlayer", UnitName(unitType));
    if (delegate) delegate->OnAdsPlayerInitialized(false, Engine::Format("未找到广告配置:{0}", UnitName(unitType)));
}

// Calls during a running load are ignored, so Initialize, OnPlayed and the purchase button can
// each ask without checking first.
void UIAdsPlayer::TryToLoad() {
    if (isLoading_ || !player_) return;
    isLoading_ = true;
    // The result may arrive after this component is destroyed; the callback then gets null from
    // the reference and does nothing.
    const Engine::Ref<UIAdsPlayer> self(this);
    player_->Load([self](bool success, const Defined::Ads::AdsUnitConfig& unit) {
        if (UIAdsPlayer* me = self.Get()) me->OnLoaded(success, unit);
    });
}

void UIAdsPlayer::OnLoaded(bool success, const Defined::Ads::AdsUnitConfig& unit) {
    // Cleared before the delegate is told, so the delegate may ask for another load from its
    // handler. A failed load is not repeated here; the next request comes from a caller.
    isLoading_ = false;
    TKLog::LogInfo("[UIAdsPlayer]加载完成广告:{0} - {1}", unit.ToString(), success);
    if (delegate_) delegate_->OnAdsLoaded(success);
}

bool UIAdsPlayer::Playable() const { return player_ && player_->IsReadyToPlay(); }

// A video that is not ready is reported as a failed play with its own message, so the delegate
// handles both failures in one place. The music is not touched in that case.
void UIAdsPlayer::TryToPlayAds() {
    if (!Playable()) {
        if (delegate_) delegate_->OnAdsPlayed(false, "广告尚未准备好，请稍后重试");
        return;
    }
    TKLog::LogInfo("[UIAdsPlayer]播放广告");
    audioIsMuted_ = audioController && audioController->IsMusicMuted();
    if (audioController) audioController->MuteMusic();
    const Engine::Ref<UIAdsPlayer> self(this);
    player_->Play([self](bool success, const Defined::Ads::AdsUnitConfig& unit) {
        if (UIAdsPlayer* me = self.Get()) me->OnPlayed(success, unit);
    });
}

void UIAdsPlayer::OnPlayed(bool success, const Defined::Ads::AdsUnitConfig& unit) {
    TKLog::LogInfo("[UIAdsPlayer]看完广告:{0} - {1}", unit.ToString(), success);
    RestoreMusic(audioController, audioIsMuted_);
    // The message is empty on success. The delegate runs before the next load begins, so it still
    // deals with the video just finished.
    if (delegate_) delegate_->OnAdsPlayed(success, success ? std::string() : std::string("广告播放异常，请稍后重试"));
    TryToLoad();  // the next video, at once
}

// ---- the extended commodity's ad button ----

void UIExtendedCommodityAds::DescribeType(Engine::TypeBuilder<UIExtendedCommodityAds>& t) {
    t.Field("txtTip", &UIExtendedCommodityAds::txtTip)
        .Field("clrNormal", &UIExtendedCommodityAds::clrNormal)
        .Field("clrDisabled", &UIExtendedCommodityAds::clrDisabled)
        .Field("btnPurchase", &UIExtendedCommodityAds::btnPurchase)
        .Field("config", &UIExtendedCommodityAds::config)
        .Field("player", &UIExtendedCommodityAds::player);
}

void UIExtendedCommodityAds::InjectFields(Engine::FieldInjection<UIExtendedCommodityAds>& f) {
    f.Optional(&UIExtendedCommodityAds::itemUpdater)
        .Optional(&UIExtendedCommodityAds::purchaseHistory)
        .Optional(&UIExtendedCommodityAds::tipUi);
}

void UIExtendedCommodityAds::Awake() {
    // Added in Awake, not in OnEnable, which can run again each time the object is shown and would
    // stack handlers.
    if (Engine::Button* button = btnPurchase.Get()) button->onClick.AddListener(this, &UIExtendedCommodityAds::Purchase);
}

// Finds or creates the item for the configured record, then readies the player with this button as
// its delegate. That starts a load at once, so a video may be waiting by the time of the click.
// Without an item the player is left alone and Redraw changes nothing.
void UIExtendedCommodityAds::OnEnable() {
    const Config::ExtendedCommodityConfig* record = config.Get();
    item_ = record && itemUpdater ? itemUpdater->GetOrAddItem<BusinessLogic::Commodity::ItemExtendedCommodity>(record->Id) : nullptr;
    if (record && !item_) TKLog::LogWarning(this, "[UIExtendedCommodityAds]{0} is no extended commodity", record->ShortDesc());
    if (item_ && player.Get()) {
        const BusinessLogic::Payment::Payment* payment = item_->CurrentPayment();
        // The unit comes from the item's current payment, with GCoin as the fallback.
        const Defined::AdsUnitType type =
            payment && payment->AdsInfo ? payment->AdsInfo->UnitType : Defined::AdsUnitType::GCoin;
        player.Get()->Initialize(type, this);
    }
    Redraw();
}

// The colour covers the count alone and shows whether one more can be bought. With 2 bought and a
// limit of 3, the text ends in a coloured 2 followed by /3.
void UIExtendedCommodityAds::Redraw() {
    Engine::Text* text = txtTip.Get();
    if (!text || !item_) return;
    const Config::ExtendedCommodityConfig* record = item_->ExtendedConfig();
    // -1 stands for no limit and is drawn as ∞; a missing record is treated the same way.
    const std::int32_t limit = record ? record->PurchaseLimit : -1;
    const std::string colour = Hex(item_->Purchasable(1) ? clrNormal : clrDisabled);
    text->SetText(Engine::Format("每日上限 <color=#{0}>{1}</color>/{2}", colour, item_->PurchasedCount(),
                                 limit == -1 ? std::string("∞") : std::to_string(limit)));
}

// The limit is tested before the video, so nobody watches one that can no longer pay out. Nothing
// is recorded here: the purchase is booked in OnAdsPlayed, after the result.
void UIExtendedCommodityAds::Purchase() {
    if (!item_) return;
    if (!item_->Purchasable(1)) {
        if (tipUi) tipUi->Show("今日已超上限，请明天再来哦", TipUiType::Warning);
        return;
    }
    UIAdsPlayer* ads = player.Get();
    if (ads && ads->Playable()) {
        ads->TryToPlayAds();
        return;
    }
    if (tipUi) tipUi->Show("广告尚未加载完成，多米正在努力尝试", TipUiType::Warning);
    // Starts a new load if the last one failed or none was asked for; during a running load it has
    // no effect.
    if (ads) ads->TryToLoad();
}

// Also called when the player had no video ready. Redraw comes last so that it reads the count
// after the purchase was recorded.
void UIExtendedCommodityAds::OnAdsPlayed(bool success, const std::string& message) {
    if (success) {
        if (purchaseHistory && item_) purchaseHistory->OnPurchased(item_->ItemId(), 1);
    } else if (tipUi) {
        tipUi->Show(message, TipUiType::Warning);
    }
    Redraw();
}

// ---- the ads test panel ----

#if GAME_DEVELOPER_BUILD

void AdsTest::DescribeType(Engine::TypeBuilder<AdsTest>& t) {
    t.Field("unitType", &AdsTest::unitType).Field("txtTimer", &AdsTest::txtTimer);
}

void AdsTest::InjectFields(Engine::FieldInjection<AdsTest>& f) {
    f.Optional(&AdsTest::adsController).Optional(&AdsTest::timer).Optional(&AdsTest::signalBus);
}

void AdsTest::Start() {
    // A failed lookup leaves null, which Load, Play and the timer handlers test.
    if (adsController && !adsController->TryGetPlayer(unitType, player_)) player_ = nullptr;
}

void AdsTest::AddDebugOptions(Engine::DebugOptionsRegistry& registry) {
    // The options hold a reference that turns null with the panel, so an entry chosen after its
    // destruction does nothing.
    const Engine::Ref<AdsTest> self(this);
    options_ = registry.Add([self](Engine::DebugOptionsRegistry::Builder& b) {
        b.Action("广告", "加载", [self] { if (AdsTest* t = self.Get()) t->Load(); })
            .Action("广告", "播放", [self] { if (AdsTest* t = self.Get()) t->Play(); })
            .Action("广告", "新的一天", [self] { if (AdsTest* t = self.Get()) t->ResetDay(); });
    });
}

void AdsTest::Load() {
    if (!player_) return;
    const Engine::Ref<AdsTest> self(this);
    // The callback only logs, so it runs even when the panel is gone and then prints "null" for
    // the player.
    player_->Load([self](bool success, const Defined::Ads::AdsUnitConfig& unit) {
        AdsTest* t = self.Get();
        TKLog::LogInfo("AdsTest:广告加载结束:{0} | {1} | {2}", success, unit.ToString(), t && t->player_ ? "player" : "null");
    });
}

// Refuses while a cooldown runs. The callback begins one after a failed video too, as the shop
// card does, and OnTimerFinish ends it.
void AdsTest::Play() {
    if (isCding_) {
        TKLog::LogWarning(this, "正在CD");
        return;
    }
    if (!player_) return;
    const Engine::Ref<AdsTest> self(this);
    player_->Play([self](bool success, const Defined::Ads::AdsUnitConfig& unit) {
        AdsTest* t = self.Get();
        TKLog::LogInfo("AdsTest:广告播放结束:{0} | {1} | {2}", success, unit.ToString(), t && t->player_ ? "player" : "null");
        if (!t) return;
        t->isCding_ = true;
        if (t->timer) t->timer->Start(unit.Id(), static_cast<float>(unit.Cd), t);
    });
}

// Announces a new day on demand, so that listeners to the signal can be tried without waiting for
// one.
void AdsTest::ResetDay() {
    if (signalBus) signalBus->Fire(BusinessLogic::Signals::OnNewDayArrivedSignal(nullptr));
}

void AdsTest::OnTimerUpdate(std::int32_t timerId, float remainSeconds) {
    if (player_ && timerId == player_->Config().Id()) {
        if (Engine::Text* text = txtTimer.Get()) text->SetText(Seconds(remainSeconds));
    }
}

// Clearing isCding_ is what lets Play run again; a finish for another unit must not do that.
void AdsTest::OnTimerFinish(std::int32_t timerId) {
    if (!player_ || timerId != player_->Config().Id()) return;
    if (Engine::Text* text = txtTimer.Get()) text->SetText(std::string());
    isCding_ = false;
}

void AdsTest::OnDestroy() {
    // The panel is a watcher only during a cooldown it started, so there is otherwise nothing to
    // unsubscribe.
    if (timer && player_ && isCding_) timer->Unsubscribe(player_->Config().Id(), this);
    options_.Release();
}

#endif

}  // namespace Brevant::UI::Shop
