/*
 * Shows the battery smith item's running batch and passes the player's claim and speed-up presses
 * on to it. Showing the app connects three signals and draws once; a redraw reads the item, sets
 * the view's controls, then follows whichever of the two timers is ticking. Between redraws, timer
 * updates change only the texts and the bar. A timer's end, a can-claim or can-speed-up signal, or
 * an accepted press redraws everything. Hiding or destroying the app drops both the timer
 * subscriptions and the signals.
 */
#include "ui/shop/UIBatterySmith.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "definitions/dialogs/ITipUi.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/batterysmith/BatterySmith.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "platform/animation/Animator.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "ui/widgets/ItemWidgets.h"
#include "ui/widgets/TimeSpanFormatter.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIBatterySmithState);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIBatterySmith);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIBatterySmith);

namespace {
// The lambda runs once during static initialisation. The strings are the lookup keys, so they have
// to stay as they are even if the methods are renamed.
const bool kInvokables = [] {
    using Brevant::UI::Shop::UIBatterySmith;
    Engine::RegisterInvokable<UIBatterySmith>("OnTryToClaim", &UIBatterySmith::OnTryToClaim);
    Engine::RegisterInvokable<UIBatterySmith>("OnTryToSpeedUp", &UIBatterySmith::OnTryToSpeedUp);
    return true;
}();
}  // namespace

