/*
 * Drives a chat's choice panel through three states and carries the player's answer back to
 * whoever asked. UIChatChoice::Show stores the request and calls ActOnShow, a hook that the
 * current state fills on entry and empties on exit, so the same call unfolds the panel step by
 * step or relists the options. A tap runs from UIChatOption::OnClick through the click animation
 * to OnSelect, then through AfterUserMadeHisChoice to UIChatChoice::OnSelectOption, which calls
 * the stored callback. The states reach the panel through the context passed to OnEnter, so each
 * stores it before doing work that depends on it.
 */
#include "ui/vornchat/ChatChoice.h"

#include "platform/core/Format.h"
#include <utility>

#include "framework/logging/TKLog.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/events/Input.h"

namespace Brevant::UI::VornChat::Chat::Choice {

namespace {
// The pointer form of any_cast yields null on a type mismatch instead of throwing. It matches the
// exact type, so GetContext has to keep putting a UIChatChoice* in the any; a base class pointer
// would leave the states without a panel.
UIChatChoice* PanelOf(const std::any& context) {
    if (auto* const* panel = std::any_cast<UIChatChoice*>(&context)) return *panel;
    return nullptr;
}
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(active);
}
}  // namespace

// ---- small parts ----

void UIImageBlocker::Enable() {
    if (Engine::Image* image = imgBlocker.Get()) image->SetEnabled(true);
}
void UIImageBlocker::Disable() {
    if (Engine::Image* image = imgBlocker.Get()) image->SetEnabled(false);
}
// A missing image counts as not blocking.
bool UIImageBlocker::IsBlocking() const {
    const Engine::Image* image = imgBlocker.Get();
    return image && image->IsEnabled();
}

void UIPointerDownDetector::OnPointerDown(Engine::PointerEventData&) { OnPointerDownEvent(); }
void UIPointerDownDetector::Enable() {
    if (Engine::Image* image = imgDetector.Get()) image->SetEnabled(true);
}
void UIPointerDownDetector::Disable() {
    if (Engine::Image* image = imgDetector.Get()) image->SetEnabled(false);
}

// The blocker goes on before the animation starts, so that an effect which ends at once still
// finds it on and lifts it last. The callback looks the blocker up again through its Ref and skips
// it if that yields null.
void PlayStateEffect(UIAnimation::UIAnimation* effect, UIImageBlocker* blocker, Engine::Component& host) {
    if (blocker) blocker->Enable();
    if (!effect) {
        if (blocker) blocker->Disable();
        return;
    }
    effect->StartAnimation(&host, [b = Engine::Ref<UIImageBlocker>(blocker)] {
        if (UIImageBlocker* lifted = b.Get()) lifted->Disable();
    });
}

// ---- the panel ----

void UIChatChoice::Awake() {
    UIStateMachine::Awake();
    ResetToDefaultState();
    TransitToNone();
}

// The request and callback are stored before the hook runs, because UnFolded reads PendingRequest
// while listing. Two calls in a row starting from None lead first to Folded and then to UnFolded,
// with the second request replacing the first. With no hook set, the request is just kept.
void UIChatChoice::Show(const Request& r, SelectCallback onSelect) {
    request = r;
    actOnSelect = std::move(onSelect);
    if (ActOnShow) {
        auto act = ActOnShow;  // a state change inside may replace it
        act();
    }
}

void UIChatChoice::OnSelectOption(int option) {
    if (!actOnSelect || !request) return;
    // Both are copied because the callback may call Show, which overwrites the members while the
    // callback is still running.
    auto select = actOnSelect;
    const Request pending = *request;
    // Answered once: a second tap (or a second robot) on the same options sends nothing more.
    // Cleared first, as the answer may raise the next request at once.
    request.reset();
    select(pending, option);
}

// ---- None ----

void UIChatChoiceNone::OnEnter(const std::any& context) {
    uiChatChoice = Engine::Ref<UIChatChoice>(PanelOf(context));
    PlayStateEffect(effect.Get(), uiChatBlocker.Get(), *this);
    if (UIChatChoice* panel = uiChatChoice.Get()) {
        // The hook captures a Ref, not a plain pointer, and does nothing if the panel can no
        // longer be reached.
        panel->ActOnShow = [p = uiChatChoice] {
            if (UIChatChoice* c = p.Get()) c->TransitToFolded();
        };
    }
    SetActive(goEllipsis, false);
}

