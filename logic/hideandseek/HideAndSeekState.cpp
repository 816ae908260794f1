/*
 * Turns the clock's signals into an event state that others read or listen for. The first
 * calibration checks the dates, starts listening for new days and then releases whoever waits on
 * OnInitialized. A changed state goes out as a signal, an unchanged one stays silent.
 */
#include "logic/hideandseek/HideAndSeekState.h"

#include "definitions/configs/EventSettings.h"
#include "definitions/defined/Signals.h"
#include "framework/helpers/IDateTime.h"
#include "logic/signals/EventSignals.h"
#include "logic/signals/ShellSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::HideAndSeek {

ENGINE_REGISTER_TYPE(HideAndSeekState);
ENGINE_INJECTABLE(HideAndSeekState);

using Defined::HideAndSeekEventState;

void HideAndSeekState::Construct(Engine::SignalBus& signalBus_, TK::Date::IDateTime& dateTime_,
                                 Config::HideAndSeekSettings& settings_) {
    signalBus = &signalBus_;
    dateTime = &dateTime_;
    settings = &settings_;
}

void HideAndSeekState::Initialize() {
    calibrated = signalBus->Connect<Defined::Signals::OnTimeCalibratedSignal>([this] { OnTimeCalibrated(); });
}

void HideAndSeekState::OnTimeCalibrated() {
    if (hasInitialized) return;
    CheckState();
    newDay = signalBus->Connect<Signals::OnNewDayArrivedSignal>([this] { CheckState(); });
    // Set before the handlers run, so one that asks HasInitialized gets true.
    hasInitialized = true;
    onInitialized.Invoke();
}

HideAndSeekEventState HideAndSeekState::State() {
    if (state == HideAndSeekEventState::Invalid) CheckState();
    return state;
}

bool HideAndSeekState::IsOngoing() const {
    const Engine::DateTime now = dateTime->Now();
    return settings->StartDate() <= now && now <= settings->EndDate();
}

void HideAndSeekState::CheckState() {
    const HideAndSeekEventState now = IsOngoing() ? HideAndSeekEventState::Ongoing : HideAndSeekEventState::Invalid;
    if (now == state) return;
    // Stored before the signal: a listener calling State() while Invalid comes back into
    // CheckState, which must find no change and stop.
    state = now;
    signalBus->Fire(OnHideAndSeekStateChangedSignal(this));
}

}  // namespace Brevant::BusinessLogic::HideAndSeek
