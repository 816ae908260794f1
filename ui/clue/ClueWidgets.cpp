/*
 * Takes a clue in a text or a picture from a tap or hint to its saved flag. Setup drops the old
 * store subscription, binds the new clue and subscribes again, so a changed flag comes back
 * through RefreshClueState. An unlock request passes MayUnlock, starts the animation and ends in
 * the static UnlockClue, which sets the flag. The text widget gets there by a timed call separate
 * from its tween, the image widget by the end of its fade. Construct must run before Setup,
 * because SubscribeStore does nothing without a store.
 */
#include "ui/clue/ClueWidgets.h"

#include <memory>
#include <string>

#include "definitions/configs/ShopCommodityConfig.h"
#include "definitions/content/ResolveConfigRef.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/NotificationCenter.h"
#include "platform/di/Container.h"
#include "platform/assets/AssetReference.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Brevant::UI::Clue {

using Keys = Defined::BrevantNotifyKeys;

// ---- the shared unlock ----

void UIClueWidget::Construct(ClueStore& clueStore, Engine::Id<ClueSwitches&, "UIClueEnabler"> enabler,
                             MessageBox::TipUi::ITipUi& tipUi, TK::Notification::ISendNotification& sender) {
    // Kept as one struct of bare pointers so that delayed unlocks can copy it and run without the
    // widget. The three services must therefore outlive those calls too.
    services = {&clueStore, &tipUi, &sender};
    clueEnabler = &enabler.Get();
}

bool UIClueWidget::HasClueUnlocked() const {
    return bound && services.store && services.store->Get(bound->Id, false);
}

// The hint handler compares ids with whatever is bound when the notification arrives, so it
// follows a recycled cell to its new clue. A null clue leaves the object's name as it was.
void UIClueWidget::Bind(const Config::ClueBase* clue) {
    bound = clue;
    if (clue) GetGameObject().SetName(std::to_string(clue->Id));
    RegisterNotification(Keys::EvtOnUnlockClue, this, &UIClueWidget::OnManuallyUnlockClue);
}

void UIClueWidget::SubscribeStore() {
    UnsubscribeStore();
    if (!bound || !services.store) return;
    // The id is remembered apart from bound, so that unsubscribing still names the right key after
    // bound has changed.
    subscribedId = bound->Id;
    subscription = services.store->Subscribe(subscribedId, [self = Engine::Ref<UIClueWidget>(this)](std::int64_t, bool) {
        if (UIClueWidget* widget = self.Get()) widget->RefreshClueState();
    });
}

// Clearing the handle makes a repeated call do nothing, which lets Setup, OnDisable and OnDestroy
// call it in any order.
void UIClueWidget::UnsubscribeStore() {
    if (subscription && services.store) services.store->Unsubscribe(subscribedId, subscription);
    subscription = {};
    subscribedId = 0;
}

// A missing clue or enabler counts as a refusal; without a clue the warning shows id 0.
bool UIClueWidget::MayUnlock() const {
    if (bound && clueEnabler && clueEnabler->Get(bound->Id, false)) return true;
    TK::TKLog::LogWarning("[UITextClue]不允许解锁线索[id={0}]", bound ? bound->Id : 0);
    return false;
}

void UIClueWidget::PublishStartHighlighting() {
    if (services.sender && bound) services.sender->Publish(Keys::EvtOnStartHighlightingClue, bound->Id);
}

// The root canvas's object owns the call, so it does not hang on the cell. With no canvas above,
// the widget's own object is the owner.
void UIClueWidget::CallAfterOnScene(float seconds, std::function<void()> action) {
    const Engine::Object* owner = &GetGameObject();
    if (const Engine::Canvas* canvas = GetGameObject().GetComponentInParent<Engine::Canvas>(true)) {
        owner = &canvas->RootCanvas().GetGameObject();
    }
    Engine::RoutineScheduler::Current().CallAfter(*owner, seconds, std::move(action));
}

void UIClueWidget::OnManuallyUnlockClue(const TK::Notification::Notification& notification) {
    if (!bound || !bound->IsClue || notification.LongValue != bound->Id) return;
    // The flag is set only when the animation ends, so a hint that comes during the animation
    // still passes here and starts it again.
    if (!HasClueUnlocked()) {
        UnlockClueAnimated();
    } else {
        TK::TKLog::LogWarning("[UITextClue]线索[id={0}]已经解锁，忽略。", bound->Id);
    }
}

