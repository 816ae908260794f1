/*
 * Shows the state of the hide-and-seek game and passes taps back to it. A leaf asks the daily
 * controller for a character; a tap reports it found, launches the tip dialog with that target and
 * fades the leaf out. The event dialog spawns a row per character and a step per reward, each
 * reading its own state from the controller or the statistics. No rule or count is kept here:
 * after a change the widgets read the state again. The services arrive through Construct as
 * pointers that may be null, so they are checked before use.
 */
#include "ui/events/UIHideAndSeek.h"

#include <utility>

#include "definitions/configs/EventSettings.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/dialogs/UiManager.h"
#include "framework/logging/TKLog.h"
#include "logic/hideandseek/HideAndSeekDailyController.h"
#include "logic/hideandseek/HideAndSeekStat.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/core/Format.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/effects/FeedbackPlayer.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/shell/Desktop.h"
#include "ui/widgets/ItemWidgets.h"
#include "ui/widgets/SpawnGlue.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIHideAndSeekLeaf);
ENGINE_INJECTABLE(Brevant::UI::Events::UIHideAndSeekLeaf);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIHideAndSeekFoundTip);
ENGINE_INJECTABLE(Brevant::UI::Events::UIHideAndSeekFoundTip);
// The grey filter has no Construct and takes no services, so it is registered without being
// injectable.
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIHideAndSeekGreyFilter);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIHideAndSeekTarget);
ENGINE_INJECTABLE(Brevant::UI::Events::UIHideAndSeekTarget);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIHideAndSeekStep);
ENGINE_INJECTABLE(Brevant::UI::Events::UIHideAndSeekStep);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIHideAndSeekEvent);
ENGINE_INJECTABLE(Brevant::UI::Events::UIHideAndSeekEvent);

namespace Brevant::UI::Events {

using Defined::HideAndSeekTarget;
using Option = TK::GameBase::UiManager::ShowModalOption;

// Shared by the leaf, the tip and the rows; `who` only names the caller in the log. The caller
// owns `hold`, which has to live as long as the picture is shown.
bool ShowTargetAvatar(const Config::HideAndSeekSettings* settings, HideAndSeekTarget target, Engine::Image* image,
                      Engine::AssetHold& hold, const char* who) {
    if (!image) return false;
    const std::string key = settings ? settings->GetAvatar(target) : std::string();
    if (key.empty()) {
        TK::TKLog::LogError("[{0}]no avatar for target {1}", who, static_cast<std::int32_t>(target));
        return false;
    }
    // Loaded into a local hold first, so that a failed load leaves the caller's hold and the image
    // as they were. Only a successful load replaces the old hold.
    Engine::AssetHold next;
    std::shared_ptr<Engine::Sprite> sprite = LoadRecordSprite(key, &next);
    if (!sprite) return false;  // logged by name by the loader
    hold = std::move(next);
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
    return true;
}

// ---- the leaf ----

void UIHideAndSeekLeaf::DescribeType(Engine::TypeBuilder<UIHideAndSeekLeaf>& t) {
    // Only the authored fields are described; the services and run-time state such as target_ stay
    // out.
    t.Field("goRoot", &UIHideAndSeekLeaf::goRoot)
        .Field("imgNpc", &UIHideAndSeekLeaf::imgNpc)
        .Field("btn", &UIHideAndSeekLeaf::btn)
        .Field("hsPage", &UIHideAndSeekLeaf::hsPage)
        .Field("askWhenDesktopShows", &UIHideAndSeekLeaf::askWhenDesktopShows);
}

void UIHideAndSeekLeaf::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIHideAndSeekLeaf::OnTargetFound);
}

void UIHideAndSeekLeaf::OnEnable() {
    Ask();
    // The bus is null until Construct has run, and the connection check prevents a second
    // subscription. OnDisable drops the connection, so the handler's plain this is not used while
    // the leaf is disabled.
    if (askWhenDesktopShows && bus_ && !desktopShown_.IsConnected()) {
        desktopShown_ = bus_->Connect<App::OnDesktopVisibleStateChangedSignal>([this](const App::OnDesktopVisibleStateChangedSignal& s) {
            if (s.Visible) Ask();
        });
    }
}

void UIHideAndSeekLeaf::OnDisable() { desktopShown_ = {}; }

void UIHideAndSeekLeaf::Ask() {
    // A leaf that already has a character shows the same one again without asking the controller.
    // target_ is cleared only by a tap, so disabling and enabling the leaf does not lose the
    // character.
    if (target_ != HideAndSeekTarget::NotSpecified) {
        Show(target_);
        return;
    }
    // Switched off before asking, so that a leaf with nothing to show, or without a controller,
    // stays hidden.
    if (Engine::GameObject* root = goRoot.Get()) root->SetActive(false);
    HideAndSeekTarget shown = HideAndSeekTarget::NotSpecified;
    if (controller_ && controller_->TryShow(hsPage, shown)) Show(shown);
}

