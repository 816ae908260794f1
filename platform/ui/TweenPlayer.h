#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Component.h"
#include "platform/tween/EaseDescription.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Engine {

// One property a tween player drives: from `from` to `to` while the player's normalised time
// runs through [begin, end] (before it the value is `from`, after it `to`), eased by `ease`.
// `target` is a game object or a component of it; the property is looked up on that object
// at each sample, so a target that lacks it (or is gone) is skipped. Values use the leading
// parts of the vectors: x, y (anchored position, size), x, y, z (local position, scale, Euler
// angles in degrees), x (alpha of a canvas group, else of a graphic; fill amount), r, g, b, a
// as x, y, z, w (colour of a graphic), anchor minimum as x, y and maximum as z, w (anchors).
struct TweenTrack {
    ENGINE_STRUCT(TweenTrack)

    enum class Property : std::int32_t {
        AnchoredPosition,
        LocalPosition,
        LocalScale,
        LocalEulerAngles,
        SizeDelta,
        Alpha,
        Color,
        FillAmount,
        Anchors,
    };

    Ref<Object> target;
    Property property = Property::LocalScale;
    Vector4 from{};
    Vector4 to{1, 1, 1, 1};
    float begin = 0;
    float end = 1;
    Ease ease = Ease::Linear;

    // Writes the value for the player's normalised time t (0..1).
    void Apply(float t) const;

    static void DescribeType(TypeBuilder<TweenTrack>& t);
};

// A tween authored on a template object and driven by a normalised time (0 at the start, 1 at
// the end) that moves in its direction while the player is enabled: each Update (scaled time
// unless unscaledTime) adds frame time / duration (forward) or takes it away (backward) and
// writes every track. Reaching an end:
//   Once      the time stays at the end, the player disables itself, then the arrival event
//   Loop      the time starts again from the other end, the arrival event (each pass)
//   PingPong  the direction turns, the arrival event (each end reached)
// The arrival events are forwardArrived (time reached 1 going forward) and backArrived (0
// going backward); their authored calls run first, then the listeners added by code, which
// may remove themselves or restart the player. A duration of 0 arrives in the first update.
//
// Playing is being enabled: PlayForward enables the player forward from where its time is;
// Rewind puts the time at 0 and writes the tracks without playing; disabling stops it where
// it is. A template usually authors the player disabled ("enabled": false) so that it waits
// for a call.
class TweenPlayer : public Component {
    ENGINE_TYPE(TweenPlayer, Component)

public:
    enum class Direction : std::int32_t { Forward, Backward };
    enum class WrapMode : std::int32_t { Once, Loop, PingPong };

    static void DescribeType(TypeBuilder<TweenPlayer>& t);

    // Seconds for one pass from 0 to 1 (0 or more).
    float Duration() const { return duration_; }
    void SetDuration(float seconds);
    float NormalizedTime() const { return normalizedTime_; }
    // Clamped to 0..1; writes the tracks at once.
    void SetNormalizedTime(float t);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction) { direction_ = direction; }
    WrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    bool UnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // Time 0, tracks written; the enabled flag and the direction stay as they are.
    void Rewind() { SetNormalizedTime(0); }
    // Direction forward, enabled.
    void PlayForward();
    void PlayBackward();
    // Writes every track at the current time.
    void Sample() const;
    // Moves the time by `seconds` as an update does, while enabled (callers that drive it by hand).
    void Advance(float seconds);

    std::vector<TweenTrack> tracks;
    UIEvent<> forwardArrived;
    UIEvent<> backArrived;

protected:
    void Update() override;

private:
    float duration_ = 1;
    float normalizedTime_ = 0;
    Direction direction_ = Direction::Forward;
    WrapMode wrapMode_ = WrapMode::Once;
    bool unscaledTime_ = false;
};

}  // namespace Engine

ENGINE_ENUM(Engine::TweenTrack::Property, AnchoredPosition, LocalPosition, LocalScale, LocalEulerAngles, SizeDelta,
            Alpha, Color, FillAmount, Anchors);
ENGINE_ENUM(Engine::TweenPlayer::Direction, Forward, Backward);
ENGINE_ENUM(Engine::TweenPlayer::WrapMode, Once, Loop, PingPong);