void UIChatChoiceNone::OnExit() {
    if (UIAnimation::UIAnimation* e = effect.Get()) e->StopAnimation({});
    // Clearing the hook keeps a later Show from acting on behalf of a state that has been left.
    if (UIChatChoice* panel = uiChatChoice.Get()) panel->ActOnShow = {};
    SetActive(goEllipsis, true);
}

void UIChatChoiceNone::OnReset() {
    if (UIAnimation::UIAnimation* e = effect.Get()) e->StopAnimation({});
}

// ---- Folded ----

void UIChatChoiceFolded::OnEnter(const std::any& context) {
    uiChatChoice = Engine::Ref<UIChatChoice>(PanelOf(context));
    PlayStateEffect(effect.Get(), uiChatBlocker.Get(), *this);
    if (Engine::Button* button = btnShowOptions.Get()) {
        button->GetGameObject().SetActive(true);
        click_ = button->onClick.AddListener(this, &UIChatChoiceFolded::Unfold);
    }
    if (UIChatChoice* panel = uiChatChoice.Get()) {
        panel->ActOnShow = [p = uiChatChoice] {
            if (UIChatChoice* c = p.Get()) c->TransitToUnFolded();
        };
    }
}

void UIChatChoiceFolded::Unfold() {
    if (UIChatChoice* panel = uiChatChoice.Get()) panel->TransitToUnFolded();
}

void UIChatChoiceFolded::OnExit() {
    if (Engine::Button* button = btnShowOptions.Get()) {
        button->onClick.RemoveListener(click_);
        button->GetGameObject().SetActive(false);
    }
    click_ = {};
    if (UIChatChoice* panel = uiChatChoice.Get()) panel->ActOnShow = {};
}

void UIChatChoiceFolded::OnReset() {
    if (UIImageBlocker* blocker = uiChatBlocker.Get()) blocker->Disable();
    if (Engine::Button* button = btnShowOptions.Get()) button->GetGameObject().SetActive(false);
}

// ---- UnFolded ----

void UIChatChoiceUnFolded::OnEnter(const std::any& context) {
    uiChatChoice = Engine::Ref<UIChatChoice>(PanelOf(context));
    if (UIChatChoice* panel = uiChatChoice.Get()) {
        panel->ActOnShow = [self = Engine::Ref<UIChatChoiceUnFolded>(this)] {
            if (UIChatChoiceUnFolded* s = self.Get()) s->OnShow();
        };
    }
    ShowOptions();
    SetActive(goEllipsis, false);
    if (Engine::Image* cursor = imgCursor.Get()) cursor->GetGameObject().SetActive(true);
    PlayStateEffect(effect.Get(), uiChatBlocker.Get(), *this);
    StartObserveOutsideClick();
    // OnClick raises the curtain and OnSelect lowers it. Lowering it here as well keeps a click
    // that did not reach OnSelect from leaving the new options covered.
    if (Engine::Image* curtain = imgOptionCurtain.Get()) curtain->SetEnabled(false);
}

void UIChatChoiceUnFolded::OnExit() {
    if (Engine::Image* cursor = imgCursor.Get()) cursor->GetGameObject().SetActive(false);
    SetActive(goEllipsis, true);
    StopWait();
    StopObserveOutsideClick();
    HideOptions();
    if (UIChatChoice* panel = uiChatChoice.Get()) panel->ActOnShow = {};
}

void UIChatChoiceUnFolded::OnReset() {
    StopWait();
    if (Engine::Image* cursor = imgCursor.Get()) cursor->GetGameObject().SetActive(false);
    SetActive(goEllipsis, true);
    HideOptions();
    StopObserveOutsideClick();
}

// A new request while the panel is open ends the wait for the previous answer and replaces the
// list in place, without a state change.
void UIChatChoiceUnFolded::OnShow() {
    if (waiting) StopWait();
    ShowOptions();
}

