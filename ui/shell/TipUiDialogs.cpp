/*
 * Runs the tip dialogs: each takes its text, plays an entrance if it has one, and hides on a timer
 * or on request. OnWillShow in the base sets the label and starts the countdown, while the
 * ShowCustom overrides lead to OnDidShow and the HideCustom overrides hand on the caller's
 * onDidHide. The routines hold an Engine::Ref and look their target up again after the wait, since
 * it may be gone by then. The registrations at the end make the types, and a few methods by name,
 * known to the engine.
 */
#include "ui/shell/TipUiDialogs.h"

#include <string>
#include <utility>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/logging/TKLog.h"
#include "logic/story/Stories.h"
#include "platform/di/Container.h"
#include "platform/routines/Wait.h"
#include "platform/ui/TweenPlayer.h"
#include "ui/animation/UiDialogWithCustomAnimation.h"

namespace Brevant::UI::MessageBox::TipUi {

using Animation::PlayDialogAnimation;

// ---- TipUiDialog ----

void TipUiDialog::DescribeType(Engine::TypeBuilder<TipUiDialog>& t) {
    // The strings are the described names and don't follow a rename of the C++ member. Fields a
    // derived dialog inherits are not repeated in its own DescribeType.
    t.Field("txtContent", &TipUiDialog::txtContent)
        .Field("autoHideEnabled", &TipUiDialog::autoHideEnabled)
        .Field("duration", &TipUiDialog::duration);
}

void TipUiDialog::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The pointer form of any_cast gives null instead of throwing when param is empty or holds
    // another type, a const char* included. Such a show, like one with an empty string, leaves the
    // label untouched.
    if (const auto* text = std::any_cast<std::string>(&param); text && !text->empty()) {
        if (Engine::Text* label = txtContent.Get()) label->SetText(*text);
    }
    // Drops a countdown left from an earlier show, even when autoHideEnabled is now false.
    // Otherwise a text set 1.5 s into a 2 s countdown would be hidden after 0.5 s.
    handle.Stop();
    // Counted from the start of the show, before any entrance has ended.
    if (autoHideEnabled) handle = StartRoutine(AutoHide(Engine::Ref<TipUiDialog>(this), duration));
}

void TipUiDialog::OnWillHide() {
    handle.Stop();
    UiDialog::OnWillHide();
}

// Static, with both arguments by value: the coroutine frame keeps its own copies, so nothing is
// read through `this` after the wait. A change to `duration` during the wait counts from the next
// show on.
Engine::Routine TipUiDialog::AutoHide(Engine::Ref<TipUiDialog> tip, double seconds) {
    co_await Engine::Wait::Seconds(seconds);
    if (TipUiDialog* dialog = tip.Get()) dialog->Hide();
}

// ---- TipUiDialogWithCustomAnimation ----

void TipUiDialogWithCustomAnimation::DescribeType(Engine::TypeBuilder<TipUiDialogWithCustomAnimation>& t) {
    t.Field("aniShow", &TipUiDialogWithCustomAnimation::aniShow)
        .Field("aniHide", &TipUiDialogWithCustomAnimation::aniHide);
}

void TipUiDialogWithCustomAnimation::ShowCustom(const std::any& param) {
    // param is copied into the callback, because the caller's reference may no longer be valid
    // when the entrance ends.
    PlayDialogAnimation(aniShow.Get(), *this, [this, param] { OnDidShow(param); });
}

void TipUiDialogWithCustomAnimation::HideCustom(std::function<void()> onDidHide) {
    PlayDialogAnimation(aniHide.Get(), *this, std::move(onDidHide));
}

// ---- the shop and coin tips ----

void TipUiWithQuickHide::DescribeType(Engine::TypeBuilder<TipUiWithQuickHide>& t) {
    t.Field("aniShow", &TipUiWithQuickHide::aniShow)
        .Field("aniHide", &TipUiWithQuickHide::aniHide)
        .Field("aniQuicklyHide", &TipUiWithQuickHide::aniQuicklyHide);
}

void TipUiWithQuickHide::ShowCustom(const std::any& param) {
    UIAnimation::UIAnimation* animation = aniShow.Get();
    // With no entrance to wait for, the show is completed here; nothing else in this override
    // would call OnDidShow.
    if (!animation) {
        OnDidShow(param);
        return;
    }
    // A tween player of the tip's own puts what the entrance moves back at its start (the
    // hidden place above the screen), each show, as the template lies at rest.
    if (Engine::TweenPlayer* start = GetGameObject().GetComponent<Engine::TweenPlayer>()) start->Rewind();
    const Engine::Ref<TipUiWithQuickHide> self(this);
    // The callback goes through the Ref, so an entrance that ends after the tip was destroyed does
    // nothing.
    animation->StartAnimation(this, [self, param] {
        if (TipUiWithQuickHide* tip = self.Get()) tip->OnDidShow(param);
    });
}

