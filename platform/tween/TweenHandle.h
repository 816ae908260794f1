#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenTypes.h"

namespace Engine {

namespace detail {
class TweenWorld;
struct TweenData;
}  // namespace detail

class TweenManager;

// The caller's view of one tween, owned and recycled by its TweenManager. A handle is
// {slot, generation}: once the tween is killed (by hand, by completion with auto-kill, by its
// link or by its manager going away) every copy reads as dead, queries answer false or 0 and
// control calls do nothing. Handles are cheap values; keep them, never the tween.
//
// Tweens nested in a sequence belong to it: they answer queries, but control and timing
// calls on them are refused (with a log line); control the sequence instead.
class TweenHandleBase {
public:
    TweenHandleBase() = default;

    bool IsActive() const;    // not killed (a completed tween kept by SetAutoKill(false) is active)
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;  // active and complete (only kept tweens stay complete)
    // Killed or complete: the predicate a waiting routine uses, so that it is released
    // whether the tween completed, was killed, or died with its link.
    bool IsFinished() const { return !IsActive() || IsComplete(); }
    bool IsNested() const;

    float Elapsed(bool includeLoops = true) const;   // seconds played, delay excluded
    float Duration(bool includeLoops = true) const;  // infinity for endless loops
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;

    void Kill(bool complete = false);        // complete = true runs on-complete first (once)
    void Complete();                         // jumps to the end, runs on-update and on-complete
    void Rewind(bool includeDelay = true);   // back to the start values, paused
    void Restart(bool includeDelay = true);  // back to the start and playing
    // Jumps to time (delay excluded, loops included) silently and pauses unless andPlay.
    // A time at or past the end completes the tween as Complete() does.
    void Goto(float time, bool andPlay = false);

    // Same tween (both dead counts as equal only when they named the same tween).
    bool operator==(const TweenHandleBase& other) const;

protected:
    TweenHandleBase(std::weak_ptr<detail::TweenWorld> world, std::uint32_t slot, std::uint32_t generation)
        : world_(std::move(world)), slot_(slot), generation_(generation) {}

    void DoPause();
    void DoPlay();
    void DoSetEase(Ease ease);
    void DoSetEase(Ease ease, float overshootOrAmplitude, float period);
    void DoSetEase(std::shared_ptr<const AnimationCurve> curve);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetRelative(bool relative);
    void DoFrom(bool relative);
    void DoSetSpeedBased(bool speedBased);
    void DoSetUpdate(UpdateType kind);
    void DoSetTimeScale(float scale);
    void DoSetId(TweenId id);
    void DoSetTarget(TweenId target);
    void DoSetLink(Ref<Object> link);
    void DoSetAutoKill(bool autoKill);
    enum class CallbackKind { Start, Update, StepComplete, Complete, Kill };
    void DoSetCallback(CallbackKind kind, std::function<void()> callback);

    std::weak_ptr<detail::TweenWorld> world_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;

    friend class TweenManager;
    friend class SequenceHandle;
};

// Fluent settings, returning the handle's own type so that calls chain:
//   tweens.To(get, set, 1.0f, 0.3f).SetEase(Ease::OutCubic).SetLink(*owner).OnComplete(done);
// Settings that shape timing (delay, loops, relative, From, speed) take effect only before
// the tween starts; callbacks and the ease may be replaced at any time.
template <class Self>
class TweenSettings : public TweenHandleBase {
public:
    TweenSettings() = default;
    explicit TweenSettings(const TweenHandleBase& other) : TweenHandleBase(other) {}
    using TweenHandleBase::TweenHandleBase;

    Self& Pause() { return DoPause(), self(); }
    Self& Play() { return DoPlay(), self(); }