void UIHideAndSeekLeaf::Show(HideAndSeekTarget target) {
    target_ = target;
    // A new character may come while the last one is still fading. The fade is killed, and the
    // button and the alpha are set back, because OnTargetFound had disabled the one and was
    // lowering the other.
    fade_.Kill();
    if (Engine::Button* b = btn.Get()) b->SetInteractable(true);
    if (Engine::GameObject* root = goRoot.Get()) {
        root->SetActive(true);
        Engine::CanvasGroup* group = root->GetComponent<Engine::CanvasGroup>();
        // The group is added on demand, so the authored root need not carry one.
        if (!group) group = &root->AddComponent<Engine::CanvasGroup>();
        group->SetAlpha(1);
    }
    ShowTargetAvatar(settings_, target, imgNpc.Get(), avatar_, "UIHideAndSeekLeaf");
}

void UIHideAndSeekLeaf::OnTargetFound() {
    if (target_ == HideAndSeekTarget::NotSpecified) {
        TK::TKLog::LogWarning("{0}|{1}|未指定目标，忽略", "UIHideAndSeekLeaf", GetGameObject().GetName());
        return;
    }
    // target_ is cleared before anyone is told, so a second call during the fade ends at the check
    // above and the same character is not reported twice. The local copy still serves the
    // controller and the tip.
    const HideAndSeekTarget found = std::exchange(target_, HideAndSeekTarget::NotSpecified);
    if (controller_) controller_->OnTargetFound(found);
    if (launcher_) {
        launcher_->Prepare(Defined::UiDialogType("UIHideAndSeekFoundTip"))
            .SetArguments({std::any(found)})
            .SetShowOption(static_cast<std::int32_t>(Option::Invisible))
            .Launch();
    }
    // Taps are refused from the start of the fade; Show allows them again for the next character.
    if (Engine::Button* b = btn.Get()) b->SetInteractable(false);
    if (Engine::GameObject* root = goRoot.Get()) {
        Engine::CanvasGroup* group = root->GetComponent<Engine::CanvasGroup>();
        if (!group) group = &root->AddComponent<Engine::CanvasGroup>();
        fade_.Kill();
        // Faded out for good: switched off so the clear leaf no longer takes taps.
        fade_ = Engine::UiTween::Fade(*group, 0, kFadeSeconds)
                    .SetLink(*this)
                    .OnComplete([self = Engine::Ref<UIHideAndSeekLeaf>(this)] {
                        UIHideAndSeekLeaf* leaf = self.Get();
                        // The leaf may have been given a new character in the meantime; a set
                        // target_ then keeps this late callback from switching off the root that
                        // Show has just switched on.
                        if (!leaf || leaf->target_ != HideAndSeekTarget::NotSpecified) return;
                        if (Engine::GameObject* r = leaf->goRoot.Get()) r->SetActive(false);
                    });
    }
}

// ---- the found tip ----

void UIHideAndSeekFoundTip::DescribeType(Engine::TypeBuilder<UIHideAndSeekFoundTip>& t) {
    t.Field("imgAvatar", &UIHideAndSeekFoundTip::imgAvatar).Field("txtName", &UIHideAndSeekFoundTip::txtName);
}

void UIHideAndSeekFoundTip::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The parameter must hold exactly a HideAndSeekTarget, the type the leaf wraps in std::any.
    // With anything else the name and the picture are left as they are, but the tip still hides
    // itself.
    if (const auto* target = std::any_cast<HideAndSeekTarget>(&param)) {
        if (Engine::Text* name = txtName.Get()) name->SetText("已找到" + (settings_ ? settings_->GetName(*target) : std::string()) + "!");
        ShowTargetAvatar(settings_, *target, imgAvatar.Get(), avatar_, "UIHideAndSeekFoundTip");
    }
    // A tip shown again before its time is up gets a new full second; the older routine would
    // otherwise close it early.
    StopRoutine(hideLater_);
    hideLater_ = StartRoutine(HideLater(Engine::Ref<UIHideAndSeekFoundTip>(this)));
}

void UIHideAndSeekFoundTip::OnWillHide() {
    // Closed by any other way, the tip must not leave a routine behind that would hide a later
    // showing.
    StopRoutine(hideLater_);
    hideLater_ = {};
    UiDialog::OnWillHide();
}

Engine::Routine UIHideAndSeekFoundTip::HideLater(Engine::Ref<UIHideAndSeekFoundTip> self) {
    co_await Engine::Wait::Seconds(kSeconds);
    if (UIHideAndSeekFoundTip* tip = self.Get()) {
        // The handle is cleared before hiding, so that if Hide leads to OnWillHide, that finds
        // nothing to stop rather than the routine that is still running here.
        tip->hideLater_ = {};
        tip->Hide();
    }
}

