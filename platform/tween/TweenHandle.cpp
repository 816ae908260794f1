/*
 * Implements the handles through which callers query, control and configure tweens whose data
 * lives in a TweenWorld. A handle holds only a weak reference to the world, a slot and a
 * generation, and each call on the tween resolves them anew. When that fails, queries return a
 * neutral value and commands do nothing. Playback control is refused, with a log entry, for a
 * tween nested in a sequence. Delay and loops must be set before the tween starts or is nested.
 * Sequence calls resolve the child as well and pass the placing to the world.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/tween/TweenWorld.h"

namespace Engine {

using detail::kNoSlot;
using detail::LogTweenMisuse;
using detail::TweenData;
using detail::TweenWorld;

namespace {

// Keeps the world alive for the length of one call, even if user code drops the manager.
struct Access {
    // The data behind t belongs to this world, so t must not be used after the Access is gone.
    std::shared_ptr<TweenWorld> world;
    TweenData* t = nullptr;
    explicit operator bool() const { return t != nullptr; }
};

// An expired world and a tween that is not found both end in a null t, so callers have one case to
// check.
Access Resolve(const std::weak_ptr<TweenWorld>& weak, std::uint32_t slot, std::uint32_t generation) {
    Access a{weak.lock()};
    if (a.world) a.t = a.world->Get(slot, generation);
    return a;
}

// Expects a resolved Access, as it reads a.t unchecked. A parent slot marks the tween as nested.
bool RootOnly(const Access& a, const char* what) {
    if (a.t->parent == kNoSlot) return true;
    LogTweenMisuse(std::string(what) + " on a tween nested in a sequence is ignored; control the sequence");
    return false;
}

// Calling SetDelay after the tween was appended to a sequence is refused here even if nothing has
// played yet.
bool BeforeStart(const Access& a, const char* what) {
    if (!a.t->touched && a.t->parent == kNoSlot) return true;
    LogTweenMisuse(std::string(what) + " must come before the tween starts or is nested; ignored");
    return false;
}

// NaN, infinities and negative numbers become 0, while 0.5 stays 0.5. For an ease period, 0
// selects the standard one.
float Sane(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}

}  // namespace

// Declares a local named a and returns from the enclosing function when the handle is dead, so it
// can stand only once per scope. Void functions leave the argument empty.
#define TWEEN_RESOLVE(ret)                          \
    Access a = Resolve(world_, slot_, generation_); \
    if (!a) return ret

bool TweenHandleBase::IsActive() const {
    TWEEN_RESOLVE(false);
    return true;
}

bool TweenHandleBase::IsPlaying() const {
    TWEEN_RESOLVE(false);
    const TweenData& root = a.world->RootOf(*a.t);
    // A nested tween runs only while its root does, so the playing flag is the root's. Its own
    // complete flag counts too: a finished child is not playing, though its sequence goes on.
    return root.playing && !root.complete && !a.t->complete;
}

bool TweenHandleBase::IsComplete() const {
    TWEEN_RESOLVE(false);
    return a.t->complete;
}

bool TweenHandleBase::IsNested() const {
    TWEEN_RESOLVE(false);
    return a.t->parent != kNoSlot;
}

float TweenHandleBase::Elapsed(bool includeLoops) const {
    TWEEN_RESOLVE(0.0f);
    const TweenData& t = *a.t;
    const float d = std::max(t.duration, 0.0f);
    if (!includeLoops) return t.loopPos;
    // With a duration of 1.5, loop index 2 and position 0.5 this gives 3.5; without loops the
    // answer is 0.5. The delay is not part of it.
    return static_cast<float>(t.loopIndex) * d + t.loopPos;
}

float TweenHandleBase::Duration(bool includeLoops) const {
    TWEEN_RESOLVE(0.0f);
    const TweenData& t = *a.t;
    if (!includeLoops) return t.duration;
    // A negative count means endless, so there is no finite total.
    if (t.loops < 0) return std::numeric_limits<float>::infinity();
    return t.duration * static_cast<float>(t.loops);
}

int TweenHandleBase::CompletedLoops() const {
    TWEEN_RESOLVE(0);
    const TweenData& t = *a.t;
    // loopIndex counts from 0 and names the loop in progress. That loop counts only once the tween
    // is complete: index 2 means 2 loops done, or 3 at the end.
    return t.complete ? t.loopIndex + 1 : t.loopIndex;
}

int TweenHandleBase::Loops() const {
    TWEEN_RESOLVE(0);
    return a.t->loops;
}

float TweenHandleBase::Delay() const {
    TWEEN_RESOLVE(0.0f);
    return a.t->delay;
}

void TweenHandleBase::Kill(bool complete) {
    TWEEN_RESOLVE();
    if (RootOnly(a, "Kill")) a.world->Kill(*a.t, complete);
}

void TweenHandleBase::Complete() {
    TWEEN_RESOLVE();
    if (RootOnly(a, "Complete")) a.world->Complete(*a.t);
}

void TweenHandleBase::Rewind(bool includeDelay) {
    TWEEN_RESOLVE();
    if (RootOnly(a, "Rewind")) a.world->Rewind(*a.t, includeDelay);
}

void TweenHandleBase::Restart(bool includeDelay) {
    TWEEN_RESOLVE();
    if (RootOnly(a, "Restart")) a.world->Restart(*a.t, includeDelay);
}

void TweenHandleBase::Goto(float time, bool andPlay) {
    TWEEN_RESOLVE();
    // A time that is NaN or infinite is replaced by 0, the start.
    if (RootOnly(a, "Goto")) a.world->Goto(*a.t, std::isfinite(time) ? time : 0.0f, andPlay);
}

bool TweenHandleBase::operator==(const TweenHandleBase& other) const {
    // weak_ptr has no equality operator, so two handles share a world when neither orders before
    // the other by owner. This needs no lock and still works after the world is gone.
    const bool sameWorld = !world_.owner_before(other.world_) && !other.world_.owner_before(world_);
    return sameWorld && slot_ == other.slot_ && generation_ == other.generation_;
}

void TweenHandleBase::DoPause() {
    TWEEN_RESOLVE();
    if (RootOnly(a, "Pause")) a.t->playing = false;
}

void TweenHandleBase::DoPlay() {
    TWEEN_RESOLVE();
    if (RootOnly(a, "Play")) a.world->Play(*a.t);
}

void TweenHandleBase::DoSetEase(Ease ease) {
    TWEEN_RESOLVE();
    if (ease == Ease::Unset)
        ease = a.t->kind == detail::TweenKind::Sequence ? Ease::Linear : a.world->defaultEase;
    a.t->ease = ease;
    // Parameters and a curve from earlier calls are dropped, so the last ease set wins.
    a.t->easeHasParams = false;
    a.t->easeCurve.reset();
}

void TweenHandleBase::DoSetEase(Ease ease, float overshootOrAmplitude, float period) {
    // Must come first, since it clears the parameter flag that is set below.
    DoSetEase(ease);
    TWEEN_RESOLVE();
    a.t->easeHasParams = true;
    // A value of 0 or less is kept as it is, because EaseValue reads it as the standard overshoot
    // or amplitude.
    a.t->easeParam = std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : 0.0f;
    a.t->easePeriod = Sane(period);
}

void TweenHandleBase::DoSetEase(std::shared_ptr<const AnimationCurve> curve) {
    TWEEN_RESOLVE();
    // Only the curve changes; the named ease and its parameters stay stored. Setting a named ease
    // later removes the curve again.
    a.t->easeCurve = std::move(curve);
}

void TweenHandleBase::DoSetDelay(float seconds) {
    TWEEN_RESOLVE();
    if (BeforeStart(a, "SetDelay")) a.t->delay = Sane(seconds);
}

void TweenHandleBase::DoSetLoops(int loops, LoopType type) {
    TWEEN_RESOLVE();
    if (!BeforeStart(a, "SetLoops")) return;
    // Any negative count is stored as -1 for endless and 0 is raised to 1, so Duration never
    // multiplies by zero loops.
    a.t->loops = loops < 0 ? -1 : std::max(loops, 1);
    a.t->loopType = type;
}

void TweenHandleBase::DoSetRelative(bool relative) {
    TWEEN_RESOLVE();
    a.world->SetRelative(*a.t, relative);
}

void TweenHandleBase::DoFrom(bool relative) {
    TWEEN_RESOLVE();
    a.world->From(*a.t, relative);
}

void TweenHandleBase::DoSetSpeedBased(bool speedBased) {
    TWEEN_RESOLVE();
    a.world->SetSpeedBased(*a.t, speedBased);
}

void TweenHandleBase::DoSetUpdate(UpdateType kind) {
    TWEEN_RESOLVE();
    // A nested tween is advanced by its sequence, so the update type is taken from roots only.
    if (RootOnly(a, "SetUpdate")) a.world->SetUpdateType(*a.t, kind);
}

void TweenHandleBase::DoSetTimeScale(float scale) {
    TWEEN_RESOLVE();
    // An unusable scale becomes 0, not the normal speed of 1.
    if (RootOnly(a, "SetTimeScale")) a.t->timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
}

void TweenHandleBase::DoSetId(TweenId id) {
    TWEEN_RESOLVE();
    a.t->id = std::move(id);
}

void TweenHandleBase::DoSetTarget(TweenId target) {
    TWEEN_RESOLVE();
    a.t->target = std::move(target);
}

void TweenHandleBase::DoSetLink(Ref<Object> link) {
    TWEEN_RESOLVE();
    if (!RootOnly(a, "SetLink")) return;
    // The flag is set even for a null link, so "never linked" and "linked to nothing" stay apart.
    a.t->hasLink = true;
    a.t->link = link;
}

void TweenHandleBase::DoSetAutoKill(bool autoKill) {
    TWEEN_RESOLVE();
    a.t->autoKill = autoKill;
}

void TweenHandleBase::DoSetCallback(CallbackKind kind, std::function<void()> callback) {
    TWEEN_RESOLVE();
    detail::CallbackSlot slot = detail::kOnStart;
    switch (kind) {
        case CallbackKind::Start:
            slot = detail::kOnStart;
            break;
        case CallbackKind::Update:
            slot = detail::kOnUpdate;
            break;
        case CallbackKind::StepComplete:
            slot = detail::kOnStepComplete;
            break;
        case CallbackKind::Complete:
            slot = detail::kOnComplete;
            break;
        case CallbackKind::Kill:
            slot = detail::kOnKill;
            break;
    }
    // Each kind has one slot, so a new callback replaces the earlier one.
    a.t->callbacks[slot] = std::move(callback);
    // Counts each assignment, an empty callback included, so code that noted the old number can
    // tell that the slot has changed.
    ++a.t->callbackVersions[slot];
}

// ---------------------------------------------------------------------------------------------

bool SequenceHandle::Nest(float time, const TweenHandleBase& tween, bool join) {
    // Both Access objects live until the end of the call and keep the world alive while the child
    // is placed.
    Access seq = Resolve(world_, slot_, generation_);
    if (!seq) return false;
    Access child = Resolve(tween.world_, tween.slot_, tween.generation_);
    // A slot number means something only within its own world, so a child from another one is
    // refused.
    if (!child || child.world != seq.world) {
        LogTweenMisuse("a sequence takes live tweens of its own manager only; ignored");
        return false;
    }
    // A negative time is a marker, not a position. In a sequence 3 s long whose last insert was at
    // 1 s, Append places the tween at 3 and Join at 1.
    if (time < 0) time = join ? seq.t->lastInsertTime : seq.t->duration;
    return seq.world->Insert(*seq.t, time, *child.t);
}

SequenceHandle& SequenceHandle::Append(const TweenHandleBase& tween) {
    // The result is dropped: a refused tween leaves the chain of calls usable.
    Nest(-1, tween, false);
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandleBase& tween) {
    Nest(-1, tween, true);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandleBase& tween) {
    // The clamp keeps a negative time from being taken for the marker in Nest, so Insert at -2
    // places the tween at 0.
    Nest(std::max(0.0f, time), tween, false);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    Access a = Resolve(world_, slot_, generation_);
    if (a) a.world->AddInterval(*a.t, seconds, false);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    Access a = Resolve(world_, slot_, generation_);
    // The last argument tells the two interval calls apart: true puts the pause in front, false at
    // the end.
    if (a) a.world->AddInterval(*a.t, seconds, true);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    Access a = Resolve(world_, slot_, generation_);
    // The callback goes to the end as it is at this moment; tweens appended later do not move it.
    if (a) a.world->InsertCallback(*a.t, a.t->duration, std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> callback) {
    Access a = Resolve(world_, slot_, generation_);
    if (a) a.world->InsertCallback(*a.t, time, std::move(callback));
    return *this;
}

}  // namespace Engine