void UIClueWidget::UnlockClue(const Config::ClueBase& target) { UnlockClue(Engine::Ref<UIClueWidget>(this), target, services); }

void UIClueWidget::UnlockClue(Engine::Ref<UIClueWidget> widget, const Config::ClueBase& target, const Services& s) {
    // Makes repeats harmless. With a Duration of 1, a tap at 0 s and a hint at 0.5 s schedule text
    // unlocks for 1 s and 1.5 s; the first sets the flag and the second returns here, with no
    // second tip.
    if (!s.store || s.store->Get(target.Id, false)) return;
    if (s.tips) s.tips->Show(target.TipAfterUnlock, Defined::TipUiType::Clue);
    s.store->Set(target.Id, true);
    // The widget is looked up only after Set, because the store's subscribers run inside it and
    // may destroy or rebind the cell.
    UIClueWidget* shown = widget.Get();
    if (!shown || !shown->bound || shown->bound->Id != target.Id) return;
    // A local whose address goes into the notification: receivers must copy the position and not
    // keep the pointer.
    Engine::Vector3 position = shown->GetGameObject().GetTransform().Position();
    if (s.sender) s.sender->Publish(Keys::EvtOnClueUnlockedPosition, TK::Notification::NotificationData(&position));
    Engine::InvokeAuthoredEvent(shown->OnMarkClueFinished);
}

void UIClueWidget::OnEnable() {
    MonoBehaviourEx::OnEnable();
    // A text clue stays bound while disabled, so enabling it restores the subscription. The handle
    // test keeps one that Setup has already made.
    if (bound && bound->IsClue && !subscription) SubscribeStore();
}

void UIClueWidget::OnDisable() {
    UnsubscribeStore();
    MonoBehaviourEx::OnDisable();
}

void UIClueWidget::OnDestroy() {
    UnsubscribeStore();
    MonoBehaviourEx::OnDestroy();
}

// ---- the text clue ----

void UITextClue::Awake() {
    if (TextClickController* controller = textClickController.Get()) {
        // The handler captures a bare this, so the connection held in clicks must not outlive the
        // widget.
        clicks = controller->evtOnCharacterClick.Connect([this](int index) { OnTextCharacterClicked(index); });
    }
}

void UITextClue::SetTaps(bool on) {
    if (TextClickController* controller = textClickController.Get()) controller->SetEnabled(on);
}

void UITextClue::Setup(const Config::TextClue* textClue, std::string_view prefix, int offset) {
    // The old fill has to stop before the new clue is shown, or its next step would write the old
    // progress onto the new text. An unlock already scheduled for the old clue is not cancelled.
    fill.Kill();
    UnsubscribeStore();
    Bind(textClue);
    offsetIndex = offset;
    HighlightText* highlight = highlightText.Get();
    if (highlight) {
        std::string text(prefix);
        if (textClue) text += textClue->Text;
        highlight->SetText(text);
        // Clears the ranges of the previous message, since a pooled cell reuses the same highlight
        // component.
        highlight->ClearHighlightRangeList();
    }
    if (!textClue || !textClue->IsClue) {
        if (highlight) highlight->SetHighlightAmount(0);
        SetTaps(false);
        return;
    }
    SubscribeStore();
    if (highlight) {
        // With Start 3, Length 3 and an offset of 10, the marked characters are 13 to 15.
        // OnTextCharacterClicked adds the same offset, so the two must stay in step.
        for (const auto& index : textClue->Indices) highlight->AddHighlightRange(index.Start + offsetIndex, index.Length);
    }
    RefreshClueState();
}

void UITextClue::RefreshClueState() {
    const bool found = HasClueUnlocked();
    // Without the kill, a running fill would overwrite the full highlight set on the next line.
    if (found) fill.Kill();
    if (HighlightText* highlight = highlightText.Get()) highlight->SetHighlightAmount(found ? 1.f : 0.f);
    SetTaps(!found);
}

void UITextClue::OnTextCharacterClicked(int index) {
    const Config::TextClue* clue = TextClue();
    if (!clue || !clue->IsClue || HasClueUnlocked()) return;
    for (const auto& range : clue->Indices) {
        const int start = range.Start + offsetIndex;
        // The end is exclusive: Start 3 and Length 3 with no offset accept 3, 4 and 5, but not 6.
        // Returning at the first hit starts a single animation even if ranges overlap.
        if (start <= index && index < start + range.Length) {
            UnlockClueAnimated();
            return;
        }
    }
}

