/*
 * Picks the day's hiding targets and reveals them one at a time as the player moves between pages.
 * Once the event state is initialised, Start subscribes to the new-day signal and refills the
 * targets if the stored day is not today. TryShow counts requests until the drawn thresholds are
 * met, then hands out a target and locks; OnTargetFound unlocks, removes the target and announces
 * it.
 */
#include "logic/hideandseek/HideAndSeekDailyController.h"

#include <algorithm>

#include "definitions/configs/EventSettings.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/helpers/IDateTime.h"
#include "framework/logging/TKLog.h"
#include "logic/hideandseek/HideAndSeekState.h"
#include "logic/signals/EventSignals.h"
#include "logic/signals/ShellSignals.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::HideAndSeek {

ENGINE_REGISTER_TYPE(HideAndSeekDailyController);
ENGINE_INJECTABLE(HideAndSeekDailyController);

using Defined::HideAndSeekEventState;
using Defined::HideAndSeekPage;
using Defined::HideAndSeekTarget;

namespace {
// Both ends included.
std::int32_t DrawInclusive(const Config::IntPair& range) {
    // Range leaves out its upper end, so a pair of 2 and 4 is drawn as Range(2, 5) and gives 2, 3
    // or 4.
    return Engine::Random::Global().Range(range.x, range.y + 1);
}
}  // namespace

void HideAndSeekDailyController::Construct(Config::HideAndSeekSettings& settings_, HideAndSeekState& eventState_,
                                           Engine::SignalBus& signalBus_, TK::Date::IDateTime& dateTime_) {
    settings = &settings_;
    eventState = &eventState_;
    signalBus = &signalBus_;
    dateTime = &dateTime_;
}

void HideAndSeekDailyController::OnLoaded() {
    PersistableObject::OnLoaded();
    if (eventState->HasInitialized()) {
        // Drops a connection left by an earlier load, so that it cannot run Start a second time.
        startWhenInitialized.Disconnect();
        Start();
    } else {
        startWhenInitialized = eventState->OnInitialized().Connect([this] { Start(); });
    }
}

bool HideAndSeekDailyController::IsOngoing() const {
    return eventState->State() == HideAndSeekEventState::Ongoing;
}

void HideAndSeekDailyController::Start() {
    newDay = signalBus->Connect<Signals::OnNewDayArrivedSignal>(
        [this](const Signals::OnNewDayArrivedSignal& s) { OnNewDayArrived(s.DateTime); });
    // Drawn before the early returns, since these skip Reset and the thresholds would otherwise
    // not be set here.
    DrawNeeds();
    if (!IsOngoing()) return;
    const std::int64_t now = dateTime->Today().Ticks();
    // Same day as the stored one: the targets are kept, so those already found do not come back.
    if (today == now) return;
    today = now;
    Reset();
}

void HideAndSeekDailyController::OnNewDayArrived(TK::Date::IDateTime* clock) {
    // A signal without a clock falls back on the controller's own.
    today = (clock ? clock : dateTime)->Today().Ticks();
    if (IsOngoing()) Reset();
}

void HideAndSeekDailyController::Reset() {
    allTargets.clear();
    // Whole days since the start choose the candidates: with a start on 1 May, 3 May asks for day
    // 2.
    const Engine::TimeSpan sinceStart = Engine::DateTime(today) - settings->StartDate();
    const Config::HideAndSeekSettings::ShowCandidates* candidates = settings->GetCandidates(sinceStart.Days());
    if (!candidates || candidates->Targets.empty()) {
        TK::TKLog::LogWarning("[HideAndSeekDailyController]第{0}天没有候选目标，今天无人躲藏", sinceStart.Days());
    } else {
        auto pick = TK::Extensions::ListExtensions::RandomPick(candidates->Targets, kTargetsPerDay);
        allTargets.assign(pick->begin(), pick->end());
    }
    // hideTargets shrinks as targets are found, while allTargets keeps the day's full pick. With
    // no candidates both are empty and TryShow refuses.
    hideTargets = allTargets;
    ResetVisits();
}

void HideAndSeekDailyController::DrawNeeds() {
    pageNeeded = DrawInclusive(settings->UniquePageRange);
    requestNeeded = DrawInclusive(settings->RequestCountRange);
}

void HideAndSeekDailyController::ResetVisits() {
    DrawNeeds();
    visitedPages.clear();
    requestCount = 0;
}

// With 2 pages and 3 requests needed, calls for pages A, A, B return false, false, true. Calls
// refused by the first check are not counted.
bool HideAndSeekDailyController::TryShow(HideAndSeekPage page, HideAndSeekTarget& target) {
    target = HideAndSeekTarget::NotSpecified;
    if (!IsOngoing() || hideTargets.empty() || isLocking) return false;
    visitedPages.insert(page);
    ++requestCount;
    if (static_cast<std::int32_t>(visitedPages.size()) < pageNeeded || requestCount < requestNeeded) return false;
    // The target stays in the list until it is found; the lock keeps a second one from being shown
    // meanwhile.
    target = hideTargets.back();
    isLocking = true;
    ResetVisits();
    return true;
}

// The lock is released even if the target is not in the list, but the signal fires only when one
// is removed, so a repeated report is silent.
void HideAndSeekDailyController::OnTargetFound(HideAndSeekTarget target) {
    isLocking = false;
    auto it = std::find(hideTargets.begin(), hideTargets.end(), target);
    if (it == hideTargets.end()) return;
    hideTargets.erase(it);
    signalBus->Fire(OnHideAndSeekFoundSignal(target));
}

// True for any target not hiding now, including one that was not picked today.
bool HideAndSeekDailyController::IsTargetFound(HideAndSeekTarget target) const {
    return std::find(hideTargets.begin(), hideTargets.end(), target) == hideTargets.end();
}

}  // namespace Brevant::BusinessLogic::HideAndSeek
