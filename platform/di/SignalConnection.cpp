/*
 * Ties one subscription to a movable owner, locking a weak reference to the bus state whenever it
 * needs the bus.
 */
#include "platform/di/SignalConnection.h"

#include <utility>

#include "platform/di/SignalBus.h"

namespace Engine {

SignalConnection::SignalConnection(SignalConnection&& other) noexcept
    : bus_(std::move(other.bus_)), token_(std::exchange(other.token_, SignalToken{})) {}

SignalConnection& SignalConnection::operator=(SignalConnection&& other) noexcept {
    // Without this check, assigning a connection to itself would disconnect it.
    if (this != &other) {
        Disconnect();
        bus_ = std::move(other.bus_);
        token_ = std::exchange(other.token_, SignalToken{});
    }
    return *this;
}

void SignalConnection::Disconnect() {
    // Both members are emptied before the removal, so a repeated call finds no token and does
    // nothing.
    SignalToken token = std::exchange(token_, SignalToken{});
    std::shared_ptr<detail::SignalBusState> bus = bus_.lock();
    bus_.reset();
    if (bus && token) detail::RemoveToken(*bus, token);
}

bool SignalConnection::IsConnected() const {
    std::shared_ptr<detail::SignalBusState> bus = bus_.lock();
    return bus && detail::HasToken(*bus, token_);
}

}  // namespace Engine
