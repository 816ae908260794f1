#pragma once

#include <string_view>

#include "platform/reflection/Type.h"

namespace Engine {

// What a playhead does past the end of its clip.
enum class WrapMode {
    // The clip's own mode (for a clip: Once).
    Default = 0,
    // Plays to the end and stops there (a legacy state then stops and rewinds; its pose stays at the end).
    Once = 1,
    Loop = 2,
    // Forward, backward, forward...
    PingPong = 4,
    // Holds the last frame and keeps playing.
    ClampForever = 8,
};

// The time inside a clip of `length` seconds for a playhead at `time` (which keeps growing
// past the end): clamped for Once and ClampForever, wrapped for Loop, folded for PingPong.
double WrapClipTime(double time, double length, WrapMode mode);

// "Once", "Loop", "PingPong", "ClampForever" ("Clamp" is Once); false for anything else.
bool WrapModeFromName(std::string_view name, WrapMode& out);

}  // namespace Engine

ENGINE_ENUM(Engine::WrapMode, Default, Once, Loop, PingPong, ClampForever);
