#pragma once

namespace Engine {

enum class NetworkReachability {
    None = 0,          // no network
    Carrier = 1,       // a mobile data network
    LocalNetwork = 2,  // a local area network (wired or wireless)
};

// What the device reports now. A desktop build has no way to tell carrier data apart, so this is
// a process-wide setting, LocalNetwork unless a test (or a debug option) sets another value.
// Any thread may read it.
NetworkReachability GetNetworkReachability();
void SetNetworkReachability(NetworkReachability reachability);

// Sets the reachability for a scope and puts the previous value back (tests).
class ScopedNetworkReachability {
public:
    explicit ScopedNetworkReachability(NetworkReachability reachability);
    ~ScopedNetworkReachability();
    ScopedNetworkReachability(const ScopedNetworkReachability&) = delete;
    ScopedNetworkReachability& operator=(const ScopedNetworkReachability&) = delete;

private:
    NetworkReachability previous_;
};

}  // namespace Engine