namespace Brevant::UI::Shop {

using BusinessLogic::BatterySmith;
using Defined::TipUiType;

// ---- the view ----

void UIBatterySmithState::DescribeType(Engine::TypeBuilder<UIBatterySmithState>& t) {
    t.Field("goRootAssembleTimer", &UIBatterySmithState::goRootAssembleTimer)
        .Field("txtAssembleTimer", &UIBatterySmithState::txtAssembleTimer)
        .Field("txtProgress", &UIBatterySmithState::txtProgress)
        .Field("progressBar", &UIBatterySmithState::progressBar)
        .Field("goRootClaim", &UIBatterySmithState::goRootClaim)
        .Field("goCanSpeedUp", &UIBatterySmithState::goCanSpeedUp)
        .Field("goCanNotSpeedUp", &UIBatterySmithState::goCanNotSpeedUp)
        .Field("animator", &UIBatterySmithState::animator)
        .Field("txtSpeedUpTimer", &UIBatterySmithState::txtSpeedUpTimer)
        .Field("idleTriggerName", &UIBatterySmithState::idleTriggerName);
}

// Hides the countdown root, which stays hidden until SetAssembleTimerText turns it on again. The
// bar's maximum of 100 lets SetAssembleProgress pass a percentage straight through.
void UIBatterySmithState::OnReset() {
    if (Engine::Text* text = txtAssembleTimer.Get()) text->SetText(std::string());
    if (Engine::Text* text = txtSpeedUpTimer.Get()) text->SetText(std::string());
    if (Engine::GameObject* root = goRootAssembleTimer.Get()) root->SetActive(false);
    if (UIProgressBar* bar = progressBar.Get()) bar->SetMaxValue(100);
}

void UIBatterySmithState::RefreshUi(bool canClaim, bool canSpeedUp, std::function<void()> refresh) {
    refresh_ = std::move(refresh);
    // The reset has to come before any timer text is written, since it would wipe that text.
    OnReset();
    if (Engine::Animator* a = animator.Get(); a && !idleTriggerName.empty()) a->SetTrigger(idleTriggerName);
    // A claimable batch wins over a possible speed-up: both speed-up looks are hidden, whatever
    // canSpeedUp says.
    if (canClaim) {
        SetAssembleProgress(100);
        if (Engine::GameObject* go = goRootClaim.Get()) go->SetActive(true);
        if (Engine::GameObject* go = goCanSpeedUp.Get()) go->SetActive(false);
        if (Engine::GameObject* go = goCanNotSpeedUp.Get()) go->SetActive(false);
        return;
    }
    if (Engine::GameObject* go = goRootClaim.Get()) go->SetActive(false);
    // While assembling, exactly one of the two speed-up looks is active.
    if (Engine::GameObject* go = goCanSpeedUp.Get()) go->SetActive(canSpeedUp);
    if (Engine::GameObject* go = goCanNotSpeedUp.Get()) go->SetActive(!canSpeedUp);
}

void UIBatterySmithState::SetAssembleProgress(std::int32_t progress) {
    // The text and the bar share the clamped value, so -5 shows as 0% and 130 as 100%.
    progress_ = std::clamp(progress, 0, 100);
    if (Engine::Text* text = txtProgress.Get()) text->SetText(Engine::Format("{0}%", progress_));
    if (UIProgressBar* bar = progressBar.Get()) bar->SetValue(progress_);
}

void UIBatterySmithState::SetAssembleTimerText(const std::string& text) {
    if (Engine::GameObject* root = goRootAssembleTimer.Get()) root->SetActive(true);
    if (Engine::Text* t = txtAssembleTimer.Get()) t->SetText(text);
}

void UIBatterySmithState::SetSpeedUpTimerText(const std::string& text) {
    if (Engine::Text* t = txtSpeedUpTimer.Get()) t->SetText(text);
}

// ---- the app ----

void UIBatterySmith::DescribeType(Engine::TypeBuilder<UIBatterySmith>& t) {
    t.Field("state", &UIBatterySmith::state).Field("animator", &UIBatterySmith::animator);
}

// Can be null, so callers check the result before using it.
BatterySmith* UIBatterySmith::Smith() const { return itemUpdater_ ? itemUpdater_->GetItem<BatterySmith>(kSmithId) : nullptr; }

void UIBatterySmith::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    // Dropping the old connections first keeps one handler per signal even if the app is shown
    // twice without being hidden.
    canClaimListening_.Disconnect();
    canSpeedUpListening_.Disconnect();
    speedUpListening_.Disconnect();
    if (signalBus_) {
        // The handlers capture a Ref instead of a bare this and test it on each signal, so they do
        // nothing once it no longer resolves.
        const Engine::Ref<UIBatterySmith> self(this);
        canClaimListening_ = signalBus_->Connect<BusinessLogic::OnBatterySmithCanClaimSignal>([self](const auto&) {
            if (UIBatterySmith* app = self.Get()) app->RefreshUi();
        });
        canSpeedUpListening_ = signalBus_->Connect<BusinessLogic::OnBatterySmithCanSpeedUpSignal>([self](const auto&) {
            if (UIBatterySmith* app = self.Get()) app->RefreshUi();
        });
        speedUpListening_ = signalBus_->Connect<BusinessLogic::OnBatterySmithSpeedUpSignal>([self](const auto& s) {
            if (UIBatterySmith* app = self.Get()) app->OnSpeedUp(s.TimeConsumed);
        });
    }
    RefreshUi();
}

void UIBatterySmith::OnWillHide() {
    Unwatch();
    UIApp::OnWillHide();
}

void UIBatterySmith::OnDestroy() {
    // The timer service keeps its watchers by address.
    Unwatch();
    UIApp::OnDestroy();
}

// Unsubscribes from both timers without checking which were followed, because RefreshUi subscribes
// only to those ticking at the time.
void UIBatterySmith::Unwatch() {
    if (timer_) {
        timer_->Unsubscribe(BatterySmith::AssembleTimerId, this);
        timer_->Unsubscribe(BatterySmith::SpeedUpTimerId, this);
    }
    canClaimListening_.Disconnect();
    canSpeedUpListening_.Disconnect();
    speedUpListening_.Disconnect();
}

