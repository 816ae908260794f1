#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace Engine {

// How a value type is tweened: as up to four floats blended component by component.
// Specialise for another type to tween it with To/FromTo.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr int kComponents = 1;
    static void Store(float v, float* out) { out[0] = v; }
    static float Load(const float* in) { return in[0]; }
};

// Ints blend as floats and are rounded to the nearest whole number when written.
template <>
struct TweenValueTraits<int> {
    static constexpr int kComponents = 1;
    static void Store(int v, float* out) { out[0] = static_cast<float>(v); }
    static int Load(const float* in) { return static_cast<int>(std::lround(in[0])); }
};

template <>
struct TweenValueTraits<Vector2> {
    static constexpr int kComponents = 2;
    static void Store(Vector2 v, float* out) { out[0] = v.x, out[1] = v.y; }
    static Vector2 Load(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValueTraits<Vector3> {
    static constexpr int kComponents = 3;
    static void Store(Vector3 v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
    static Vector3 Load(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValueTraits<Vector4> {
    static constexpr int kComponents = 4;
    static void Store(Vector4 v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w; }
    static Vector4 Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr int kComponents = 4;
    static void Store(Color c, float* out) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }
    static Color Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// Blended in 0..255 and rounded (and clamped) when written.
template <>
struct TweenValueTraits<Color32> {
    static constexpr int kComponents = 4;
    static void Store(Color32 c, float* out) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }
    static Color32 Load(const float* in) {
        return Color32::From({in[0] / 255.0f, in[1] / 255.0f, in[2] / 255.0f, in[3] / 255.0f});
    }
};

}  // namespace Engine
