#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace Engine {

// Rotation as a unit quaternion. Euler angles are in degrees and compose as the
// engine does everywhere: about z first, then x, then y (q = y * x * z).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const Vector3 n = Engine::Normalized(axis);
        const float half = degrees * Mathf::kDeg2Rad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
    }
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // Hamilton product: applying the result rotates by `o` first, then by this.
    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        const Vector3 q{x, y, z};
        const Vector3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }

    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
    // For unit quaternions the inverse is the conjugate; others are normalised first.
    Quaternion Inverse() const {
        const float n = x * x + y * y + z * z + w * w;
        if (n <= 0) return Identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quaternion Normalized() const {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n <= 1e-12f) return Identity();
        return {x / n, y / n, z / n, w / n};
    }

    // Degrees in [0, 360), the inverse of Euler (z, then x, then y).
    Vector3 EulerAngles() const {
        const Quaternion q = Normalized();
        // Terms of the rotation matrix of q = y * x * z: m12 = -sin(x).
        const float sx = Mathf::Clamp(2 * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
        float ax, ay, az;
        if (std::fabs(sx) < 0.99999f) {
            ax = std::asin(sx);
            ay = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
            az = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
        } else {  // gimbal lock: put everything into y
            ax = sx > 0 ? Mathf::kPi / 2 : -Mathf::kPi / 2;
            ay = std::atan2(2 * (q.w * q.y - q.x * q.z), 1 - 2 * (q.y * q.y + q.z * q.z));
            az = 0;
        }
        auto wrap = [](float rad) {
            float d = rad * Mathf::kRad2Deg;
            d = std::fmod(d, 360.0f);
            if (d < 0) d += 360.0f;
            if (d >= 359.9999f) d = 0;
            return d;
        };
        return {wrap(ax), wrap(ay), wrap(az)};
    }

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Shortest-path interpolation, normalised.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        if (d < 0) b = {-b.x, -b.y, -b.z, -b.w}, d = -d;
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .Normalized();
        }
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }

    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b) {
        const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
        return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * Mathf::kRad2Deg;
    }
};

inline bool Approximately(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
    return Quaternion::Angle(a, b) <= tolerance * 360.0f;
}

}  // namespace Engine
