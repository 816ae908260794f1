#pragma once

// Whether the hide-and-seek event runs now: Ongoing while the game clock's now lies within the
// settings' start and end dates (both ends included). Computed at the first calibration of the
// clock, then on every new day, and again whenever it is read while Invalid, so an event that
// begins while the game runs is noticed at the next question. NotInit until the first
// calibration, which counts as not running. Not saved.

#include <functional>

#include "definitions/configs/EventSettings.h"
#include "definitions/defined/Enums.h"
#include "framework/helpers/IDateTime.h"
#include "platform/core/Event.h"
#include "platform/di/Initializable.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::HideAndSeek {

class HideAndSeekState final : public Engine::IInitializable {
    ENGINE_TYPE(HideAndSeekState, Engine::IInitializable)
public:
    void Construct(Engine::SignalBus& signalBus, TK::Date::IDateTime& dateTime, Config::HideAndSeekSettings& settings);
    // Waits for the clock's first calibration.
    void Initialize() override;

    // The stored state; while Invalid the dates are checked first.
    Defined::HideAndSeekEventState State();
    bool IsOngoing() const;
    // Stores the state of now; OnHideAndSeekStateChangedSignal when it changed.
    void CheckState();
    bool HasInitialized() const { return hasInitialized; }
    // Run once, after the first calibration's check. A handler added later is not run.
    Engine::Event<>& OnInitialized() { return onInitialized; }

private:
    void OnTimeCalibrated();

    Defined::HideAndSeekEventState state = Defined::HideAndSeekEventState::NotInit;
    bool hasInitialized = false;
    Engine::Event<> onInitialized;
    Engine::SignalBus* signalBus = nullptr;
    TK::Date::IDateTime* dateTime = nullptr;
    Config::HideAndSeekSettings* settings = nullptr;
    Engine::SignalConnection calibrated;
    Engine::SignalConnection newDay;
};

}  // namespace Brevant::BusinessLogic::HideAndSeek