// ---- the grey filter ----

void UIHideAndSeekGreyFilter::DescribeType(Engine::TypeBuilder<UIHideAndSeekGreyFilter>& t) {
    t.Field("target", &UIHideAndSeekGreyFilter::target).Field("grey", &UIHideAndSeekGreyFilter::grey);
}

void UIHideAndSeekGreyFilter::Awake() {
    // The picture's own colour is read once and has to be read before the first SetOn(true), or
    // grey would be taken for it. Without an image it stays white.
    if (Engine::Image* image = target.Get()) own_ = image->GetColor();
}

void UIHideAndSeekGreyFilter::SetOn(bool on) {
    on_ = on;
    if (Engine::Image* image = target.Get()) image->SetColor(on ? grey : own_);
}

// ---- a character's row ----

void UIHideAndSeekTarget::DescribeType(Engine::TypeBuilder<UIHideAndSeekTarget>& t) {
    t.Field("goFound", &UIHideAndSeekTarget::goFound)
        .Field("imgAvatar", &UIHideAndSeekTarget::imgAvatar)
        .Field("txtName", &UIHideAndSeekTarget::txtName);
}

void UIHideAndSeekTarget::Setup(HideAndSeekTarget target) {
    target_ = target;
    // A failed avatar is logged and the row goes on with its name and mark, so the result is not
    // needed here.
    ShowTargetAvatar(settings_, target, imgAvatar.Get(), avatar_, "UIHideAndSeekTarget");
    if (Engine::Text* name = txtName.Get()) name->SetText(settings_ ? settings_->GetName(target) : std::string());
    Check();
}

void UIHideAndSeekTarget::Check() {
    // The mark is switched both ways, so a reused row loses an old mark. Without a controller or a
    // target it is off.
    if (Engine::GameObject* found = goFound.Get())
        found->SetActive(controller_ && target_ != HideAndSeekTarget::NotSpecified && controller_->IsTargetFound(target_));
}

void UIHideAndSeekTarget::OnEnable() {
    if (!bus_ || desktopShown_.IsConnected()) return;
    desktopShown_ = bus_->Connect<App::OnDesktopVisibleStateChangedSignal>([this](const App::OnDesktopVisibleStateChangedSignal& s) {
        // A character may have been found on a leaf since the row was set up, so the mark is read
        // again when the desktop becomes visible.
        if (s.Visible) Check();
    });
}

void UIHideAndSeekTarget::OnDisable() { desktopShown_ = {}; }

// ---- a reward step ----

void UIHideAndSeekStep::DescribeType(Engine::TypeBuilder<UIHideAndSeekStep>& t) {
    t.Field("goClaimed", &UIHideAndSeekStep::goClaimed)
        .Field("goClaimable", &UIHideAndSeekStep::goClaimable)
        .Field("grayScale", &UIHideAndSeekStep::grayScale)
        .Field("feedbacks", &UIHideAndSeekStep::feedbacks)
        .Field("btnClaim", &UIHideAndSeekStep::btnClaim)
        .Field("txtCountNeeded", &UIHideAndSeekStep::txtCountNeeded)
        .Field("clrReached", &UIHideAndSeekStep::clrReached)
        .Field("clrNotYet", &UIHideAndSeekStep::clrNotYet);
}

void UIHideAndSeekStep::Awake() {
    if (Engine::Button* b = btnClaim.Get()) b->onClick.AddListener(this, &UIHideAndSeekStep::OnClaim);
}

void UIHideAndSeekStep::Setup(std::int32_t index, std::int32_t countNeeded, std::int32_t total) {
    // Must be set before RefreshUi, which looks up the reward state by this index; it starts at
    // -1, which belongs to no reward.
    index_ = index;
    RefreshUi();
    if (Engine::Text* text = txtCountNeeded.Get()) text->SetText(std::to_string(countNeeded));
    // Where its count lies along the bar, whatever the step's own anchors and pivot.
    Engine::Transform& transform = GetGameObject().GetTransform();
    Engine::Rect parent{};
    // A parent that is not a RectTransform leaves the default rect, so the step is not spread
    // along any width.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform.GetParent())) parent = rect->GetRect();
    // A total of 0 gives fraction 0, the left end, instead of a division by zero. The fraction is
    // not clamped: a count above the total lies beyond the right end.
    const float fraction = total > 0 ? static_cast<float>(countNeeded) / static_cast<float>(total) : 0.0f;
    const Engine::Vector3 at = transform.LocalPosition();
    // With a parent rect of x = -300 and width 600, a count of 5 out of 20 gives 0.25 and x = -300
    // + 150 = -150. y is forced to 0 and z is kept.
    transform.SetLocalPosition({parent.x + fraction * parent.width, 0, at.z});
}

