#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

// One key of an authored curve. Tangents are slopes (value per unit of time); an infinite
// tangent on either side of a segment makes that segment hold its first key's value (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

// Key-framed curve evaluated with cubic Hermite segments. Outside its keys it holds the
// first or last value (clamp). Used as custom tween eases and as authored settings.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of keys with equal times the first one is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // Straight line between two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: starts and ends slowly.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // Index of the new key, or -1 when a key already sits at that time (the curve is unchanged).
    int AddKey(const Keyframe& key);
    // False when the index is out of range.
    bool RemoveKey(int index);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
