/*
 * Drives the currency counters, the shortage dialog with the button that opens it, and the
 * contact-us switch. Each counter registers with a notification agent in Start and redraws when a
 * change names its own currency; the amount is queried again rather than taken from the
 * notification. The battery counter also redraws on being enabled and when infinite battery is
 * bought. Clicks and signals reach a view through a weak-style reference that is checked first, so
 * one arriving after the view is gone does nothing.
 */
#include "ui/shop/CurrencyViews.h"

#include "config/RemoteConfig.h"
#include "config/RemoteSettingConfig.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "framework/params/Params.h"
#include "logic/currency/ICurrency.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/shell/PopUi.h"
#include "ui/shop/CurrencyWatchers.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UICurrencyNum);
ENGINE_INJECTABLE(Brevant::UI::Shop::UICurrencyNum);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIHpNum);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIHpNum);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UICurrencyShortage);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIShowCurrencyShortage);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::TriggerContactUsVisibility);
ENGINE_INJECTABLE(Brevant::UI::Shop::TriggerContactUsVisibility);

namespace Brevant::UI::Shop {

using Support::Notification::NotificationAgent;
using CurrencyChange = TK::GameBase::Params<BusinessLogic::Currency::ItemCurrency*, std::int32_t>;

namespace {

// An agent assigned beforehand wins; otherwise the one on the owner's object is looked up and
// remembered in the reference. Null means neither exists, and the callers then skip registration.
NotificationAgent* AgentOf(Engine::Ref<NotificationAgent>& agent, Engine::Component& owner) {
    if (!agent.Get()) agent = Engine::Ref<NotificationAgent>(owner.GetGameObject().GetComponent<NotificationAgent>());
    return agent.Get();
}

// Returns 0 when the notification carries other data or a null item, so only a currency whose id
// is 0 would match such a notification.
std::int32_t ChangedCurrency(const TK::Notification::Notification& n) {
    const CurrencyChange* change = n.Data.As<CurrencyChange>();
    return change && change->Param1 ? change->Param1->ItemId() : 0;
}

void ShowCurrencyIcon(Engine::Image* image, const Config::CurrencyConfig* config, Engine::AssetHold* hold) {
    if (!image || !config) return;
    image->SetSprite(LoadRecordSprite(config->Image, hold));
    // The native size comes from the sprite, so the image keeps its authored size when none could
    // be loaded.
    if (image->GetSprite()) image->SetNativeSize();
}

// The listener holds a reference instead of the bare owner pointer, since the button may be on
// another object and outlive the view.
template <class T>
void BindClick(Engine::Ref<Engine::Button>& button, T* owner) {
    if (Engine::Button* b = button.Get()) {
        b->onClick.AddListener([self = Engine::Ref<T>(owner)] {
            if (T* view = self.Get()) view->OnClick();
        });
    }
}

}  // namespace

// ---- coin-type counter ----

void UICurrencyNum::DescribeType(Engine::TypeBuilder<UICurrencyNum>& t) {
    t.Field("currencyConfig", &UICurrencyNum::currencyConfig)
        .Field("txtCurrencyNum", &UICurrencyNum::txtCurrencyNum)
        .Field("currencyTextFormat", &UICurrencyNum::currencyTextFormat)
        .Field("imgCurrency", &UICurrencyNum::imgCurrency)
        .Field("receiver", &UICurrencyNum::receiver)
        .Field("btn", &UICurrencyNum::btn);
}

void UICurrencyNum::Awake() { BindClick(btn, this); }

void UICurrencyNum::Start() {
    if (NotificationAgent* agent = AgentOf(receiver, *this)) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnCurrencyNumChanged,
                                    TK::Notification::NotificationCallback(this, &UICurrencyNum::OnNotification));
    }
    ShowCurrencyIcon(imgCurrency.Get(), currencyConfig.Get(), &iconHold_);
}

void UICurrencyNum::OnNotification(const TK::Notification::Notification& n) {
    const Config::CurrencyConfig* config = currencyConfig.Get();
    // A change to another currency is ignored, so several counters can listen to the same
    // notification key.
    if (config && ChangedCurrency(n) == config->Id) Redraw();
}

void UICurrencyNum::Redraw() {
    const Config::CurrencyConfig* config = currencyConfig.Get();
    Engine::Text* text = txtCurrencyNum.Get();
    if (!config || !text || !query_) return;
    const BusinessLogic::Currency::ItemCurrency* item = query_->Query(config);
    // A currency the player has no item for is shown as 0.
    text->SetText(Engine::Format(currencyTextFormat, item ? item->Num() : 0));
}

void UICurrencyNum::OnClick() { LaunchSourceDialog(launcher_, currencyConfig.Get()); }

// ---- battery counter ----

void UIHpNum::DescribeType(Engine::TypeBuilder<UIHpNum>& t) {
    t.Field("imgIcon", &UIHpNum::imgIcon)
        .Field("txtHpNum", &UIHpNum::txtHpNum)
        .Field("goInfinite", &UIHpNum::goInfinite)
        .Field("hpTextFormat", &UIHpNum::hpTextFormat)
        .Field("receiver", &UIHpNum::receiver)
        .Field("btn", &UIHpNum::btn);
}

