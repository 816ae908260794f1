#pragma once

// The clue search of a screen over one clue pack, the hint that finds a clue for coins, and
// the locator that brings the hinted clue's message into view.
//
// UIClueDirector.Check (pack): nothing (false) without a pack or with all its clues found.
// Otherwise the tip PriorTip (none found yet) or ContinueTip, the hint button shown, every clue
// of the pack enabled ("UIClueEnabler"), hint and highlight notifications heard; true. Another
// Check over the same pack while it runs changes nothing; over another pack it stops the first.
// A clue found: ContinueTip and taps allowed again, or, the last one, the button hidden, PostTip
// (its hiding publishes EvtCluePackPostTipHidden), taps allowed and OnAllCluesFound. A highlight
// starting, or a paid hint, blocks the taps of the covered content. Disabled, the search stops:
// button hidden, enablers false, pack left.
//
// A paid hint (EvtOnConfirmToUnlockClueByHint, the price as data): the pack's first locked clue
// in pack order that the screen holds (none: nothing, the coins stay spent); the statistics
// signal ("Clue", its id), taps blocked, EvtOnCluePickedToUnlock with its id, the button cooling
// down. A locked clue the screen does not hold is passed over with the locator's error: the
// coins go to a clue the player can see found.
//
// UIChatMessageClueLocator: tells its director which clues the window holds; on
// EvtOnCluePickedToUnlock finds the window's message holding the clue and asks the window to
// scroll to it, then publishes EvtOnUnlockClue. A clue no message holds: one error naming it, no
// scroll, and the director's taps are allowed again (they would stay off for good).
//
// UIBtnClueHint: Sleep (hidden) until Show; then Normal, or CoolDown while the hint timer
// (30001, saved: one cool-down for the whole game, across restarts) runs, showing the seconds
// left. A tap: nothing asleep, "需要等一会才能使用提示哦" cooling, the coin dialog when ready.
//
// UIConfirmToAcquireClueHintByCoin: shows the price ("CoinToUnlockClue" coins of "CoinConfig");
// confirm spends it (reason "clue", spend tip on) and on success publishes
// EvtOnConfirmToUnlockClueByHint with the price and hides; short of coins it stays open.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logic/keyvalue/ValueContracts.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/timer/ITimer.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/StateMachine.h"
#include "platform/di/BindingId.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/text/Text.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/shell/UIDialogLauncher.h"
#include "ui/shop/UIPriceInfo.h"

namespace Engine {
class SignalBus;
}
namespace TK::Notification {
class ISendNotification;
class Notification;
}  // namespace TK::Notification
namespace Brevant::Config {
class CurrencyConfig;
}
namespace Brevant::BusinessLogic::Clue {
class CluePack;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyConsumer;
}

namespace Brevant::UI::Clue {

class UIBtnClueHint final : public Engine::Component, public BusinessLogic::Timer::ITimerWatcher {
    ENGINE_TYPE(UIBtnClueHint, Engine::Component, BusinessLogic::Timer::ITimerWatcher)
public:
    enum class HintState : std::int32_t { Normal = 0, CoolDown = 1, Sleep = 2 };
    static constexpr std::int32_t kTimerId = 30001;

    static void DescribeType(Engine::TypeBuilder<UIBtnClueHint>& t) {
        t.Field("uiChooseClueHint", &UIBtnClueHint::uiChooseClueHint)
            .Field("goRoot", &UIBtnClueHint::goRoot)
            .Field("goHideRoot", &UIBtnClueHint::goHideRoot)
            .Field("txtCoolDown", &UIBtnClueHint::txtCoolDown);
    }
    void Construct(Engine::Id<float, "HintCD"> hintCd, MessageBox::TipUi::ITipUi& tipUi, BusinessLogic::Timer::ITimer& timer);

    Engine::Ref<DialogLauncher::ShowDialog> uiChooseClueHint;
    Engine::Ref<Engine::GameObject> goRoot;
    Engine::Ref<Engine::GameObject> goHideRoot;   // may be unset
    Engine::Ref<Engine::Text> txtCoolDown;        // the seconds left while cooling; may be unset

