/*
 * Runs the clue search from first tip to last, with paid hints on the way. The director subscribes
 * to a pack and shows the hint button; the coin dialog takes the price and publishes the confirm
 * key. The director then picks a locked clue, blocks clicks and publishes its id, and the locator
 * brings the matching chat message into view before it publishes the unlock key. The pack's
 * callbacks give the clicks back. The parts are joined mainly by these notifications, so their
 * order matters.
 */
#include "ui/clue/UIClueDirector.h"

#include <cmath>
#include <string>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/pools/Pools.h"
#include "logic/chat/ChatMessage.h"
#include "logic/clue/CluePack.h"
#include "logic/currency/ICurrency.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/di/Container.h"
#include "platform/core/Format.h"
#include "platform/di/SignalBus.h"

namespace Brevant::UI::Clue {

using Keys = Defined::BrevantNotifyKeys;
using TK::Notification::NotificationCallback;

// ---- the hint button ----

void UIBtnClueHint::Construct(Engine::Id<float, "HintCD"> cd, MessageBox::TipUi::ITipUi& tips, BusinessLogic::Timer::ITimer& t) {
    hintCd = cd.Get();
    tipUi = &tips;
    timer = &t;
}

// The entry actions are added before the first state is set. Sleep has none, so the label is
// cleared by hand at the end.
void UIBtnClueHint::Awake() {
    states.AddState(HintState::Normal, [this] { ShowRemaining(0); });
    states.AddState(HintState::CoolDown, [this] { OnCoolDownStart(); });
    states.AddState(HintState::Sleep);
    states.SetCurrentState(HintState::Sleep);
    if (Engine::GameObject* root = goRoot.Get()) root->SetActive(false);
    if (Engine::GameObject* hidden = goHideRoot.Get()) hidden->SetActive(true);
    ShowRemaining(0);
}

void UIBtnClueHint::Show() {
    if (Engine::GameObject* root = goRoot.Get()) root->SetActive(true);
    if (Engine::GameObject* hidden = goHideRoot.Get()) hidden->SetActive(false);
    // A cool-down outlives the hiding of the button, so showing it again joins the running timer
    // instead of offering a hint at once.
    if (timer && timer->IsTicking(kTimerId)) {
        // The flag keeps a second Show from subscribing twice.
        if (!watching) timer->Subscribe(kTimerId, this);
        watching = true;
        states.SetCurrentState(HintState::CoolDown);
    } else {
        states.SetCurrentState(HintState::Normal);
    }
}

// Only the watching ends here; the timer is not stopped. Hidden with 20 seconds left and shown 5
// seconds later, the button goes on at about 15.
void UIBtnClueHint::Hide() {
    if (Engine::GameObject* root = goRoot.Get()) root->SetActive(false);
    if (Engine::GameObject* hidden = goHideRoot.Get()) hidden->SetActive(true);
    states.SetCurrentState(HintState::Sleep);
    if (timer && watching) timer->Unsubscribe(kTimerId, this);
    watching = false;
    ShowRemaining(0);
}

void UIBtnClueHint::OnShowChooseHintUi() {
    switch (states.CurrentState()) {
        case HintState::Sleep:
            return;
        case HintState::CoolDown:
            if (tipUi) tipUi->Show("需要等一会才能使用提示哦", Defined::TipUiType::Clue);
            return;
        case HintState::Normal:
            if (DialogLauncher::ShowDialog* dialog = uiChooseClueHint.Get()) dialog->Show();
            return;
    }
}

// Entering CoolDown starts the timer through the state's entry action.
void UIBtnClueHint::OnUseHintToUnlockClue() { states.SetCurrentState(HintState::CoolDown); }

void UIBtnClueHint::OnCoolDownStart() {
    if (!timer) return;
    // A running cool-down is refused by the timer (its warning) and runs on.
    timer->Start(kTimerId, hintCd, this);
    watching = true;
    // Shows the time at once, without waiting for the first timer update.
    ShowRemaining(timer->RemainTime(kTimerId));
}

void UIBtnClueHint::OnTimerUpdate(std::int32_t id, float remainSeconds) {
    // The state test keeps a late update from bringing the label back after Hide.
    if (id == kTimerId && states.CurrentState() == HintState::CoolDown) ShowRemaining(remainSeconds);
}

void UIBtnClueHint::OnTimerFinish(std::int32_t id) {
    if (id != kTimerId) return;
    // The timer forgets its watchers with the finished handle.
    watching = false;
    // A finish that arrives in Sleep must not wake a hidden button.
    if (states.CurrentState() == HintState::CoolDown) states.SetCurrentState(HintState::Normal);
}

// Rounds up, so a running cool-down does not read 0s: 12.3 gives "13s" and 0.2 gives "1s". At 0 or
// below the label is hidden.
void UIBtnClueHint::ShowRemaining(float seconds) {
    Engine::Text* label = txtCoolDown.Get();
    if (!label) return;
    const bool cooling = seconds > 0;
    label->GetGameObject().SetActive(cooling);
    if (cooling) label->SetText(Engine::Format("{0}s", static_cast<int>(std::ceil(seconds))));
}

// The timer holds this object as a watcher, so it has to be taken off before the object goes.
void UIBtnClueHint::OnDestroy() {
    if (timer && watching) timer->Unsubscribe(kTimerId, this);
    watching = false;
}

// ---- the director ----

void UIClueDirector::Construct(Engine::Id<BusinessLogic::Storage::IKeyValueSetter<std::int64_t, bool>&, "UIClueEnabler"> enabler,
                               TK::Notification::ISendNotification& sender, Engine::SignalBus& bus,
                               MessageBox::TipUi::ITipUi& tips) {
    clueEnabler = &enabler.Get();
    notificationSender = &sender;
    signalBus = &bus;
    tipUi = &tips;
}

// The handle is weak and leads to a pointer, hence the two steps. The result is null once the pack
// has let go of its handle, so callers test it each time.
BusinessLogic::Clue::CluePack* UIClueDirector::Pack() const {
    const auto alive = cluePack.lock();
    return alive ? *alive : nullptr;
}

// Returns true when a search is running for this pack. Asking again with the same pack changes
// nothing: no second subscription and no repeated tip.
bool UIClueDirector::Check(BusinessLogic::Clue::CluePack* pack) {
    if (!pack || pack->AllFound()) return false;
    if (hasInitialized && pack == Pack()) return true;
    // Has to run before the fields below are overwritten, since Stop needs the old pack's ids and
    // subscription to undo them.
    if (hasInitialized) Stop();
    cluePack = pack->Handle();
    clueIds.clear();
    // The ids are copied so that Stop can still switch the enablers off after the pack itself is
    // gone.
    for (const Config::ClueBase* clue : pack->GetClues()) clueIds.push_back(clue->Id);
    // With Current() at 0 the search is new and PriorTip is shown; at 2, say, it is resumed and
    // ContinueTip is shown.
    if (tipUi) tipUi->Show(pack->Current() == 0 ? pack->PriorTip : pack->ContinueTip, Defined::TipUiType::Clue);
    // The callbacks hold a Ref rather than this, so a pack that outlives the director finds null
    // and does nothing.
    const Engine::Ref<UIClueDirector> self(this);
    pack->Subscribe(
        [self] {
            if (UIClueDirector* d = self.Get()) d->OnContinue();
        },
        [self] {
            if (UIClueDirector* d = self.Get()) d->OnAllFound();
        });
    // Read straight after Subscribe, before another subscriber can become the last one.
    subscription = pack->LastSubscription();
    if (UIBtnClueHint* button = uiBtnClueHint.Get()) button->Show();
    SetEnablers(true);
    if (auto* agent = notificationAgent.Get()) {
        agent->RegisterNotification(Keys::EvtOnConfirmToUnlockClueByHint, NotificationCallback(this, &UIClueDirector::OnNotificationArrived));
        agent->RegisterNotification(Keys::EvtOnStartHighlightingClue, NotificationCallback(this, &UIClueDirector::OnNotificationArrived));
    }
    hasInitialized = true;
    return true;
}

void UIClueDirector::SetEnablers(bool value) {
    if (!clueEnabler) return;
    for (std::int64_t id : clueIds) clueEnabler->Set(id, value);
}

void UIClueDirector::OnContinue() {
    const BusinessLogic::Clue::CluePack* pack = Pack();
    if (tipUi && pack) tipUi->Show(pack->ContinueTip, Defined::TipUiType::Clue);
    // Gives back the clicks that a hint or a highlight had blocked.
    EnableClick();
}

void UIClueDirector::OnAllFound() {
    if (UIBtnClueHint* button = uiBtnClueHint.Get()) button->Hide();
    const BusinessLogic::Clue::CluePack* pack = Pack();
    if (tipUi && pack) {
        tipUi->Show(pack->PostTip, Defined::TipUiType::Clue, [self = Engine::Ref<UIClueDirector>(this), sender = notificationSender] {
            // Published even when the director went meanwhile: the timeline pop-up closes on it.
            if (UIClueDirector* d = self.Get()) {
                d->OnPostTipHidden();
            } else if (sender) {
                sender->Publish(Keys::EvtCluePackPostTipHidden, TK::Notification::NotificationData());
            }
        });
    }
    // Clicks and the found report do not hang on the tip's end; only EvtCluePackPostTipHidden
    // does.
    EnableClick();
    OnAllCluesFound();
}

void UIClueDirector::OnPostTipHidden() {
    if (notificationSender) notificationSender->Publish(Keys::EvtCluePackPostTipHidden, TK::Notification::NotificationData());
}

void UIClueDirector::OnNotificationArrived(const TK::Notification::Notification& notification) {
    if (notification.Key == Keys::EvtOnStartHighlightingClue) {
        DisableClick();
        return;
    }
    const BusinessLogic::Clue::CluePack* pack = Pack();
    if (notification.Key != Keys::EvtOnConfirmToUnlockClueByHint || !pack) return;
    // With holdsClue set, only clues it accepts are offered, here those with a message in the chat
    // window; without it any locked clue will do.
    const Config::ClueBase* clue =
        pack->GetLockedClue([this](const Config::ClueBase& c) { return !holdsClue || holdsClue(c.Id); });
    if (!clue) return;
    // The price belongs to the coin dialog, which returns it to the pool after publishing, so it
    // must not be kept beyond this call.
    const Config::PriceInfo* price = notification.Data.As<Config::PriceInfo>();
    if (signalBus) signalBus->Fire(BusinessLogic::Signals::OnBuyItemByCoinSignal(price, "Clue", std::to_string(clue->Id), 1));
    // Must come before the publish: the locator answers a miss with EnableClick, and blocking
    // afterwards would undo that and leave the taps dead.
    DisableClick();
    if (notificationSender) notificationSender->Publish(Keys::EvtOnCluePickedToUnlock, clue->Id);
    // Reached only when a clue was picked, so a confirm that finds none starts no cool-down.
    if (UIBtnClueHint* button = uiBtnClueHint.Get()) button->OnUseHintToUnlockClue();
}

void UIClueDirector::EnableClick() {
    // A group that blocks raycasts is one that receives taps, so true enables clicking and false
    // turns it off.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(true);
}

void UIClueDirector::DisableClick() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(false);
}