void TipUiWithQuickHide::HideCustom(std::function<void()> onDidHide) {
    Animation::DialogAnimation* animation = aniHide.Get();
    // The flag is cleared as it is read, so it picks the quick exit for a single hide. Left set,
    // it would also speed up the next timed hide of a reused instance.
    if (hideQuickly) {
        hideQuickly = false;
        animation = aniQuicklyHide.Get();
    }
    PlayDialogAnimation(animation, *this, std::move(onDidHide));
}

void TipUiWithQuickHide::HideQuickly() {
    // Set before Hide, because HideCustom reads it and may already run inside that call.
    hideQuickly = true;
    Hide();
}

// ---- TipUiScheduleFinish ----

void TipUiScheduleFinish::DescribeType(Engine::TypeBuilder<TipUiScheduleFinish>& t) {
    t.Field("aniShow", &TipUiScheduleFinish::aniShow)
        .Field("aniHide", &TipUiScheduleFinish::aniHide)
        .Field("aniShowClickDelay", &TipUiScheduleFinish::aniShowClickDelay)
        .Field("aniShowClick", &TipUiScheduleFinish::aniShowClick)
        .Field("goSetActiveAfterClickAnimation", &TipUiScheduleFinish::goSetActiveAfterClickAnimation);
}

void TipUiScheduleFinish::ShowCustom(const std::any& param) {
    // A reused instance still has this object active from its last reveal, so each show switches
    // it off first.
    if (Engine::GameObject* revealed = goSetActiveAfterClickAnimation.Get()) revealed->SetActive(false);
    PlayDialogAnimation(aniShow.Get(), *this, [this, param] { OnDidShow(param); });
}

void TipUiScheduleFinish::OnDidShow(const std::any& param) {
    TipUiDialog::OnDidShow(param);
    // The click delay counts from the end of the entrance, the auto-hide from the start of the
    // show. With a 0.5 s entrance, a delay of 1 and a duration of 2, the click starts at about 1.5
    // s and the hide at 2 s.
    StartRoutine(ClickLater(Engine::Ref<TipUiScheduleFinish>(this), aniShowClickDelay));
}

Engine::Routine TipUiScheduleFinish::ClickLater(Engine::Ref<TipUiScheduleFinish> tip, double seconds) {
    co_await Engine::Wait::Seconds(seconds);
    TipUiScheduleFinish* dialog = tip.Get();
    if (!dialog) co_return;
    // Captures the Ref by value, so the callback outlives this routine and checks again whether
    // the tip still exists when the click animation ends.
    const auto reveal = [tip] {
        if (TipUiScheduleFinish* d = tip.Get()) {
            if (Engine::GameObject* revealed = d->goSetActiveAfterClickAnimation.Get()) revealed->SetActive(true);
        }
    };
    if (UIAnimation::UIAnimation* click = dialog->aniShowClick.Get()) {
        click->StartAnimation(dialog, reveal);
    } else {
        // Without a click animation the object appears as soon as the delay is over.
        reveal();
    }
}

void TipUiScheduleFinish::HideCustom(std::function<void()> onDidHide) {
    PlayDialogAnimation(aniHide.Get(), *this, std::move(onDidHide));
}

// ---- the tips with a button ----

void TipUIJumpToUploadOnCommodityPurchased::DescribeType(Engine::TypeBuilder<TipUIJumpToUploadOnCommodityPurchased>& t) {
    t.Field("btn", &TipUIJumpToUploadOnCommodityPurchased::btn);
}

void TipUIJumpToUploadOnCommodityPurchased::Awake() {
    TipUiDialog::Awake();
    if (Engine::Button* button = btn.Get()) button->onClick.AddListener(this, &TipUIJumpToUploadOnCommodityPurchased::OnClick);
}

void TipUIJumpToUploadOnCommodityPurchased::OnClick() {
    // Launching another dialog may destroy this tip, so the Ref is tested before Hide touches it.
    // With no launcher set, the tap still hides the tip.
    const Engine::Ref<TipUIJumpToUploadOnCommodityPurchased> self(this);
    if (uiDialogLauncher) uiDialogLauncher->Launch(Defined::UiDialogType::UIUploadArchive);
    if (self) Hide();
}

