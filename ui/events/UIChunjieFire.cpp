/*
 * Lights firecrackers and pays a reward for each lighting. Fire asks ChunjieEvent for permission
 * and records the lighting; then two things run side by side: the frame sequence, which ends by
 * refreshing the buttons, and the red pack panel, which counts down, shows the pack and waits for
 * it to be opened. Opening it calls back into UIChunjieFire, which picks a reward, grants it and
 * announces it on the signal bus. Callbacks and routines hold Refs and resolve them on each use,
 * since the objects may be gone when they resume. The help dialog is separate and only swings two
 * arrows.
 */
#include "ui/events/UIChunjieFire.h"

#include <string>
#include <utility>

#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/CommodityConfigs.h"
#include "definitions/defined/Constants.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/EventSignals.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/effects/FeedbackPlayer.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/effects/UIGifPlayerV2.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIChunjieClaimRedPack);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIChunjieFire);
ENGINE_INJECTABLE(Brevant::UI::Events::UIChunjieFire);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIChunjieFireHelp);

namespace Brevant::UI::Events {

using BusinessLogic::Chunjie::ChunjieEvent;
using FireId = ChunjieEvent::FireId;

// ---- the red pack ----

void UIChunjieClaimRedPack::DescribeType(Engine::TypeBuilder<UIChunjieClaimRedPack>& t) {
    t.Field("btnClaim", &UIChunjieClaimRedPack::btnClaim)
        .Field("goRoot", &UIChunjieClaimRedPack::goRoot)
        .Field("txtRemainSeconds", &UIChunjieClaimRedPack::txtRemainSeconds)
        .Field("goRedPack", &UIChunjieClaimRedPack::goRedPack)
        .Field("player", &UIChunjieClaimRedPack::player)
        .Field("btnOpen", &UIChunjieClaimRedPack::btnOpen);
}

void UIChunjieClaimRedPack::Awake() {
    if (Engine::Button* b = btnClaim.Get()) b->onClick.AddListener(this, &UIChunjieClaimRedPack::OnClaim);
    if (Engine::Button* b = btnOpen.Get()) b->onClick.AddListener(this, &UIChunjieClaimRedPack::OnOpen);
}

// Enabling starts from a closed panel and drops any callback left from an earlier lighting.
void UIChunjieClaimRedPack::OnEnable() { Reset(); }

void UIChunjieClaimRedPack::Reset() {
    if (Engine::GameObject* go = goRoot.Get()) go->SetActive(false);
    if (Engine::GameObject* go = goRedPack.Get()) go->SetActive(false);
    onFinished = nullptr;
}

// Reset has to come before the callback is stored, because it clears onFinished. The old countdown
// is stopped too, or it would run beside the new one and claim too early. The button is enabled
// again because OnClaim disables it.
void UIChunjieClaimRedPack::Begin(std::int32_t seconds, std::function<void()> callback) {
    Reset();
    onFinished = std::move(callback);
    handle.Stop();
    if (Engine::GameObject* go = goRoot.Get()) go->SetActive(true);
    if (Engine::Button* b = btnClaim.Get()) b->SetInteractable(true);
    handle = StartRoutine(CountDown(Engine::Ref<UIChunjieClaimRedPack>(this), seconds));
}

// The Ref is taken by value, so the coroutine's frame owns its copy, and the panel is resolved
// again after each wait. Zero is shown for a second as well: starting from 3, it displays 3, 2, 1,
// 0 and claims after four seconds. A negative start claims at once.
Engine::Routine UIChunjieClaimRedPack::CountDown(Engine::Ref<UIChunjieClaimRedPack> self, std::int32_t seconds) {
    for (std::int32_t s = seconds; s >= 0; --s) {
        UIChunjieClaimRedPack* panel = self.Get();
        if (!panel) co_return;
        if (Engine::Text* text = panel->txtRemainSeconds.Get()) {
            text->SetText(Engine::Format("{0}", s));
            Engine::Transform& transform = text->GetGameObject().GetTransform();
            // Each number grows from nothing in 0.2 s, well inside the second before the next one
            // resets the scale.
            transform.SetLocalScale({0, 0, 0});
            Engine::UiTween::ScaleTo(transform, 1.0f, 0.2f).SetEase(Engine::Ease::OutQuad).SetLink(*text);
        }
        co_await Engine::Wait::Seconds(1);
    }
    // Running out of time takes the same path as pressing the button.
    if (UIChunjieClaimRedPack* panel = self.Get()) panel->OnClaim();
}

// Reached from the button or from the countdown. It only reveals the pack; the reward waits for
// OnOpen. Disabling the button keeps a second press from replaying the feedbacks.
void UIChunjieClaimRedPack::OnClaim() {
    // The routine may be the caller: stopping it ends it at its next resume.
    handle.Stop();
    if (Engine::Button* b = btnClaim.Get()) b->SetInteractable(false);
    if (Engine::GameObject* go = goRedPack.Get()) go->SetActive(true);
    if (Engine::FeedbackPlayer* feedbacks = player.Get()) feedbacks->PlayFeedbacks();
}

// The callback is taken out before it runs, so a second press finds none and the reward is given
// once. The explicit null is needed because a moved-from std::function has an unspecified value.
// Reset follows the call, so a callback must not Begin another countdown: it would be closed at
// once.
void UIChunjieClaimRedPack::OnOpen() {
    std::function<void()> callback = std::move(onFinished);
    onFinished = nullptr;
    if (callback) callback();
    Reset();
}

// ---- the firecrackers ----

void UIChunjieFire::DescribeType(Engine::TypeBuilder<UIChunjieFire>& t) {
    t.Field("btnNormal", &UIChunjieFire::btnNormal)
        .Field("btnVip", &UIChunjieFire::btnVip)
        .Field("gifPlayerNormal", &UIChunjieFire::gifPlayerNormal)
        .Field("gifPlayerVip", &UIChunjieFire::gifPlayerVip)
        .Field("goMask", &UIChunjieFire::goMask)
        .Field("uiClaimRedPack", &UIChunjieFire::uiClaimRedPack);
}

// The audio player comes as a pointer and may be null, in which case lightings are silent.
void UIChunjieFire::Construct(TK::GameBase::IItemUpdater& items, Engine::SignalBus& bus, ChunjieEvent& event,
                              TK::Interface::IConfigGetter& configs, BusinessLogic::Commodity::PurchaseHistory& purchases,
                              AudioManager::IEffectAudioPlayer* audio) {
    itemUpdater = &items;
    signalBus = &bus;
    chunjieEvent = &event;
    configGetter = &configs;
    purchaseHistory = &purchases;
    audioPlayer = audio;
}

// The connection is kept in a member, and each change of the event's state updates the buttons.
void UIChunjieFire::Awake() {
    if (Engine::Button* b = btnNormal.Get()) b->onClick.AddListener(this, &UIChunjieFire::OnNormal);
    if (Engine::Button* b = btnVip.Get()) b->onClick.AddListener(this, &UIChunjieFire::OnVip);
    if (signalBus) {
        const Engine::Ref<UIChunjieFire> self(this);
        stateChanged = signalBus->Connect<BusinessLogic::Chunjie::OnChunjieEventStateChangedSignal>([self](const auto&) {
            if (UIChunjieFire* fire = self.Get()) fire->RefreshUi();
        });
    }
}

// Both sequences are requested ahead of the first press; Fire still waits for its own load. The
// mask is cleared in case the object was disabled during a lighting.
void UIChunjieFire::OnEnable() {
    if (UIGifPlayerV2* gif = gifPlayerNormal.Get()) gif->Load(false);
    if (UIGifPlayerV2* gif = gifPlayerVip.Get()) gif->Load(false);
    if (Engine::GameObject* mask = goMask.Get()) mask->SetActive(false);
    RefreshUi();
}

void UIChunjieFire::RefreshUi() {
    if (!chunjieEvent) return;
    if (Engine::Button* b = btnNormal.Get()) b->GetGameObject().SetActive(chunjieEvent->CanFire(FireId::Normal));
    if (Engine::Button* b = btnVip.Get()) b->GetGameObject().SetActive(chunjieEvent->CanFire(FireId::Vip));
}

void UIChunjieFire::OnNormal() { Fire(static_cast<std::int32_t>(FireId::Normal), btnNormal.Get(), gifPlayerNormal.Get()); }

void UIChunjieFire::OnVip() { Fire(static_cast<std::int32_t>(FireId::Vip), btnVip.Get(), gifPlayerVip.Get()); }

// The tests come first and change nothing, so a refused press costs nothing. CanFire is asked
// again here because the visible button may reflect an older state.
void UIChunjieFire::Fire(std::int32_t idValue, Engine::Button* button, UIGifPlayerV2* gif) {
    const auto id = static_cast<FireId>(idValue);
    if (!chunjieEvent || !chunjieEvent->CanFire(id)) return;
    // Without its frames the lighting would show nothing: it is not spent.
    if (!gif || gif->sprites.empty()) {
        TK::TKLog::LogError("[UIChunjieFire]the {0} firecracker has no frame sequence: not lit",
                            id == FireId::Normal ? "Normal" : "Vip");
        return;
    }
    // From here the lighting is spent: no later step in this method takes it back.
    chunjieEvent->OnFired(id);
    OnBeginToFire();
    // Hidden while the frames play, even if another lighting is allowed; the refresh after the
    // play brings it back when CanFire agrees.
    if (button) button->GetGameObject().SetActive(false);
    if (audioPlayer) {
        // A clip that cannot be resolved is skipped without stopping the lighting.
        if (Engine::AudioClipPtr clip = Engine::AudioClip::Resolve(chunjieEvent->GetFireEffect(id))) audioPlayer->Play(clip);
    }
    const Engine::Ref<UIChunjieFire> self(this);
    const Engine::Ref<UIGifPlayerV2> player(gif);
    // Playing starts only after the load completes, and the refresh only after the play. The
    // player is held by its own Ref because it may disappear separately from this component.
    gif->Load(false).Then([self, player] {
        UIGifPlayerV2* p = player.Get();
        if (!p) return;
        p->Play(nullptr, 1).Then([self] {
            if (UIChunjieFire* fire = self.Get()) fire->RefreshUi();
        });
    });
}

// The mask stays up from the lighting until OnClaimRedPack, through the countdown and the wait for
// the pack to be opened.
void UIChunjieFire::OnBeginToFire() {
    if (Engine::GameObject* mask = goMask.Get()) mask->SetActive(true);
    UIChunjieClaimRedPack* panel = uiClaimRedPack.Get();
    if (!panel || !chunjieEvent) return;
    const Engine::Ref<UIChunjieFire> self(this);
    panel->Begin(chunjieEvent->SecondsToAutoClaimRedPack(), [self] {
        if (UIChunjieFire* fire = self.Get()) fire->OnClaimRedPack();
    });
}

// The mask comes down before any early return, so the screen does not stay covered when there is
// no reward.
void UIChunjieFire::OnClaimRedPack() {
    if (Engine::GameObject* mask = goMask.Get()) mask->SetActive(false);
    if (!chunjieEvent) return;
    const Config::ItemDataV2* reward = chunjieEvent->Pick();
    if (!reward) {
        TK::TKLog::LogWarning("[UIChunjieFire]nothing can be given for lighting {0}", chunjieEvent->Count());
        return;
    }
    Grant(*reward);
}

// The record is looked up before the inventory is touched, so an unknown id changes nothing and
// sends no signal.
void UIChunjieFire::Grant(const Config::ItemDataV2& reward) {
    const std::int32_t itemId = reward.Config.ItemId;
    const TK::GameBase::BaseConfig* record = configGetter ? configGetter->GetBaseConfig(itemId) : nullptr;
    if (!record) {
        TK::TKLog::LogError("[UIChunjieFire]the reward {0} names no record: nothing granted", itemId);
        return;
    }
    if (dynamic_cast<const Config::CommodityConfig*>(record)) {
        // A commodity is delivered as a purchase, so that it grants its own items.
        auto* commodity = itemUpdater ? itemUpdater->GetOrAddItem<BusinessLogic::Commodity::ItemCommodity>(itemId) : nullptr;
        // Purchases go one by one, with the limit asked before each: for an amount of 3, if
        // Purchasable turns false after the second, two are made.
        for (std::int32_t i = 0; i < reward.Num && commodity && commodity->Purchasable(1); ++i) {
            if (purchaseHistory) purchaseHistory->OnPurchased(itemId, 1);
        }
    } else {
        if (itemUpdater) itemUpdater->AddItem(itemId, reward.Num);
        // Just these two items are announced as currency, with a source tag made of the prefix and
        // the item's id.
        if (signalBus && (itemId == ::Constants::GCoinId || itemId == ::Constants::HpId)) {
            signalBus->Fire(BusinessLogic::Signals::OnAcquireCurrencySignal(reward.Num, itemId, "e_cj_" + std::to_string(itemId)));
        }
    }
    // Sent after the inventory work of either branch, so listeners that read the inventory find it
    // updated.
    if (signalBus) signalBus->Fire(BusinessLogic::Chunjie::OnChunjieFireRewardAcquiredSignal(record, reward.Num));
}

// ---- the dialog ----

void UIChunjieFireHelp::DescribeType(Engine::TypeBuilder<UIChunjieFireHelp>& t) {
    t.Field("arrowLeft", &UIChunjieFireHelp::arrowLeft).Field("arrowRight", &UIChunjieFireHelp::arrowRight);
}

void UIChunjieFireHelp::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // Showing the dialog again replaces the old loop; two loops would both shift the same arrows.
    handle.Stop();
    handle = StartRoutine(Swing(Engine::Ref<UIChunjieFireHelp>(this)));
}

// Moves are relative and the sign flips each round. Arrows at -100 and 100 go to -120 and 120,
// then back to -100 and 100. The loop has no other end than the dialog or an arrow disappearing.
Engine::Routine UIChunjieFireHelp::Swing(Engine::Ref<UIChunjieFireHelp> self) {
    float apart = 20;
    while (true) {
        UIChunjieFireHelp* dialog = self.Get();
        if (!dialog) co_return;
        Engine::Transform* left = dialog->arrowLeft.Get();
        Engine::Transform* right = dialog->arrowRight.Get();
        if (!left || !right) co_return;
        Engine::UiTween::LocalMoveTo(*left, {-apart, 0, 0}, 0.5f).SetRelative().SetLink(*left);
        const Engine::TweenHandle move =
            Engine::UiTween::LocalMoveTo(*right, {apart, 0, 0}, 0.5f).SetRelative().SetLink(*right);
        // Waiting for the right arrow is enough, since both moves start together and last 0.5 s.
        co_await Engine::Wait::UntilFinished(move);
        // A move killed at once (the arrows left the screen) must not spin within one frame.
        if (!move.IsActive()) co_await Engine::Wait::NextFrame();
        apart = -apart;
    }
}

}  // namespace Brevant::UI::Events