void UIBatterySmith::RefreshUi() {
    const BatterySmith* smith = Smith();
    UIBatterySmithState* view = state.Get();
    if (!view) return;
    view->GetGameObject().SetActive(true);
    const Engine::Ref<UIBatterySmith> self(this);
    // Without a smith both flags are false, which gives the assembling look with the speed-up
    // unavailable.
    view->RefreshUi(smith && smith->ClaimableCount() > 0, smith && smith->CanSpeedUp(), [self] {
        if (UIBatterySmith* app = self.Get()) app->RefreshUi();
    });
    if (!timer_) return;
    for (std::int32_t id : {BatterySmith::AssembleTimerId, BatterySmith::SpeedUpTimerId}) {
        // A timer that isn't ticking is passed over, so its text stays empty after the view's
        // reset.
        if (!timer_->IsTicking(id)) continue;
        // Writes the first value now, so the countdown isn't blank until the timer's next update.
        OnTimerUpdate(id, timer_->RemainTime(id));
        timer_->Subscribe(id, this);
    }
}

void UIBatterySmith::OnTimerUpdate(std::int32_t timerId, float remainSeconds) {
    UIBatterySmithState* view = state.Get();
    if (!view) return;
    if (timerId == BatterySmith::AssembleTimerId) {
        view->SetAssembleTimerText(FormatTime(remainSeconds));
        const BatterySmith* smith = Smith();
        const std::int32_t cost = smith ? smith->TimeCost() : 0;
        // Guards the division when the smith is missing or its time cost is zero.
        if (cost > 0) {
            // With a cost of 600 and 450.5 seconds left, 149.5 / 600 * 100 is about 24.9 and shows
            // as 24%. Rounding down keeps the bar below full while time remains: 0.5 seconds left
            // gives 99%.
            view->SetAssembleProgress(static_cast<std::int32_t>(std::floor((cost - remainSeconds) / cost * 100)));
        }
    } else if (timerId == BatterySmith::SpeedUpTimerId) {
        view->SetSpeedUpTimerText("下次加速还有" + FormatTime(remainSeconds));
    }
}

void UIBatterySmith::OnTimerFinish(std::int32_t timerId) {
    // Either timer's end can change which controls apply, so the whole view is redrawn from the
    // item.
    if (timerId == BatterySmith::AssembleTimerId || timerId == BatterySmith::SpeedUpTimerId) RefreshUi();
}

void UIBatterySmith::OnTryToClaim() {
    BatterySmith* smith = Smith();
    // The count is read again at the press instead of relying on what was last drawn. A missing
    // smith gets the same warning as an unfinished batch.
    if (!smith || smith->ClaimableCount() <= 0) {
        if (tipUi_) tipUi_->Show("小电池尚未就绪", TipUiType::Warning);
        return;
    }
    smith->Claim();
    RefreshUi();
}

void UIBatterySmith::OnTryToSpeedUp() {
    BatterySmith* smith = Smith();
    if (!smith || !smith->CanSpeedUp()) {
        if (tipUi_) tipUi_->Show("加速冷却中……", TipUiType::Warning);
        return;
    }
    smith->SpeedUp();
    // The redraw picks up the shortened countdown. The animation and the tip are left to
    // OnSpeedUp, which runs on the speed-up signal.
    RefreshUi();
}

void UIBatterySmith::OnSpeedUp(std::int32_t timeConsumed) {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("speed");
    // timeConsumed is in seconds and the integer division drops a part minute: 1800 gives 30, 90
    // gives 1.
    if (tipUi_) tipUi_->Show(Engine::Format("加速{0}分钟", timeConsumed / 60), TipUiType::Normal);
}

std::string UIBatterySmith::FormatTime(float seconds) {
    // Negative time becomes zero and the fraction is cut off before formatting, so 7199.9 reads
    // 01:59:59 and not 02:00:00.
    const auto whole = static_cast<std::int64_t>(std::max(0.0f, seconds));
    return TimeSpanFormatter().GetFormattedTimeHMSAutoOmitH(Engine::TimeSpan::FromSeconds(static_cast<double>(whole)));
}

}  // namespace Brevant::UI::Shop