// The order counts: the enablers need clueIds and the unsubscribe needs the handle, so both are
// cleared only afterwards. Clicks come back last in case a hint was under way.
void UIClueDirector::Stop() {
    if (UIBtnClueHint* button = uiBtnClueHint.Get()) button->Hide();
    hasInitialized = false;
    SetEnablers(false);
    if (BusinessLogic::Clue::CluePack* pack = Pack()) pack->Unsubscribe(subscription);
    cluePack.reset();
    clueIds.clear();
    subscription = 0;
    EnableClick();
}

void UIClueDirector::OnDisable() {
    if (hasInitialized) Stop();
}

// ---- the locator ----

void UIChatMessageClueLocator::Construct(TK::Notification::ISendNotification& s) { sender = &s; }

void UIChatMessageClueLocator::TellDirector() {
    if (UIClueDirector* d = director.Get()) {
        d->holdsClue = [self = Engine::Ref<UIChatMessageClueLocator>(this)](std::int64_t id) {
            const UIChatMessageClueLocator* locator = self.Get();
            // Once the locator is gone its filter accepts every clue, so it no longer limits the
            // director.
            return !locator || locator->FindMessageByClueId(locator->WindowMessages(), id) != nullptr;
        };
    }
}

const IChatMessageLocatorDelegate::Messages& UIChatMessageClueLocator::WindowMessages() const {
    // The method returns a reference, so the empty answer must be an object that outlives the
    // call. It serves a delegate that is unset or does not implement the interface.
    static const IChatMessageLocatorDelegate::Messages kNone;
    const auto* window = dynamic_cast<const IChatMessageLocatorDelegate*>(locatorDelegate.Get());
    return window ? window->GetChatMessages() : kNone;
}