void UIHpNum::Awake() { BindClick(btn, this); }

void UIHpNum::Start() {
    if (NotificationAgent* agent = AgentOf(receiver, *this)) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnCurrencyNumChanged,
                                    TK::Notification::NotificationCallback(this, &UIHpNum::OnNotification));
    }
    ShowCurrencyIcon(imgIcon.Get(), hpConfig_, &iconHold_);
}

void UIHpNum::OnEnable() {
    // Forces the text to be written: with 5 still cached and 5 in stock, Redraw would return
    // before setting it.
    cachedNum_ = -1;
    Redraw();
    // Comes after Redraw, so the counter is drawn even when there is no signal bus.
    if (!signalBus_) return;
    const Engine::Ref<UIHpNum> self(this);
    listening_ = signalBus_->Connect<BusinessLogic::Signals::OnInfiniteHpPurchasedSignal>([self] {
        if (UIHpNum* view = self.Get()) view->Redraw();
    });
}

void UIHpNum::OnNotification(const TK::Notification::Notification& n) {
    if (hpConfig_ && ChangedCurrency(n) == hpConfig_->Id) Redraw();
}

// Shows either the infinite mark or the number. Going from 30 to 29 rewrites the text, while a
// second call with 29 stops at the cache. The infinite case returns without touching the cache or
// the text, so the two still agree when the number shows again. Without a battery item the number
// is 0.
void UIHpNum::Redraw() {
    // Taken afresh each time: the item is looked up by id, never kept.
    const BusinessLogic::Currency::ItemHp* hp = query_ ? query_->QueryHp() : nullptr;
    Engine::Text* text = txtHpNum.Get();
    const bool infinite = hp && hp->IsInfinite();
    if (Engine::GameObject* go = goInfinite.Get()) go->SetActive(infinite);
    if (text) text->GetGameObject().SetActive(!infinite);
    if (infinite || !text) return;
    const std::int32_t num = hp ? hp->Num() : 0;
    if (num == cachedNum_) return;
    cachedNum_ = num;
    text->SetText(Engine::Format(hpTextFormat, num));
}

void UIHpNum::OnClick() { LaunchSourceDialog(launcher_, hpConfig_); }

// ---- shortage dialog ----

void UICurrencyShortage::DescribeType(Engine::TypeBuilder<UICurrencyShortage>& t) {
    t.Field("txtContent", &UICurrencyShortage::txtContent).Field("textTipFormat", &UICurrencyShortage::textTipFormat);
}

void UICurrencyShortage::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    const Config::CurrencyConfig* config = nullptr;
    // any_cast matches the exact type, so pointers to const and non-const records have to be tried
    // separately. A null pointer of either type ends in the error below, with the text left as it
    // was.
    if (const auto* pointer = std::any_cast<const Config::CurrencyConfig*>(&param)) config = *pointer;
    if (const auto* pointer = std::any_cast<Config::CurrencyConfig*>(&param)) config = *pointer;
    if (!config) {
        TK::TKLog::LogError("[UICurrencyShortage]shown without a currency");
        return;
    }
    // The name is passed twice because the format may place it in two spots.
    if (Engine::Text* text = txtContent.Get()) text->SetText(Engine::Format(textTipFormat, config->Name, config->Name));
}

void UIShowCurrencyShortage::DescribeType(Engine::TypeBuilder<UIShowCurrencyShortage>& t) {
    t.Field("btn", &UIShowCurrencyShortage::btn)
        .Field("currencyConfig", &UIShowCurrencyShortage::currencyConfig)
        .Field("uiShowCurrencyShortage", &UIShowCurrencyShortage::uiShowCurrencyShortage);
}

void UIShowCurrencyShortage::Awake() {
    Engine::Button* button = btn.Get();
    if (!button) return;
    // The popup and the currency are read at click time, so a later change to either field takes
    // effect without binding again.
    button->onClick.AddListener([self = Engine::Ref<UIShowCurrencyShortage>(this)] {
        UIShowCurrencyShortage* opener = self.Get();
        if (!opener) return;
        if (MessageBox::PopUi* pop = opener->uiShowCurrencyShortage.Get()) {
            // The cast fixes the type stored in the any to one of the two that
            // UICurrencyShortage::OnWillShow looks for. An unset currency still travels, as a null
            // pointer.
            pop->Show(std::any(static_cast<const Config::CurrencyConfig*>(opener->currencyConfig.Get())));
        }
    });
}

// ---- contact-us switch ----

void TriggerContactUsVisibility::DescribeType(Engine::TypeBuilder<TriggerContactUsVisibility>& t) {
    t.Field("goContactUs", &TriggerContactUsVisibility::goContactUs);
}

// Without remote settings the object keeps its present state; otherwise it follows the flag, which
// is read again each time this component is enabled.
void TriggerContactUsVisibility::OnEnable() {
    const Config::RemoteSettingConfig* settings = remote_ ? remote_->GetSettingConfig() : nullptr;
    if (!settings) return;
    if (Engine::GameObject* go = goContactUs.Get()) go->SetActive(settings->ContactUsEnabled);
}

}  // namespace Brevant::UI::Shop
