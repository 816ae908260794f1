#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/Forward.h"
#include "platform/animation/WrapMode.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Result.h"
#include "platform/scene/Forward.h"

namespace Engine {

class JsonValue;

// One animated property: which object (a path of child names below the animated object,
// "" for the object itself), which class on it ("GameObject" for the object, else a
// component class by its reflected name; subclasses count) and which property (a name
// registered with AnimationBindings), and the curve of its value over the clip's time.
struct AnimationCurveBinding {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;
};

// Key-framed animation: curves bound to properties, and events at clip times. Built in code
// or read from JSON (FromJson, below), then shared read-only by the components that play it.
class AnimationClip {
public:
    explicit AnimationClip(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Seconds: the set length, else the time of the last key or event.
    double Length() const;
    // A negative length goes back to the automatic one.
    void SetLength(double seconds) { length_ = seconds; }
    float FrameRate() const { return frameRate_; }
    void SetFrameRate(float fps) { frameRate_ = fps; }
    // Once unless set; Default counts as Once.
    WrapMode GetWrapMode() const { return wrapMode_ == WrapMode::Default ? WrapMode::Once : wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    // Replaces the curve of the same (path, type, property), else adds it.
    void SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
    const std::vector<AnimationCurveBinding>& Curves() const { return curves_; }
    // Kept in time order (equal times in the order added).
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return events_; }

    // Writes the pose of clip time `time` (wrapped by the clip's mode) to `root` and the
    // objects below it, now. Bindings are looked up on every call; components cache them.
    void SampleAnimation(GameObject& root, double time) const;

    // The events met by a playhead moving from `from` to `to` (either direction; times keep
    // growing past the end, `mode` decides what that means), in the order they are met.
    // `includeFrom` also takes events exactly at `from` (a playhead that just started).
    // An event at 0 is met when a play starts and at each loop start, one at the end at each
    // loop end (backwards too); a step that spans more than eight loops meets only the events
    // of its last loops.
    void CollectEvents(double from, double to, bool includeFrom, WrapMode mode,
                       std::vector<const AnimationEvent*>& out) const;

    // Reads a clip file (content/animations/*.json); errors name `origin` (the file or key)
    // and the member path:
    //   {"animationClip": 1, "name": "MoleHide", "wrapMode": "Once", "length": 0.5,
    //    "curves": [{"path": "Body", "type": "RectTransform", "property": "m_AnchoredPosition.y",
    //                "keys": [[0, 0], [0.2, 12, 0, 0], [0.5, -80]]},
    //               {"type": "Image", "property": "m_Color.a", "interpolation": "constant",
    //                "keys": [[0, 1], [0.45, 0]]}],
    //    "events": [{"time": "end", "function": "RemoveTarget"},
    //               {"time": 0.1, "function": "OnSlap", "int": 2}]}
    // "animationClip" is the format number (a newer one is refused); "length" and "frameRate"
    // are optional. Keys are [time, value] or [time, value, inTangent, outTangent], times
    // strictly increasing from 0; a tangent may be "Infinity"/"-Infinity" (a step).
    // "interpolation" fills the tangents of two-number keys: "linear" (default), "smooth" (flat
    // at the ends, the neighbours' slope between) or "constant". A second curve for the same
    // target is an error. An event's "time" is within the clip or "end"; "int", "float" and
    // "string" are optional parameters.
    static Result<AnimationClipPtr> FromJson(std::string_view text, std::string_view origin);
    // A clip object inside another document (a controller's inline clip); `defaultName` when
    // the object names none.
    static Result<AnimationClipPtr> FromJsonValue(const JsonValue& value, std::string_view origin,
                                                  std::string_view defaultName);

    // Clip keys authored in templates (an Animation's "clip" and "clips") are turned into clips
    // by the resolver the asset database installs. Returns the previous resolver.
    using Resolver = std::function<AnimationClipPtr(std::string_view key)>;
    static Resolver SetResolver(Resolver resolver);
    // Null (with a warning) when no resolver is installed or it knows no such clip.
    static AnimationClipPtr Resolve(std::string_view key);

private:
    std::string name_;
    double length_ = -1;
    float frameRate_ = 60;
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<AnimationCurveBinding> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace Engine