    // Unset means the manager's default ease.
    Self& SetEase(Ease ease) { return DoSetEase(ease), self(); }
    // overshootOrAmplitude: back overshoot or elastic amplitude; period: elastic only, 0 = standard.
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0) {
        return DoSetEase(ease, overshootOrAmplitude, period), self();
    }
    // An authored curve over [0, 1] giving the eased fraction.
    Self& SetEase(const AnimationCurve& curve) {
        return DoSetEase(std::make_shared<const AnimationCurve>(curve)), self();
    }
    Self& SetEase(std::shared_ptr<const AnimationCurve> curve) { return DoSetEase(std::move(curve)), self(); }

    Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }
    // loops: number of plays, -1 = endless (0 counts as 1).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return DoSetLoops(loops, type), self(); }
    // The end value is an offset from the value the tween starts from.
    Self& SetRelative(bool relative = true) { return DoSetRelative(relative), self(); }
    // Plays from the given value to the current one instead; the target is set to the from
    // value at once. relative: the from value is an offset from the current value.
    Self& From(bool relative = false) { return DoFrom(relative), self(); }
    // The duration given is a speed in units per second; the duration follows from the distance.
    Self& SetSpeedBased(bool speedBased = true) { return DoSetSpeedBased(speedBased), self(); }
    Self& SetUpdate(UpdateType kind) { return DoSetUpdate(kind), self(); }
    // Multiplies the time the tween receives (0 freezes it).
    Self& SetTimeScale(float scale) { return DoSetTimeScale(scale), self(); }
    Self& SetId(TweenId id) { return DoSetId(std::move(id)), self(); }
    // The object the tween animates; TweenManager::Kill(object) and friends find it by it too.
    Self& SetTarget(const Object* target) { return DoSetTarget(TweenId(target)), self(); }
    // Dies silently with the object: killed (on-kill runs, on-complete never does) as soon as the
    // object is destroyed or not live in the hierarchy (checked at the next update or control
    // call). Link every tween to what it animates: the setter is a plain function and writes
    // wherever it points. On-kill still runs so waiters are released; it must not touch the
    // linked object. Callbacks capture values or Refs, never raw pointers to engine objects.
    Self& SetLink(const Object& owner) { return DoSetLink(Ref<Object>(&owner)), self(); }
    // An empty ref counts as an object that is gone already.
    template <class T>
    Self& SetLink(const Ref<T>& owner) {
        return DoSetLink(Ref<Object>(owner)), self();
    }
    // false: kept after completion (reusable with Restart/Rewind/Goto) until killed.
    Self& SetAutoKill(bool autoKill = true) { return DoSetAutoKill(autoKill), self(); }

    // Callbacks (replacing any earlier one). Order within one update: on-start (first update
    // after the delay, once the start values are read; again after Rewind/Restart), values
    // written, on-update, on-step-complete per loop that ended, on-complete, then on-kill when
    // auto-kill removes it. Complete() runs on-update and on-complete once (callbacks inside a
    // sequence and of nested tweens are skipped); Kill() runs on-kill only. In a sequence a
    // callback item fires when the playhead crosses its time, either way for yoyo loops;
    // restart loops rewind nested tweens (latest first) and fire the time-0 callbacks again.
    Self& OnStart(std::function<void()> f) {
        return DoSetCallback(CallbackKind::Start, std::move(f)), self();
    }
    Self& OnUpdate(std::function<void()> f) {
        return DoSetCallback(CallbackKind::Update, std::move(f)), self();
    }
    Self& OnStepComplete(std::function<void()> f) {
        return DoSetCallback(CallbackKind::StepComplete, std::move(f)), self();
    }
    Self& OnComplete(std::function<void()> f) {
        return DoSetCallback(CallbackKind::Complete, std::move(f)), self();
    }
    Self& OnKill(std::function<void()> f) { return DoSetCallback(CallbackKind::Kill, std::move(f)), self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle final : public TweenSettings<TweenHandle> {
public:
    TweenHandle() = default;
    TweenHandle(const TweenHandleBase& other) : TweenSettings(other) {}  // NOLINT: sequences are tweens

private:
    using TweenSettings::TweenSettings;
    friend class TweenManager;
};

// A timeline of nested tweens and callbacks, itself a tween (ease, loops, delay, id, link...).
// Build it completely before it first updates; a nested tween must be fresh (never updated).
class SequenceHandle final : public TweenSettings<SequenceHandle> {
public:
    SequenceHandle() = default;

    // At the current end.
    SequenceHandle& Append(const TweenHandleBase& tween);
    // At the start time of the tween added last (Append, Join or Insert), so both run together.
    SequenceHandle& Join(const TweenHandleBase& tween);
    SequenceHandle& Insert(float time, const TweenHandleBase& tween);
    SequenceHandle& AppendInterval(float seconds);
    // Shifts everything added so far later by seconds.
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float time, std::function<void()> callback);

private:
    using TweenSettings::TweenSettings;
    friend class TweenManager;
    bool Nest(float time, const TweenHandleBase& tween, bool join);
};

}  // namespace Engine
