/*
 * Turns elapsed time into property values on scene objects. Update picks the clock and hands the
 * frame time to Advance, which moves the normalised time, settles what happens at an end and
 * raises the arrival event. Sample then passes that time to each track, which eases it and writes
 * through the target's setters. The enabled flag is the play state that these steps share, so
 * Advance does nothing while it is off.
 */
#include "platform/ui/TweenPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(Engine::TweenPlayer);

namespace Engine {
namespace {

// A null target fails both casts and gives null, which Apply takes as nothing to write.
GameObject* ObjectOf(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go;
    if (auto* c = dynamic_cast<Component*>(target)) return &c->GetGameObject();
    return nullptr;
}

// Does not clamp f, so an ease value outside 0..1 carries on past the end values.
Vector4 Lerp4(Vector4 a, Vector4 b, float f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f};
}

// Runs during static initialisation, so the names are registered without any player having been
// created.
const bool kInvokables = [] {
    RegisterInvokable<TweenPlayer>("PlayForward", &TweenPlayer::PlayForward);
    RegisterInvokable<TweenPlayer>("PlayBackward", &TweenPlayer::PlayBackward);
    RegisterInvokable<TweenPlayer>("Rewind", &TweenPlayer::Rewind);
    RegisterInvokable<TweenPlayer>("SetNormalizedTime", &TweenPlayer::SetNormalizedTime);
    return true;
}();

}  // namespace

void TweenTrack::DescribeType(TypeBuilder<TweenTrack>& t) {
    t.Field("target", &TweenTrack::target)
        .Field("property", &TweenTrack::property)
        .Field("from", &TweenTrack::from)
        .Field("to", &TweenTrack::to)
        .Field("begin", &TweenTrack::begin)
        .Field("end", &TweenTrack::end)
        .Field("ease", &TweenTrack::ease);
}

