#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/scene/Component.h"

namespace Engine::Testing {

// A component with animatable properties "x" and "y" and event members that record their
// calls: OnHit(), OnCount(int), OnScale(float), OnSay(string). `onHit` runs inside OnHit (to
// destroy or disable things from an event).
class AnimationProbe : public Component {
    ENGINE_TYPE(AnimationProbe, Component)

public:
    float x = 0;
    float y = 0;
    int writes = 0;
    std::vector<std::string> calls;
    std::function<void(AnimationProbe&)> onHit;

    void OnHit();
    void OnCount(int n) { calls.push_back("OnCount(" + std::to_string(n) + ")"); }
    void OnScale(float f) { calls.push_back("OnScale(" + std::to_string(f).substr(0, 4) + ")"); }
    void OnSay(const std::string& s) { calls.push_back("OnSay(" + s + ")"); }
};

// Inherits the animatable "x" and "y" and the event members.
class DerivedAnimationProbe : public AnimationProbe {
    ENGINE_TYPE(DerivedAnimationProbe, AnimationProbe)
};

// Registers the probes' properties, events and classes (once; call it before using them).
void RegisterAnimationProbe();

// A curve of "x" on the probe at `path`, straight from (0, from) to (length, to).
inline void AddProbeCurve(AnimationClip& clip, std::string path, float from, float to, float length,
                          std::string property = "x") {
    clip.SetCurve(std::move(path), "AnimationProbe", std::move(property),
                  AnimationCurve::Linear(0, from, length, to));
}

}  // namespace Engine::Testing
