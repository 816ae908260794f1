/*
 * Provides scalar, vector and colour arithmetic as small value types and free functions, with no
 * shared state. The Mathf scalars are the base: the vector and colour versions of Lerp and
 * Approximately build on them, as does the conversion to bytes. Functions return new values,
 * except for the compound assignments, the mutable At and the velocity that SmoothDamp updates
 * through a reference. Helpers written as templates accept a type with a Magnitude method, while
 * Color has overloads of its own. Operator == compares exactly, so computed results are better
 * compared with Approximately.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

// Scalar helpers shared by layout, tweens and the game.
namespace Mathf {

inline constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 90 * kDeg2Rad is kPi / 2.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Requires min <= max for a meaningful range. A NaN value fails both comparisons and is returned
// unchanged.
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
// With t outside [0, 1] this extrapolates: from 1 to 3, t = 2 gives 1 + 2 * 2 = 5. At t = 1 the
// result equals b only up to float rounding.
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    // The equality test prevents a division by zero. A descending range works too: from 4 to 2,
    // value 2.5 gives -1.5 / -2 = 0.75.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

// Equal within a relative tolerance (absolute near zero), for results of float arithmetic.
inline bool Approximately(float a, float b, float tolerance = 1e-5f) {
    // The 1.0f in the max keeps the allowed difference from shrinking to nothing near zero. At the
    // default tolerance, values around 1000 may differ by about 0.01, values below 1 by 0.00001.
    return std::fabs(a - b) <= tolerance * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

// Steps current towards target by at most maxDelta, never overshooting.
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself, not a sum, makes the last step land exactly, so callers can test
    // for arrival with ==.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Critically damped approach of current to target that takes about smoothTime seconds;
// velocity is the caller's state between calls. Does not overshoot the target.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = kInfinity) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x). It stays between 0 and 1 for any x >= 0, so a long
    // frame cannot make the motion blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting the distance to cover. With current 0, target 100, smoothTime 0.1
    // and maxSpeed 1, change becomes -0.1 and limitedTarget 0.1, so this call aims for 0.1 instead
    // of 100. The infinite default leaves change untouched.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    // Must be computed before velocity is overwritten, because both the new velocity and the
    // result derive from the old one.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = limitedTarget + (change + temp) * decay;
    // Passing the original target would mean an overshoot: stop on it instead.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // Leftover velocity would carry the next call past the target again.
        velocity = 0.0f;
    }
    return result;
}

}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing lengths, without the square root: for (3, 4) it is 25 where Magnitude
    // is 5. Compare it with a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}
// Component 0 (x) or 1 (y), for code written once for either axis.
constexpr float& At(Vector2& v, int axis) {
    // Any axis other than 0 selects y; there is no range check. The reference points into the
    // caller's vector, so assigning to it changes that vector.
    return axis == 0 ? v.x : v.y;
}
constexpr float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Both conversions between Vector2 and Vector3 are explicit, so losing or inventing a z is
    // visible where it happens.
    constexpr explicit Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector4&) const = default;

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
};
constexpr Vector4 operator*(float s, Vector4 v) {
    return v * s;
}

// Linear RGBA in [0, 1] (values outside are allowed while blending).
struct Color {
    // A default colour is opaque black, unlike Clear(), whose alpha is 0.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // Sums and differences include alpha, so White() + White() has alpha 2. Nothing clamps here;
    // Color32::From does when converting to bytes.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scales alpha as well; follow with WithAlpha to dim a colour but keep its opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Component-wise (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// 8-bit RGBA, as stored in pictures and authored colours ("#RRGGBBAA").
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    static std::uint8_t ToByte(float v) {
        // Clamping comes first because a value outside 0 to 255 would wrap in the cast. Rounding
        // to nearest lets a byte survive ToColor and back, where truncation could lose one step;
        // 0.5 gives 127.5 and becomes 128.
        return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
    }
    static Color32 From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Vector helpers with the same names for every value type.
constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr float Dot(Vector4 a, Vector4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// The order of operands matters: x cross y is +z, y cross x is -z. Parallel vectors give zero.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A named function because the vectors' operator* takes only a scalar, unlike Color's, which also
// multiplies by component.
constexpr Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Checks only for Magnitude; the templates below also use subtraction, and some use addition and
// scaling. Color has no Magnitude and so does not match.
template <class V>
concept VectorLike = requires(V v) {
    v.Magnitude();
};

template <VectorLike V>
float Distance(V a, V b) {
    return (b - a).Magnitude();
}

// Unit vector in the same direction; zero for (near) zero vectors.
template <VectorLike V>
V Normalized(V v) {
    const float m = v.Magnitude();
    // The threshold avoids dividing by zero and blowing up rounding noise into a direction.
    // Callers must expect a zero vector, not always length 1.
    return m > 1e-5f ? v / m : V{};
}

template <VectorLike V>
constexpr V LerpUnclamped(V a, V b, float t) {
    return a + (b - a) * t;
}
template <VectorLike V>
constexpr V Lerp(V a, V b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Moves current in a straight line towards target by at most maxDistance.
template <VectorLike V>
V MoveTowards(V current, V target, float maxDistance) {
    const V delta = target - current;
    const float distance = delta.Magnitude();
    // The first test already covers a zero distance unless maxDistance is negative; the second
    // then prevents 0 / 0.
    if (distance <= maxDistance || distance == 0.0f) return target;
    // Dividing first gives the unit direction: from (0, 0) towards (3, 4) by 2.5 is (0.6, 0.8) *
    // 2.5 = (1.5, 2).
    return current + delta / distance * maxDistance;
}

// Each component is judged against its own size, not the vector's length: (1000, 0) and (1000,
// 0.001) differ, though 0.001 would pass in x.
inline bool Approximately(Vector2 a, Vector2 b, float tolerance = 1e-5f) {
    return Mathf::Approximately(a.x, b.x, tolerance) && Mathf::Approximately(a.y, b.y, tolerance);
}
inline bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
    // The conversions to Vector2 drop z, which is therefore compared separately.
    return Approximately(Vector2(a), Vector2(b), tolerance) && Mathf::Approximately(a.z, b.z, tolerance);
}
inline bool Approximately(Vector4 a, Vector4 b, float tolerance = 1e-5f) {
    return Mathf::Approximately(a.x, b.x, tolerance) && Mathf::Approximately(a.y, b.y, tolerance) &&
           Mathf::Approximately(a.z, b.z, tolerance) && Mathf::Approximately(a.w, b.w, tolerance);
}
inline bool Approximately(Color a, Color b, float tolerance = 1e-5f) {
    return Mathf::Approximately(a.r, b.r, tolerance) && Mathf::Approximately(a.g, b.g, tolerance) &&
           Mathf::Approximately(a.b, b.b, tolerance) && Mathf::Approximately(a.a, b.a, tolerance);
}

// Blends alpha independently of the colour channels, without premultiplying: halfway from Clear()
// to White() is 0.5 in all four.
inline constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return a + (b - a) * t;
}
inline constexpr Color Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

}  // namespace Engine
