#pragma once

// The switch that narrows a finished season's list to its different-view schedules. One per game
// scene, not saved: every run starts Off. Set tells every subscriber, changed or not.

#include "definitions/defined/Enums.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Event.h"

namespace Brevant::UI::Schedule {

class ScheduleDifferentViewSwitch final : public BusinessLogic::Storage::IGetValue<Defined::ScheduleDifferentViewState>,
                                          public BusinessLogic::Storage::ISetValue<Defined::ScheduleDifferentViewState> {
    ENGINE_TYPE(ScheduleDifferentViewSwitch, BusinessLogic::Storage::IGetValue<Defined::ScheduleDifferentViewState>,
                BusinessLogic::Storage::ISetValue<Defined::ScheduleDifferentViewState>)
public:
    using State = Defined::ScheduleDifferentViewState;
    State Get() const override { return isOn ? State::On : State::Off; }
    void Set(const State& state) override {
        isOn = state == State::On;
        onStateChanged.Invoke(state);
    }
    Engine::EventHandlerId Subscribe(Callback callback) override {
        return callback ? onStateChanged.Add(std::move(callback)) : Engine::EventHandlerId{};
    }
    bool Unsubscribe(Engine::EventHandlerId subscription) override { return onStateChanged.Remove(subscription); }

private:
    bool isOn = false;
    Engine::Event<State> onStateChanged;
};

}  // namespace Brevant::UI::Schedule