void UITextClue::UnlockClueAnimated() {
    if (!bound || !bound->IsClue || !MayUnlock()) return;
    // Stops a second tap during the fill. RefreshClueState turns taps on again if the clue is
    // still not found.
    SetTaps(false);
    PlayUnlockAnimation();
    Engine::InvokeAuthoredEvent(OnMarkClueStart);
}

void UITextClue::PlayUnlockAnimation() {
    // The clue is captured now because bound may change before the call fires. Only the pointer is
    // kept, so the config entry must live at least that long.
    const Config::ClueBase* target = bound;
    if (!target) return;
    SetHighlightValue(0);
    PublishStartHighlighting();
    fill.Kill();
    const float duration = unlockAnimationSetting.Duration;
    fill = Engine::TweenManager::Default()
               .FromTo([self = Engine::Ref<UITextClue>(this)](float v) {
                   if (UITextClue* widget = self.Get()) widget->SetHighlightValue(v);
               }, 0.f, 1.f, duration)
               .SetEase(unlockAnimationSetting.Ease)
               .SetLink(*this);
    // Not the widget's: the clue is found even when its cell goes meanwhile.
    CallAfterOnScene(duration, [self = Engine::Ref<UIClueWidget>(this), target, s = services] { UnlockClue(self, *target, s); });
}

void UITextClue::SetHighlightValue(float value) {
    if (HighlightText* highlight = highlightText.Get()) highlight->SetHighlightAmount(value);
}

void UITextClue::OnDisable() {
    // Stops just the visible fill; the unlock scheduled by PlayUnlockAnimation goes on.
    fill.Kill();
    UIClueWidget::OnDisable();
}

// ---- the image clue ----

void UIImageClue::Setup(const Config::ImageClue* imageClue, OnImageLoaded onImageLoaded) {
    fade.Kill();
    // Dropped before the new load, so that a failure of the previous picture is not reported for
    // this one.
    loadFailed = {};
    UnsubscribeStore();
    Bind(imageClue);
    if (imageClue && imageClue->IsClue) {
        SubscribeStore();
        RefreshClueState();
    } else {
        if (Engine::Graphic* outline = outlineGraphic.Get()) outline->SetEnabled(false);
        if (Engine::Button* button = btnClick.Get()) button->SetEnabled(false);
    }
    if (Shop::UIJumpToRealShop* shop = uiJumpToRealShop.Get()) {
        const Config::ShopCommodityConfig* commodity = imageClue ? Content::ResolveConfigRef(configs, imageClue->CommodityConfig) : nullptr;
        if (commodity && commodity->JumpToShoppingLinkConfig) {
            shop->Setup(commodity);
            shop->Show();
        } else {
            shop->Hide();
        }
    }
    TK::Addressable::UIAddressableImage* image = addressableImage.Get();
    // From here a null clue, or a missing image component with a picture set, returns without
    // calling onImageLoaded, so a caller cannot count on an answer.
    if (!imageClue) return;
    if (imageClue->ImageRef.empty()) {
        TK::TKLog::LogError("[UIImageClue]线索[id={0}]没有配置图片", imageClue->Id);
        // Removes the picture a recycled cell may still hold from its last clue.
        if (image) image->Unload();
        if (onImageLoaded) onImageLoaded(false, false);
        return;
    }
    if (!image) return;
    const Engine::Ref<UIImageClue> self(this);
    // The failure and load handlers outlive this call and share the one callback, which is moved
    // in here.
    auto report = std::make_shared<OnImageLoaded>(std::move(onImageLoaded));
    // A picture that cannot be loaded leaves the cell as it is: the player still sees the rest.
    loadFailed = image->LoadFailed.Connect([self, report, id = imageClue->Id, picture = imageClue->ImageRef] {
        if (!self.Get()) return;
        TK::TKLog::LogError("[UIImageClue]线索[id={0}]的图片{1}没有找到", id, picture);
        if (*report) (*report)(false, false);
    });
    // Started after LoadFailed is connected, so a failure raised during the call itself is still
    // heard.
    image->LoadAsync(Engine::AssetReference(imageClue->ImageRef), true, [self, report](bool fromCache) {
        UIImageClue* widget = self.Get();
        const TK::Addressable::UIAddressableImage* loaded = widget ? widget->addressableImage.Get() : nullptr;
        // Success means a sprite is really in place; a widget that has gone meanwhile reports
        // false.
        const bool ok = loaded && loaded->Target() && loaded->Target()->GetSprite();
        if (*report) (*report)(ok, fromCache);
    });
}