void UIChatMessageClueLocator::Start() {
    TellDirector();
    if (auto* a = agent.Get()) {
        a->RegisterNotification(Keys::EvtOnCluePickedToUnlock, NotificationCallback(this, &UIChatMessageClueLocator::OnCluePickedToUnlock));
    }
}

void UIChatMessageClueLocator::OnCluePickedToUnlock(const TK::Notification::Notification& notification) {
    // Kept in a field because OnChatMessageLocated takes no argument and publishes this id.
    clueId = notification.LongValue;
    auto* window = dynamic_cast<IChatMessageLocatorDelegate*>(locatorDelegate.Get());
    const BusinessLogic::VornChat::Chat::ChatMessage* message = FindMessageByClueId(WindowMessages(), clueId);
    if (!message || !window) {
        // Nothing will unlock: the taps the hint blocked come back.
        if (UIClueDirector* d = director.Get()) d->EnableClick();
        return;
    }
    // The window may finish after the locator is gone, so the callback goes through a Ref.
    window->Locate(message, [self = Engine::Ref<UIChatMessageClueLocator>(this)] {
        if (UIChatMessageClueLocator* locator = self.Get()) locator->OnChatMessageLocated();
    });
}

const BusinessLogic::VornChat::Chat::ChatMessage* UIChatMessageClueLocator::FindMessageByClueId(
    const IChatMessageLocatorDelegate::Messages& messages, std::int64_t id) const {
    namespace BLChat = BusinessLogic::VornChat::Chat;
    for (const auto& message : messages) {
        const Config::ClueBase* clue = nullptr;
        // Other kinds of message leave clue null and are passed over. An entry not marked IsClue
        // is skipped even when its id matches, and the first match wins.
        if (const auto* text = dynamic_cast<const BLChat::ChatTextClueMessage*>(message.get())) clue = text->Text;
        else if (const auto* image = dynamic_cast<const BLChat::ChatImageClueMessage*>(message.get())) clue = image->Pic;
        if (clue && clue->IsClue && clue->Id == id) return message.get();
    }
    TK::TKLog::LogError("[UIClueLocator]未能找到线索id={0}对应的聊天消息", id);
    return nullptr;
}

