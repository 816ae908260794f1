#pragma once

#include <cmath>
#include <cstdint>

namespace TK::Extensions {

struct MathExtensions {
    // min(max, max(min, value)): max when min > max.
    static float MinMax(float value, float min, float max) { return std::fmin(max, std::fmax(min, value)); }
    // One step of `amount` from `from` towards `to`, never past it.
    static float Approach(float from, float to, float amount) {
        return from < to ? std::fmin(from + amount, to) : std::fmax(from - amount, to);
    }
    // Not clamped.
    static float Remap(float value, float min, float max, float remapMin, float remapMax) {
        return (value - min) / (max - min) * (remapMax - remapMin) + remapMin;
    }
    // Rounded to `numberOfDecimals` places (scale 10^n); halves go to the even neighbour.
    static float RoundToDecimal(float value, std::int32_t numberOfDecimals) {
        if (numberOfDecimals <= 0) return std::nearbyint(value);
        const float scale = std::pow(10.0f, static_cast<float>(numberOfDecimals));
        return std::nearbyint(value * scale) / scale;
    }
};

struct LerpHelper {
    // The fraction of the remaining distance a damped motion covers in `elapsed` seconds.
    static float GetDampenFactor(float damping, float elapsed) {
        return damping < 0 ? 1.0f : 1.0f - std::exp(-damping * elapsed);
    }
};

}  // namespace TK::Extensions