void UIImageClue::RefreshClueState() {
    const bool found = HasClueUnlocked();
    // During a fade the flag is not yet set, so without the IsActive test a refresh would switch
    // the outline off halfway.
    if (Engine::Graphic* outline = outlineGraphic.Get(); outline && !fade.IsActive()) outline->SetEnabled(found);
    if (Engine::Button* button = btnClick.Get()) button->SetEnabled(!found);
}

void UIImageClue::UnlockClueAnimated() {
    if (!bound || !bound->IsClue || !MayUnlock()) return;
    if (Engine::Button* button = btnClick.Get()) button->SetEnabled(false);
    const Config::ClueBase* target = bound;
    // The clue and services are captured by value, since bound may be cleared before the callback
    // runs.
    PlayUnlockAnimation([self = Engine::Ref<UIClueWidget>(this), target, s = services] {
        if (target) UnlockClue(self, *target, s);
    });
    Engine::InvokeAuthoredEvent(OnMarkClueStart);
}

void UIImageClue::PlayUnlockAnimation(std::function<void()> onUnlocked) {
    Engine::Graphic* outline = outlineGraphic.Get();
    // With nothing to fade, the unlock follows at once and no start of highlighting is published.
    if (!outline) {
        if (onUnlocked) onUnlocked();
        return;
    }
    outline->SetEnabled(true);
    // The layout's alpha is the end of the fade, so it must be read before SetAlpha(0). An outline
    // at 0.8 fades from 0 to 0.8 and, with linear ease, stands at 0.4 halfway.
    float target = outline->GetAlpha();
    if (fade.IsActive()) {
        // A second request during the fade: the layout's alpha is the running tween's end.
        target = fadeTarget;
        fade.Kill();
    }
    fadeTarget = target;
    SetAlpha(0);
    PublishStartHighlighting();
    fade = Engine::TweenManager::Default()
               .FromTo([self = Engine::Ref<UIImageClue>(this)](float a) {
                   if (UIImageClue* widget = self.Get()) widget->SetAlpha(a);
               }, 0.f, target, unlockAnimationSetting.Duration)
               .SetEase(unlockAnimationSetting.Ease)
               .SetLink(*this)
               .OnComplete(std::move(onUnlocked));
}

void UIImageClue::SetAlpha(float a) {
    if (Engine::Graphic* outline = outlineGraphic.Get()) outline->SetAlpha(a);
}

void UIImageClue::OnDisable() {
    if (fade.IsActive()) {
        fade.Kill();
        // Puts the layout's alpha back. Left at 0.4 in the middle of a fade to 0.8, the outline
        // would take 0.4 as the end of its next fade.
        SetAlpha(fadeTarget);
    }
    UnsubscribeStore();
    // With no clue bound, OnEnable does not subscribe again; as the picture is unloaded too, the
    // cell needs a new Setup after being disabled.
    bound = nullptr;
    loadFailed = {};
    if (TK::Addressable::UIAddressableImage* image = addressableImage.Get()) image->Unload();
    UIClueWidget::OnDisable();
}

}  // namespace Brevant::UI::Clue

namespace C = Brevant::UI::Clue;
ENGINE_REGISTER_TYPE(C::AnimationSetting);
ENGINE_REGISTER_TYPE(C::UIClueWidget);
ENGINE_REGISTER_TYPE(C::UITextClue);
ENGINE_REGISTER_TYPE(C::UIImageClue);
ENGINE_INJECTABLE(C::UITextClue);
ENGINE_INJECTABLE(C::UIImageClue);

namespace {
// Initialising the constant runs the registration, so no other code has to call it. The name is a
// plain string and does not follow a rename of the method.
const bool kInvokables = [] {
    Engine::RegisterInvokable<C::UIImageClue>("UnlockClueAnimated", &C::UIImageClue::UnlockClueAnimated);
    return true;
}();
}  // namespace
