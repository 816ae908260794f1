#pragma once

#include "platform/app/HookList.h"

namespace Engine {

class FrameLoop;
class NativeBridge;

// Pumps a native bridge once a frame while alive, early in the frame (EarlyUpdate, after
// the main-thread queue's drain), so native answers reach the game before components update.
class NativeBridgePump {
public:
    static constexpr int kHookOrder = 100;

    NativeBridgePump(FrameLoop& loop, NativeBridge& bridge);
    NativeBridgePump(const NativeBridgePump&) = delete;
    NativeBridgePump& operator=(const NativeBridgePump&) = delete;

private:
    HookConnection hook_;
};

}  // namespace Engine
