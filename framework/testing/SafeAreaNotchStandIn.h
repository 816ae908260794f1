#pragma once

#include <memory>
#include <mutex>

#include "platform/device/JavaProxy.h"
#include "platform/device/JavaValue.h"
#include "platform/device/NativeBridge.h"

namespace TK::Testing {

// The phone's notch bridge, simulated: an older (or newer) Android, a notch of some height, read
// at once or only after the bridge calls back. The callback object the game hands over is kept so
// that a test can call it, also from another thread, as the phone would.
class SafeAreaNotchStandIn {
public:
    bool lowerToPie = true;
    bool notchReady = false;
    int notchHeight = 80;

    // Registers the stand-in's class on the bridge (false when one is there already).
    bool Install(Engine::NativeBridge& bridge);
    // The callback given to setCallback, or null.
    std::shared_ptr<Engine::JavaProxy> Callback() const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<Engine::JavaProxy> callback_;
    Engine::JavaObject instance_;
};

}  // namespace TK::Testing