void TipUISpecialChat::DescribeType(Engine::TypeBuilder<TipUISpecialChat>& t) { t.Field("btn", &TipUISpecialChat::btn); }

void TipUISpecialChat::OnClick() {
    // Construct fills both pointers. The test comes before Dequeue, so a tap that can't open
    // anything takes no contact out of the queue.
    if (!uiDialogLauncher || !specialScheduleTipContactCacheQueue) return;
    if (specialScheduleTipContactCacheQueue->Count() == 0) return;
    const Config::ContactConfig* contact = specialScheduleTipContactCacheQueue->Dequeue();
    if (!contact) return;
    // The any holds a `const Config::ContactConfig*`; a receiver has to any_cast to exactly that
    // type, const included.
    uiDialogLauncher->Prepare(Defined::UiDialogType::UIStoryList).SetArguments({std::any(contact)}).Launch();
}

// ---- TipUILoadArchiveSuccess ----

void TipUILoadArchiveSuccess::DescribeType(Engine::TypeBuilder<TipUILoadArchiveSuccess>& t) {
    t.Field("duration", &TipUILoadArchiveSuccess::duration).Field("btn", &TipUILoadArchiveSuccess::btn);
}

void TipUILoadArchiveSuccess::Awake() {
    if (Engine::Button* button = btn.Get()) button->onClick.AddListener(this, &TipUILoadArchiveSuccess::Hide);
}

void TipUILoadArchiveSuccess::Show() {
    // A second Show restarts the full count: called 1.5 s after the first with a duration of 2, it
    // moves the hide to 3.5 s.
    handle.Stop();
    GetGameObject().SetActive(true);
    handle = StartRoutine(HideLater(Engine::Ref<TipUILoadArchiveSuccess>(this), duration));
}

void TipUILoadArchiveSuccess::Hide() {
    handle.Stop();
    GetGameObject().SetActive(false);
}

Engine::Routine TipUILoadArchiveSuccess::HideLater(Engine::Ref<TipUILoadArchiveSuccess> tip, double seconds) {
    co_await Engine::Wait::Seconds(seconds);
    if (TipUILoadArchiveSuccess* t = tip.Get()) t->Hide();
}

}  // namespace Brevant::UI::MessageBox::TipUi

namespace TipUiNs = Brevant::UI::MessageBox::TipUi;
ENGINE_REGISTER_TYPE(TipUiNs::TipUiDialog);
ENGINE_REGISTER_TYPE(TipUiNs::TipUiDialogWithCustomAnimation);
ENGINE_REGISTER_TYPE(TipUiNs::TipUiWithQuickHide);
ENGINE_REGISTER_TYPE(TipUiNs::TipUIShop);
ENGINE_REGISTER_TYPE(TipUiNs::TipUiCoinNumChanged);
ENGINE_REGISTER_TYPE(TipUiNs::TipUiScheduleFinish);
ENGINE_REGISTER_TYPE(TipUiNs::TipUIJumpToUploadOnCommodityPurchased);
// The types in this file that receive collaborators through Construct are also registered as
// injectable.
ENGINE_INJECTABLE(TipUiNs::TipUIJumpToUploadOnCommodityPurchased);
ENGINE_REGISTER_TYPE(TipUiNs::TipUISpecialChat);
ENGINE_INJECTABLE(TipUiNs::TipUISpecialChat);
ENGINE_REGISTER_TYPE(TipUiNs::TipUILoadArchiveSuccess);

namespace {
// The lambda runs while statics are initialised, and its result only gives the constant a value.
// Each string is the name a method is registered under and must be kept in step with whatever
// refers to it.
const bool kInvokables = [] {
    Engine::RegisterInvokable<TipUiNs::TipUiWithQuickHide>("HideQuickly", &TipUiNs::TipUiWithQuickHide::HideQuickly);
    Engine::RegisterInvokable<TipUiNs::TipUISpecialChat>("OnClick", &TipUiNs::TipUISpecialChat::OnClick);
    Engine::RegisterInvokable<TipUiNs::TipUILoadArchiveSuccess>("Show", &TipUiNs::TipUILoadArchiveSuccess::Show);
    Engine::RegisterInvokable<TipUiNs::TipUILoadArchiveSuccess>("Hide", &TipUiNs::TipUILoadArchiveSuccess::Hide);
    return true;
}();
}  // namespace
