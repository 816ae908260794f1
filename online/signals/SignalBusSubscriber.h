#pragma once

#include <functional>

#include "platform/di/SignalBus.h"
#include "platform/di/SignalConnection.h"

namespace Brevant::Support {

// Waits until two kinds of signal have both fired, then calls back on every later firing of
// either (the flags are never reset by firing). One callback at a time; Subscribe restarts.
class SignalBusSubscriber {
public:
    explicit SignalBusSubscriber(Engine::SignalBus& signalBus) : signalBus_(signalBus) {}

    template <class First, class Second>
    void Subscribe(std::function<void()> callback) {
        Unsubscribe();
        states_[0] = states_[1] = false;
        callback_ = std::move(callback);
        first_ = signalBus_.Connect<First>([this] { Fired(0); });
        second_ = signalBus_.Connect<Second>([this] { Fired(1); });
    }

    void Unsubscribe() {
        callback_ = nullptr;
        first_ = {};
        second_ = {};
    }

private:
    void Fired(int which) {
        states_[which] = true;
        if (states_[0] && states_[1] && callback_) callback_();
    }

    Engine::SignalBus& signalBus_;
    std::function<void()> callback_;
    bool states_[2] = {false, false};
    Engine::SignalConnection first_, second_;
};

}  // namespace Brevant::Support
