#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// Standard easing curves. Unset means "the manager's default ease" when given to a tween.
enum class Ease : std::uint8_t {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float kEaseDefaultOvershoot = 1.70158f;  // back: about 10 % overshoot
inline constexpr float kEaseDefaultAmplitude = 1.0f;      // elastic

// Eased fraction for t in [0, 1] (t is clamped); f(0) = 0 and f(1) = 1 for every curve, while
// back and elastic leave [0, 1] in between. Back uses the standard overshoot, elastic an
// amplitude of 1 and a period of 0.3 (0.45 for in-out).
float EaseValue(Ease ease, float t);

// Same with explicit parameters: overshootOrAmplitude is the back overshoot or the elastic
// amplitude (values below 1 count as 1); period applies to elastic only, 0 = standard period.
// Other curves ignore both.
float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period);

// "InOutQuint" and so on, as authored in settings; Unset is "Unset".
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Engine