void UIChatMessageClueLocator::OnChatMessageLocated() {
    // The unlock is asked for only now, with the message already located.
    if (sender) sender->Publish(Keys::EvtOnUnlockClue, clueId);
}

// ---- the coin dialog ----

void UIConfirmToAcquireClueHintByCoin::Construct(Engine::Id<std::int32_t, "CoinToUnlockClue"> needed,
                                                 Engine::Id<Config::CurrencyConfig*, "CoinConfig"> coin,
                                                 TK::Notification::ISendNotification& sender,
                                                 BusinessLogic::Currency::ICurrencyConsumer& consumer) {
    coinNeeded = needed.Get();
    coinConfig = coin.Get();
    notificationSender = &sender;
    coinConsumer = &consumer;
}

void UIConfirmToAcquireClueHintByCoin::Start() {
    Config::PriceInfo* shown = TK::GameBase::ObjectPool<Config::PriceInfo>::Claim();
    shown->Currency.SetTarget(coinConfig);
    shown->Num = coinNeeded;
    if (Shop::UIPriceInfo* label = price.Get()) label->Setup(shown);
    // The claimed price goes back to the pool here, so the label must take what it shows during
    // Setup.
    shown->Dispose();
}

void UIConfirmToAcquireClueHintByCoin::OnConfirm() {
    if (!coinConsumer) return;
    Config::PriceInfo* cost = TK::GameBase::ObjectPool<Config::PriceInfo>::Claim();
    cost->Currency.SetTarget(coinConfig);
    cost->Num = coinNeeded;
    // The confirm key goes out only after the coins were taken; on a refusal the dialog stays
    // open.
    if (coinConsumer->TryToConsume(cost, "clue", true)) {
        if (notificationSender) notificationSender->Publish(Keys::EvtOnConfirmToUnlockClueByHint, TK::Notification::NotificationData(cost));
        Hide();
    }
    // Comes after the publish, whose handlers read the cost, and covers the refused path as well.
    cost->Dispose();
}

}  // namespace Brevant::UI::Clue

namespace C = Brevant::UI::Clue;
ENGINE_REGISTER_TYPE(C::UIBtnClueHint);
ENGINE_REGISTER_TYPE(C::UIClueDirector);
ENGINE_REGISTER_TYPE(C::UIChatMessageClueLocator);
ENGINE_REGISTER_TYPE(C::UIConfirmToAcquireClueHintByCoin);
ENGINE_INJECTABLE(C::UIBtnClueHint);
ENGINE_INJECTABLE(C::UIClueDirector);
ENGINE_INJECTABLE(C::UIChatMessageClueLocator);
ENGINE_INJECTABLE(C::UIConfirmToAcquireClueHintByCoin);

namespace {
// The constant exists to run this lambda during static initialization. It registers the two
// handlers by name, so a renamed method needs its string looked at too.
const bool kInvokables = [] {
    Engine::RegisterInvokable<C::UIBtnClueHint>("OnShowChooseHintUi", &C::UIBtnClueHint::OnShowChooseHintUi);
    Engine::RegisterInvokable<C::UIConfirmToAcquireClueHintByCoin>("OnConfirm", &C::UIConfirmToAcquireClueHintByCoin::OnConfirm);
    return true;
}();
}  // namespace