void TweenTrack::Apply(float t) const {
    GameObject* go = ObjectOf(target.Get());
    if (!go) return;
    float local = 1;
    // An interval from 0.5 to 1 at t = 0.75 gives 0.5. An empty or reversed one would divide by
    // zero or run backwards, so it becomes a step at begin instead.
    if (end > begin) local = std::clamp((t - begin) / (end - begin), 0.0f, 1.0f);
    else local = t < begin ? 0.0f : 1.0f;
    const Vector4 v = Lerp4(from, to, EaseValue(ease, local));
    switch (property) {
        case Property::AnchoredPosition:
            if (auto* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition({v.x, v.y});
            break;
        case Property::SizeDelta:
            if (auto* rt = go->GetComponent<RectTransform>()) rt->SetSizeDelta({v.x, v.y});
            break;
        case Property::LocalPosition:
            go->GetTransform().SetLocalPosition({v.x, v.y, v.z});
            break;
        case Property::LocalScale:
            go->GetTransform().SetLocalScale({v.x, v.y, v.z});
            break;
        case Property::LocalEulerAngles:
            go->GetTransform().SetLocalEulerAngles({v.x, v.y, v.z});
            break;
        case Property::Alpha:
            // The group wins when an object has both, so its graphic keeps its own alpha.
            if (auto* group = go->GetComponent<CanvasGroup>()) group->SetAlpha(v.x);
            else if (auto* graphic = go->GetComponent<Graphic>()) graphic->SetAlpha(v.x);
            break;
        case Property::Color:
            if (auto* graphic = go->GetComponent<Graphic>()) graphic->SetColor({v.x, v.y, v.z, v.w});
            break;
        case Property::FillAmount:
            if (auto* image = go->GetComponent<Image>()) image->SetFillAmount(v.x);
            break;
        case Property::Anchors:
            if (auto* rt = go->GetComponent<RectTransform>()) rt->SetAnchors({v.x, v.y}, {v.z, v.w});
            break;
    }
}

void TweenPlayer::DescribeType(TypeBuilder<TweenPlayer>& t) {
    t.Field("duration", &TweenPlayer::duration_)
        .Field("normalizedTime", &TweenPlayer::normalizedTime_)
        .Field("direction", &TweenPlayer::direction_)
        .Field("wrapMode", &TweenPlayer::wrapMode_)
        .Field("unscaledTime", &TweenPlayer::unscaledTime_)
        .Field("tracks", &TweenPlayer::tracks)
        .Field("forwardArrived", &TweenPlayer::forwardArrived)
        .Field("backArrived", &TweenPlayer::backArrived);
}

void TweenPlayer::SetDuration(float seconds) { duration_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f; }

void TweenPlayer::SetNormalizedTime(float t) {
    // The finite check comes first because std::clamp would let NaN through; infinities also
    // become 0.
    normalizedTime_ = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    Sample();
}

// Leaves the time alone: a player already at 1 arrives again on its next advance, so a replay
// needs Rewind first.
void TweenPlayer::PlayForward() {
    direction_ = Direction::Forward;
    SetEnabled(true);
}

void TweenPlayer::PlayBackward() {
    direction_ = Direction::Backward;
    SetEnabled(true);
}

void TweenPlayer::Sample() const {
    // Tracks run in list order, so the later of two that drive the same property wins.
    for (const TweenTrack& track : tracks) track.Apply(normalizedTime_);
}

void TweenPlayer::Update() {
    const Time& time = Time::Current();
    Advance(static_cast<float>(unscaledTime_ ? time.UnscaledDeltaTime() : time.DeltaTime()));
}

void TweenPlayer::Advance(float seconds) {
    if (!IsEnabled()) return;
    const bool forward = direction_ == Direction::Forward;
    // A duration of 0 counts as one whole pass per call, which reaches the end from any time in
    // 0..1.
    const float step = duration_ > 0 ? seconds / duration_ : 1.0f;
    float t = normalizedTime_ + (forward ? step : -step);
    const bool arrived = forward ? t >= 1 : t <= 0;
    if (!arrived) {
        normalizedTime_ = t;
        Sample();
        return;
    }
    // Measured in passes, not seconds.
    const float over = forward ? t - 1 : -t;  // how far past the end this frame went
    switch (wrapMode_) {
        case WrapMode::Once:
            normalizedTime_ = forward ? 1.0f : 0.0f;
            // Must come before the event: a listener that calls PlayForward would otherwise be
            // switched off again.
            SetEnabled(false);
            break;
        case WrapMode::Loop:
            // Going forward, 0.25 over lands on 0.25; going backward, on 0.75. The limits drop
            // anything beyond one further pass, so a long frame still raises a single event.
            normalizedTime_ = forward ? std::min(over, 1.0f) : std::max(1 - over, 0.0f);
            // With no duration the time rests on the end just reached, and the next update arrives
            // again.
            if (duration_ <= 0) normalizedTime_ = forward ? 1.0f : 0.0f;
            break;
        case WrapMode::PingPong:
            normalizedTime_ = forward ? std::max(1 - over, 0.0f) : std::min(over, 1.0f);
            if (duration_ <= 0) normalizedTime_ = forward ? 1.0f : 0.0f;
            direction_ = forward ? Direction::Backward : Direction::Forward;
            break;
    }
    // The end value is written first so a listener sees the arrival state; in Loop and
    // PingPong the carried-over time follows.
    if (wrapMode_ == WrapMode::Once) {
        Sample();
    } else {
        // Sample reads the member, so it holds the end value for one write and is put back before
        // the event; listeners that ask for the time get the carried-over one.
        const float kept = normalizedTime_;
        normalizedTime_ = forward ? 1.0f : 0.0f;
        Sample();
        normalizedTime_ = kept;
    }
    // A listener may destroy this player; the reference then gives null and no member is touched
    // afterwards.
    const Ref<TweenPlayer> self(this);
    (forward ? forwardArrived : backArrived).Invoke();
    // Replaces the end value with the carried-over one, unless a listener stopped the player. Once
    // has nothing carried over to write.
    if (self.Get() && wrapMode_ != WrapMode::Once && IsEnabled()) Sample();
}

}  // namespace Engine
