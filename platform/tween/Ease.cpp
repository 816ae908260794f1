/*
 * Turns a fraction of elapsed time into an eased fraction with one closed formula per curve, and
 * maps curves to their names and back. The short EaseValue passes zeros to the long one, which
 * reads them as "use the standard values". The long one clamps its input first, so the formulas
 * and the bounce and elastic helpers work on a known range. Both name lookups share one table
 * indexed by the enum value. Nothing here keeps state between calls.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

#include "platform/core/Math.h"

namespace Engine {

namespace {

constexpr float kPi = Mathf::kPi;

// Four parabolas of equal steepness, for t in [0, 1]. Since n equals d squared, the arcs meet at
// exactly 1, at t = 1/d, 2/d and 2.5/d, and the last one ends at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Moves the arc's lowest point to zero. For t = 0.5 this leaves -0.125/d, so the result is
        // 0.015625 + 0.75 = 0.765625.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic phase shift so that the curve passes through its end point.
float ElasticShift(float amplitude, float period) {
    // The amplitude must be at least 1, or asin gets an argument above 1 and yields NaN. Amplitude
    // 1 gives a quarter period, such as 0.075 for 0.3; amplitude 2 gives a twelfth.
    return period / (2 * kPi) * std::asin(1 / amplitude);
}

constexpr std::array<std::string_view, 32> kNames = {
    "Unset",        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart",
    "InQuint",      "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",
    "OutCirc",      "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic",
    "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce",
};
// This checks the length only; the order of the names has to follow the enum by hand.
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1);

}  // namespace

float EaseValue(Ease ease, float t) {
    return EaseValue(ease, t, 0.0f, 0.0f);
}

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
    t = Mathf::Clamp01(t);
    // Zero, a negative value and NaN all fail the comparison and select the default.
    const float s = overshootOrAmplitude > 0 ? overshootOrAmplitude : kEaseDefaultOvershoot;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;

        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;

        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The first half is the in curve at double speed and half height, the second its
            // mirror image: 0.25 gives 0.125 and 0.75 gives 0.875. The higher powers below work
            // alike, with factors 4, 8 and 16.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;

        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;

        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;

        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;

        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the end is set by hand;
            // the other exponential curves do likewise.
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;

        case Ease::InCirc:
            // The clamp above keeps the root's argument from going negative.
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;

        case Ease::InBack:
            // Below zero while t < s / (s + 1), which is about 0.63 for the default; the lowest
            // value is about -0.1.
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Each half is scaled to half height, which would halve the dip too. The default
            // becomes about 2.595, whose dip of 0.2 is halved to the same 0.1 as InBack.
            const float c = s * 1.525f;
            if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }

        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            // The wave has not fully died down at its far end, so both ends are returned outright.
            if (t == 0 || t == 1) return t;
            const float a = overshootOrAmplitude >= 1 ? overshootOrAmplitude : kEaseDefaultAmplitude;
            const float p = period > 0 ? period : (ease == Ease::InOutElastic ? 0.45f : 0.3f);
            const float shift = ElasticShift(a, p);
            const float w = 2 * kPi / p;
            if (ease == Ease::InElastic)
                return -(a * std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - shift) * w));
            if (ease == Ease::OutElastic) return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * w) + 1;
            // u runs from -1 to 1, and both halves give 0.5 at u = 0, so they join without a jump.
            const float u = 2 * t - 1;
            if (u < 0) return -0.5f * a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * w);
            return 0.5f * a * std::pow(2.0f, -10 * u) * std::sin((u - shift) * w) + 1;
        }

        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then acts as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Unset");
}

// Matches the exact spelling, case included. "Unset" is found like the others; an unknown name
// gives no value.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace Engine