void UIHideAndSeekStep::RefreshUi() {
    // Without statistics the step looks like one not yet reached. NoClaim is grey with the not-yet
    // colour, Claimable plays the feedback, and Claimed swaps the picture for the mark; the last
    // two share the reached colour.
    const Defined::HideAndSeekRewardState state = stat_ ? stat_->GetRewardState(index_) : Defined::HideAndSeekRewardState::NoClaim;
    const bool claimed = state == Defined::HideAndSeekRewardState::Claimed;
    if (Engine::GameObject* picture = goClaimable.Get()) picture->SetActive(!claimed);
    if (Engine::GameObject* mark = goClaimed.Get()) mark->SetActive(claimed);
    if (UIHideAndSeekGreyFilter* filter = grayScale.Get()) filter->SetOn(state == Defined::HideAndSeekRewardState::NoClaim);
    if (Engine::FeedbackPlayer* player = feedbacks.Get()) {
        // Stopped in the other two states, so that the effect ends once the reward has been
        // claimed.
        if (state == Defined::HideAndSeekRewardState::Claimable)
            player->PlayFeedbacks();
        else
            player->StopFeedbacks();
    }
    if (Engine::Text* text = txtCountNeeded.Get())
        text->SetColor(state == Defined::HideAndSeekRewardState::NoClaim ? clrNotYet : clrReached);
}

void UIHideAndSeekStep::OnClaim() {
    // The state is not checked here and the result of Claim is not used: the refresh reads the
    // state back, so the step shows as claimed only if the statistics say so.
    if (stat_) stat_->Claim(index_);
    RefreshUi();
}

// ---- the event dialog ----

void UIHideAndSeekEvent::DescribeType(Engine::TypeBuilder<UIHideAndSeekEvent>& t) {
    t.Field("goAllFoundTip", &UIHideAndSeekEvent::goAllFoundTip)
        .Field("uiProgressBar", &UIHideAndSeekEvent::uiProgressBar)
        .Field("rewardSpawner", &UIHideAndSeekEvent::rewardSpawner)
        .Field("targetSpawner", &UIHideAndSeekEvent::targetSpawner)
        .Field("txtStat", &UIHideAndSeekEvent::txtStat);
}

void UIHideAndSeekEvent::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    RefreshUi();
}

void UIHideAndSeekEvent::OnWillHide() {
    // Rows and steps are cleared when the dialog closes; the next OnWillShow builds them anew from
    // the current state.
    if (SpawnHelper* rows = targetSpawner.Get()) rows->Clear();
    if (SpawnHelper* steps = rewardSpawner.Get()) steps->Clear();
    UiDialog::OnWillHide();
}

void UIHideAndSeekEvent::RefreshUi() {
    // All three services are needed below, so one missing leaves the whole dialog unfilled, with
    // an error in the log, rather than half filled.
    if (!settings_ || !controller_ || !stat_) {
        TK::TKLog::LogError("[UIHideAndSeekEvent]the hide-and-seek services are missing");
        return;
    }
    if (Engine::GameObject* allFound = goAllFoundTip.Get()) allFound->SetActive(controller_->AllTargetsFound());
    if (SpawnHelper* rows = targetSpawner.Get()) {
        // Cleared first, so that a repeated refresh does not add the same characters again.
        rows->Clear();
        for (HideAndSeekTarget target : controller_->Targets())
            if (UIHideAndSeekTarget* row = rows->Spawn<UIHideAndSeekTarget>()) row->Setup(target);
    }
    if (UIProgressBar* bar = uiProgressBar.Get()) {
        // The bar's maximum is the same Total() that places the steps, so bar and steps share one
        // scale: at a total of 20, a step for 5 stands a quarter of the way along.
        bar->SetMaxValue(stat_->Total());
        bar->SetValue(stat_->Curr());
    }
    // One step per reward: the steps of an earlier showing go first.
    if (SpawnHelper* steps = rewardSpawner.Get()) {
        steps->Clear();
        // The position in Rewards is the index each step later uses to ask for its state and to
        // claim, so it has to match the order the statistics go by.
        for (std::size_t i = 0; i < settings_->Rewards.size(); ++i)
            if (UIHideAndSeekStep* step = steps->Spawn<UIHideAndSeekStep>())
                step->Setup(static_cast<std::int32_t>(i), settings_->Rewards[i].Count, stat_->Total());
    }
    if (Engine::Text* text = txtStat.Get())
        text->SetText(Engine::Format("已抓捕\n<size=36><color=#f8dea4><i>{0}</i></color></size>次", stat_->Curr()));
}

}  // namespace Brevant::UI::Events
