#pragma once

#include <memory>

#include "platform/di/SignalToken.h"

namespace Engine {

namespace detail {
struct SignalBusState;
}

// A subscription that ends with its owner: destroying (or reassigning) the connection
// unsubscribes. It refers to its bus weakly, so it may outlive the bus harmlessly.
class [[nodiscard]] SignalConnection {
public:
    SignalConnection() = default;
    SignalConnection(SignalConnection&& other) noexcept;
    SignalConnection& operator=(SignalConnection&& other) noexcept;
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;
    ~SignalConnection() { Disconnect(); }

    // Unsubscribes if still subscribed; safe to call again or after the bus is gone.
    void Disconnect();
    bool IsConnected() const;
    SignalToken Token() const { return token_; }

private:
    friend class SignalBus;
    SignalConnection(std::weak_ptr<detail::SignalBusState> bus, SignalToken token)
        : bus_(std::move(bus)), token_(token) {}

    std::weak_ptr<detail::SignalBusState> bus_;
    SignalToken token_;
};

}  // namespace Engine