void UIChatChoiceUnFolded::ShowOptions() {
    // The old copies go first, so a return further down leaves an empty list and not outdated
    // options.
    HideOptions();
    UIChatChoice* panel = uiChatChoice.Get();
    Engine::SpawnPool* pool = optionPool.Get();
    const Engine::GameObject* prefab = pfbOption.Get();
    Engine::GameObject* root = goChoiceRoot.Get();
    if (!panel || !panel->PendingRequest() || !pool || !prefab || !root) return;
    for (const auto& [statement, index] : panel->PendingRequest()->options) {
        Engine::GameObject* copy = pool->Spawn(*prefab, root);
        if (!copy) continue;
        copy->SetActive(true);
        shown.emplace_back(copy);
        if (auto* option = copy->GetComponent<UIChatOption>()) {
            auto self = Engine::Ref<UIChatChoiceUnFolded>(this);
            // Passes the request's own index and not the loop position: for options with indexes 0
            // and 2, the second row reports 2. The callbacks hold Refs because pooled copies can
            // outlast this state.
            option->Setup(
                statement.text, index,
                [self](int i) {
                    if (UIChatChoiceUnFolded* s = self.Get()) s->AfterUserMadeHisChoice(i);
                },
                [self](bool on) {
                    if (UIChatChoiceUnFolded* s = self.Get()) s->SetChoiceBlockerState(on);
                },
                imgOptionCurtain);
        }
        // Spawned copies may come back from the pool in any sibling order; moving each one to the
        // end restores the order of the request.
        copy->GetTransform().SetAsLastSibling();
    }
}

void UIChatChoiceUnFolded::HideOptions() {
    Engine::SpawnPool* pool = optionPool.Get();
    // The list is emptied before the loop, so code triggered by putting a copy away sees no
    // half-processed entries. Copies that the pool does not count as spawned are merely
    // deactivated.
    for (const auto& ref : std::exchange(shown, {})) {
        Engine::GameObject* copy = ref.Get();
        if (!copy) continue;
        if (pool && pool->IsSpawned(*copy)) {
            pool->Despawn(*copy);
        } else {
            copy->SetActive(false);
        }
    }
}

// The wait starts before the answer goes out. The answer may raise the next request at once, and
// OnShow then ends the wait and lists the new options; starting the wait afterwards would show the
// waiting mark over them.
void UIChatChoiceUnFolded::AfterUserMadeHisChoice(int index) {
    StartWait();
    HideOptions();
    SetActive(goWaiting, true);
    if (UIChatChoice* panel = uiChatChoice.Get()) panel->OnSelectOption(index);
}

void UIChatChoiceUnFolded::StartWait() {
    waiting = true;
    SetActive(goWaiting, true);
}

void UIChatChoiceUnFolded::StopWait() {
    waiting = false;
    SetActive(goWaiting, false);
}

void UIChatChoiceUnFolded::SetChoiceBlockerState(bool on) {
    if (UIImageBlocker* blocker = uiChatBlocker.Get()) on ? blocker->Enable() : blocker->Disable();
}

void UIChatChoiceUnFolded::StartObserveOutsideClick() {
    UIPointerDownDetector* detector = clickOutsideDetector.Get();
    if (!detector) return;
    detector->Enable();
    // This handler captures a plain this, so its lifetime hangs on the connection stored in
    // outside; OnExit and OnReset both drop it through StopObserveOutsideClick.
    outside = detector->OnPointerDownEvent.Connect([this] { OnOutsideClicked(); });
}

void UIChatChoiceUnFolded::StopObserveOutsideClick() {
    if (UIPointerDownDetector* detector = clickOutsideDetector.Get()) detector->Disable();
    outside = {};
}

// While waiting, the request has already been answered, so the panel closes to None. Otherwise it
// is still pending, and Folded keeps the button that brings the options back.
void UIChatChoiceUnFolded::OnOutsideClicked() {
    UIChatChoice* panel = uiChatChoice.Get();
    if (!panel) return;
    if (waiting) {
        panel->TransitToNone();
    } else {
        panel->TransitToFolded();
    }
}

