#pragma once

#include <cstdint>

namespace Engine {

// Which clock advances a tween. The frame loop calls TweenManager::Update once per kind:
// Normal with scaled delta time, Late with scaled delta time after the late phase, Fixed with
// the fixed step, Unscaled with real (unscaled) delta time.
enum class UpdateType : std::uint8_t { Normal, Late, Fixed, Unscaled };
inline constexpr int kUpdateTypeCount = 4;

// How a tween with several loops starts each new loop.
enum class LoopType : std::uint8_t {
    Restart,      // from the start values again
    Yoyo,         // back and forth
    Incremental,  // continues from where the previous loop ended (sequences: like Restart)
};

}  // namespace Engine
