/*
 * Keeps one process-wide value in an atomic; the scoped class saves it on entry and writes it back
 * on exit.
 */
#include "platform/net/NetworkReachability.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<NetworkReachability> g_reachability{NetworkReachability::LocalNetwork};
}  // namespace

NetworkReachability GetNetworkReachability() {
    // Relaxed order is enough, as no other data is published with the value.
    return g_reachability.load(std::memory_order_relaxed);
}

void SetNetworkReachability(NetworkReachability reachability) {
    g_reachability.store(reachability, std::memory_order_relaxed);
}

ScopedNetworkReachability::ScopedNetworkReachability(NetworkReachability reachability)
    : previous_(GetNetworkReachability()) {
    SetNetworkReachability(reachability);
}

ScopedNetworkReachability::~ScopedNetworkReachability() {
    SetNetworkReachability(previous_);
}

}  // namespace Engine
