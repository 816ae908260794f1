/*
 * Runs Pump in the loop's EarlyUpdate through a hook that holds the bridge by reference, so the
 * bridge must outlive it.
 */
#include "platform/device/NativeBridgePump.h"

#include "platform/app/FrameLoop.h"
#include "platform/device/NativeBridge.h"

namespace Engine {

NativeBridgePump::NativeBridgePump(FrameLoop& loop, NativeBridge& bridge)
    : hook_(loop.AddHook(
          FramePhase::EarlyUpdate, [&bridge] { bridge.Pump(); }, kHookOrder)) {}

}  // namespace Engine