// ---- an option ----

void UIChatOption::Setup(const std::string& text, int index, std::function<void(int)> onSelect,
                         std::function<void(bool)> blockClick, Engine::Ref<Engine::Image> curtain) {
    if (Engine::Text* label = txtOption.Get()) label->SetText(text);
    optionIdx = index;
    actOnSelectCallback = std::move(onSelect);
    actBlockClick = std::move(blockClick);
    imgOptionCurtain = curtain;
    // A reused copy may have been enabled while it still held an earlier index. If that was 2 and
    // the new one is 0, the name set in OnEnable was VornChatOption_2, and this line corrects it
    // to VornChatOption_0.
    GetGameObject().SetName(Engine::Format("VornChatOption_{0}", optionIdx));
}

void UIChatOption::OnEnable() {
    GetGameObject().SetName(Engine::Format("VornChatOption_{0}", optionIdx));
    if (animExpand.Get()) StartRoutine(IExpand());
}

Engine::Routine UIChatOption::IExpand() {
    co_await Engine::Wait::Seconds(0.3);
    // The animation is fetched again after the wait, since the reference checked in OnEnable may
    // have changed in those 0.3 seconds.
    if (UIAnimation::UIAnimation* anim = animExpand.Get()) anim->StartAnimation(this, {});
}

void UIChatOption::OnDisable() {
    // Resetting as well as stopping lets a reused copy expand from its starting look.
    if (UIAnimation::UIAnimation* anim = animExpand.Get()) anim->StopAndResetAnimation();
    GetGameObject().SetName("DisabledVornChatOption");
}

// Ignores taps made with two or more fingers down, and options whose callback has been used up.
// The curtain and blocker stay on during the click animation, while the callback is still set, to
// hold off further taps.
void UIChatOption::OnClick() {
    if (Engine::Input::TouchCount() >= 2) return;
    if (!actOnSelectCallback) return;
    if (Engine::Image* curtain = imgOptionCurtain.Get()) curtain->SetEnabled(true);
    if (actBlockClick) actBlockClick(true);
    if (UIAnimation::UIAnimation* anim = clickUIAnimation.Get()) {
        anim->StartAnimation(this, [self = Engine::Ref<UIChatOption>(this)] {
            if (UIChatOption* o = self.Get()) o->OnSelect();
        });
    } else {
        OnSelect();
    }
}

// The callback is moved into a local before it runs. That makes a second call do nothing, and
// keeps the running function alive if the answer leads to Setup on this same copy. Blocker and
// curtain are released first, because the callback puts this option away and may already list new
// ones.
void UIChatOption::OnSelect() {
    if (actBlockClick) actBlockClick(false);
    auto select = std::exchange(actOnSelectCallback, {});
    if (Engine::Image* curtain = imgOptionCurtain.Get()) curtain->SetEnabled(false);
    if (select) select(optionIdx);
}

}  // namespace Brevant::UI::VornChat::Chat::Choice

namespace VCC = Brevant::UI::VornChat::Chat::Choice;
ENGINE_REGISTER_TYPE(VCC::UIImageBlocker);
ENGINE_REGISTER_TYPE(VCC::UIPointerDownDetector);
ENGINE_REGISTER_TYPE(VCC::UIChatChoice);
ENGINE_REGISTER_TYPE(VCC::UIChatChoiceNone);
ENGINE_REGISTER_TYPE(VCC::UIChatChoiceFolded);
ENGINE_REGISTER_TYPE(VCC::UIChatChoiceUnFolded);
ENGINE_REGISTER_TYPE(VCC::UIChatOption);

namespace {
// Initialising this constant runs the registrations at program start. The strings are what callers
// look up, so renaming a method must leave them unchanged.
const bool kInvokables = [] {
    Engine::RegisterInvokable<VCC::UIChatOption>("OnClick", &VCC::UIChatOption::OnClick);
    Engine::RegisterInvokable<VCC::UIChatChoice>("OnSelectOption", &VCC::UIChatChoice::OnSelectOption);
    return true;
}();
}  // namespace