    void Show();
    void Hide();
    void OnShowChooseHintUi();
    void OnUseHintToUnlockClue();
    void OnCoolDownStart();
    void OnTimerUpdate(std::int32_t timerId, float remainSeconds) override;
    void OnTimerFinish(std::int32_t timerId) override;
    HintState State() const { return states.CurrentState(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowRemaining(float seconds);

    float hintCd = 30;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    BusinessLogic::Timer::ITimer* timer = nullptr;
    Engine::StateMachine<HintState> states;
    bool watching = false;
};

class UIClueDirector final : public Engine::Component {
    ENGINE_TYPE(UIClueDirector, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIClueDirector>& t) {
        t.Field("uiBtnClueHint", &UIClueDirector::uiBtnClueHint)
            .Field("notificationAgent", &UIClueDirector::notificationAgent)
            .Field("canvasGroup", &UIClueDirector::canvasGroup);
    }
    void Construct(Engine::Id<BusinessLogic::Storage::IKeyValueSetter<std::int64_t, bool>&, "UIClueEnabler"> enabler,
                   TK::Notification::ISendNotification& sender, Engine::SignalBus& bus, MessageBox::TipUi::ITipUi& tipUi);

    Engine::Ref<UIBtnClueHint> uiBtnClueHint;
    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    // The last clue of the pack was found.
    Engine::Event<> OnAllCluesFound;
    // Whether the screen holds the clue (its locator answers, with its error for a clue it
    // lacks); unset: every clue.
    std::function<bool(std::int64_t id)> holdsClue;

    bool Check(BusinessLogic::Clue::CluePack* pack);
    void OnContinue();
    void OnAllFound();
    void OnPostTipHidden();
    void OnNotificationArrived(const TK::Notification::Notification& notification);
    void EnableClick();
    void DisableClick();
    bool Running() const { return hasInitialized; }
    // The pack searched, null when none or when it is gone.
    BusinessLogic::Clue::CluePack* Pack() const;

protected:
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void Stop();
    void SetEnablers(bool value);

    BusinessLogic::Storage::IKeyValueSetter<std::int64_t, bool>* clueEnabler = nullptr;
    TK::Notification::ISendNotification* notificationSender = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    std::weak_ptr<BusinessLogic::Clue::CluePack*> cluePack;
    std::vector<std::int64_t> clueIds;
    int subscription = 0;
    bool hasInitialized = false;
};

class UIChatMessageClueLocator final : public Engine::Component {
    ENGINE_TYPE(UIChatMessageClueLocator, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatMessageClueLocator>& t) {
        t.Field("agent", &UIChatMessageClueLocator::agent)
            .Field("locatorDelegate", &UIChatMessageClueLocator::locatorDelegate)
            .Field("director", &UIChatMessageClueLocator::director);
    }
    void Construct(TK::Notification::ISendNotification& sender);

    Engine::Ref<Support::Notification::NotificationAgent> agent;
    // The chat window (a component that is an IChatMessageLocatorDelegate).
    Engine::Ref<Engine::Component> locatorDelegate;
    Engine::Ref<UIClueDirector> director;

    void OnCluePickedToUnlock(const TK::Notification::Notification& notification);
    // The first text-clue or image-clue message whose clue (marked as a clue) has the id; null
    // (with the error) when none.
    const BusinessLogic::VornChat::Chat::ChatMessage* FindMessageByClueId(const IChatMessageLocatorDelegate::Messages& messages,
                                                                         std::int64_t id) const;
    void OnChatMessageLocated();
    std::int64_t ClueId() const { return clueId; }

protected:
    void Start() override;

private:
    void TellDirector();
    const IChatMessageLocatorDelegate::Messages& WindowMessages() const;

    TK::Notification::ISendNotification* sender = nullptr;
    std::int64_t clueId = -1;
};

class UIConfirmToAcquireClueHintByCoin final : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIConfirmToAcquireClueHintByCoin, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIConfirmToAcquireClueHintByCoin>& t) {
        t.Field("price", &UIConfirmToAcquireClueHintByCoin::price);
    }
    void Construct(Engine::Id<std::int32_t, "CoinToUnlockClue"> coinNeeded, Engine::Id<Config::CurrencyConfig*, "CoinConfig"> coin,
                   TK::Notification::ISendNotification& sender, BusinessLogic::Currency::ICurrencyConsumer& consumer);

    Engine::Ref<Shop::UIPriceInfo> price;

    void OnConfirm();
    std::int32_t CoinNeeded() const { return coinNeeded; }

protected:
    void Start() override;

private:
    std::int32_t coinNeeded = 0;
    const Config::CurrencyConfig* coinConfig = nullptr;
    TK::Notification::ISendNotification* notificationSender = nullptr;
    BusinessLogic::Currency::ICurrencyConsumer* coinConsumer = nullptr;
};

}  // namespace Brevant::UI::Clue

ENGINE_ENUM(Brevant::UI::Clue::UIBtnClueHint::HintState, Normal, CoolDown, Sleep);
