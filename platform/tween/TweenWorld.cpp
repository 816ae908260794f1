/*
 * Stores tweens in reusable slots, advances them each frame and applies setup and control calls to
 * them. Update ticks the root tweens of one clock; Tick deals with delay, start values and
 * on-start, then AdvanceBy turns elapsed time into a loop and a position. MoveForward and
 * MoveBackward either write a value or run a sequence's timeline, whose children come back in
 * through ChildGoto and MoveTo. User code may kill or jump a tween from a callback, so a Guard on
 * the root is checked after callbacks, and dead slots are only cleared later, in Flush.
 */
#include "platform/tween/TweenWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/core/Math.h"

namespace Engine::detail {

namespace {

constexpr std::uint32_t kDefaultSeed = 0x7ae11u;

bool IsSane(float v) {
    return std::isfinite(v) && v > 0.0f;
}

// Position of a finite-loop tween at fullTime (delay excluded): loop, position in it, done.
struct Split {
    int loop = 0;
    float pos = 0;
    bool done = false;
};

// Callers pass a time of at least zero. With duration 2 and 3 loops, time 5 gives loop 2 at
// position 1, while time 6 gives loop 2 at position 2 and done: the end belongs to the last loop,
// not to a fourth one. The clamp absorbs rounding in the subtraction.
Split SplitFull(const TweenData& t, float fullTime) {
    const float d = t.duration;
    if (d <= 0) return t.loops < 0 ? Split{0, 0, false} : Split{t.loops - 1, 0, true};
    if (t.loops >= 0 && fullTime >= d * static_cast<float>(t.loops)) return {t.loops - 1, d, true};
    const float k = std::floor(fullTime / d);
    return {static_cast<int>(k), std::clamp(fullTime - k * d, 0.0f, d), false};
}

// Full length of a nested item inside its sequence.
float Span(const TweenData& t) {
    // An endless item counts as one loop. A delay of 0.5 with 3 loops of 1 s gives 3.5.
    return t.delay + t.duration * static_cast<float>(std::max(t.loops, 1));
}

// Strict, so an equal position is not before; MoveTo treats it as forward.
bool Before(int loopA, float posA, int loopB, float posB) {
    return loopA < loopB || (loopA == loopB && posA < posB);
}

}  // namespace

void LogTweenMisuse(std::string_view message) {
    LogWarning(std::string("[Tween] ").append(message));
}

// Stops an update short when user code killed or jumped the root tween it runs under.
struct TweenWorld::Guard {
    // Generation changes when the tween dies, which also exposes a slot reused for another tween.
    // Epoch changes on rewind, goto and completion too, so a jump by a callback stops the older
    // update from overwriting the new position. Nested tweens run under their root's guard.
    TweenData* root;
    std::uint32_t generation;
    std::uint32_t epoch;

    explicit Guard(TweenData& r) : root(&r), generation(r.generation), epoch(r.epoch) {}
    bool Broken() const { return !root->alive || root->generation != generation || root->epoch != epoch; }
};

// Calls a stored callback without letting it destroy itself mid-call: it is moved out for the
// call and put back unless the callback set a new one (or the tween died). False when the
// update must stop.
bool TweenWorld::Fire(TweenData& t, CallbackSlot slot, const Guard& guard) {
    if (t.callbacks[slot]) {
        // The version tells whether the callback replaced itself during the call; if so, the new
        // one must not be overwritten by the old.
        const std::uint32_t version = t.callbackVersions[slot];
        Callback fn;
        fn.swap(t.callbacks[slot]);
        fn();
        if (t.alive && t.callbackVersions[slot] == version) t.callbacks[slot].swap(fn);
    }
    return !guard.Broken();
}

TweenWorld::TweenWorld() : random_(kDefaultSeed) {}

TweenWorld::~TweenWorld() = default;

TweenData& TweenWorld::Create(TweenKind kind) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        // Each tween is allocated on its own, so references to it stay valid when slots_ grows,
        // even if a callback creates tweens in the middle of an update.
        slots_.push_back(std::make_unique<TweenData>());
    }
    TweenData& t = *slots_[slot];
    t.self = slot;
    t.alive = true;
    t.kind = kind;
    // The default ease would bend the whole timeline, so that inner items no longer start at the
    // times they were given; sequences therefore start out linear.
    t.ease = kind == TweenKind::Sequence ? Ease::Linear : defaultEase;
    // Waiting in pending_ gives the caller time to nest the tween or change its update type before
    // it joins a list.
    pending_.push_back({slot, t.generation});
    return t;
}

TweenData* TweenWorld::Get(std::uint32_t slot, std::uint32_t generation) {
    // Unknown slots, dead tweens and outdated generations all give null. If slot 3 dies at
    // generation 5 it moves to 6, so a reference {3, 5} no longer matches, even after the slot is
    // reused.
    if (slot >= slots_.size()) return nullptr;
    TweenData* t = slots_[slot].get();
    return t->alive && t->generation == generation ? t : nullptr;
}

TweenData& TweenWorld::RootOf(TweenData& t) {
    // The climb ends because Insert refuses a child that has a parent, and a nested sequence
    // cannot take further children, so no cycle can form.
    TweenData* r = &t;
    while (r->parent != kNoSlot) r = slots_[r->parent].get();
    return *r;
}

int TweenWorld::CountAlive() const {
    int n = 0;
    // Counts nested and paused tweens as well as roots.
    for (const auto& t : slots_) n += t->alive ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Frame update

void TweenWorld::MergePending() {
    for (const SlotRef& e : pending_) {
        TweenData* t = Get(e.slot, e.generation);
        // The update type is read only now, so changing it on a fresh tween needs no move between
        // lists. Tweens nested in the meantime are dropped here; their root drives them.
        if (!t || t->parent != kNoSlot || t->listKind != kNoList) continue;
        t->listKind = static_cast<std::uint8_t>(t->updateType);
        lists_[t->listKind].push_back(e);
    }
    pending_.clear();
}

void TweenWorld::Update(UpdateType kind, float dt) {
    // A second update inside the first would compact a list that is still being walked.
    if (updating_) {
        LogTweenMisuse("Update called from inside a tween callback; ignored");
        return;
    }
    // Bad time steps become zero rather than skipping the pass, so links are still checked and new
    // tweens without a delay can start.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    Busy busy(*this);
    updating_ = true;
    MergePending();  // tweens made since the last update join now, in creation order
    auto& list = lists_[static_cast<std::size_t>(kind)];
    // New tweens go to pending_, so the list does not grow while it is walked.
    std::size_t kept = 0;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because compaction writes into the same list. Live entries slide down: A, dead
        // B, C becomes A, C.
        const SlotRef e = list[i];
        TweenData* t = Get(e.slot, e.generation);
        if (!t || t->parent != kNoSlot || t->listKind != static_cast<std::uint8_t>(kind)) continue;
        // Kept before ticking; a tween that dies in its own tick is dropped on the next pass, when
        // Get no longer finds it.
        list[kept++] = e;
        Tick(*t, dt);
    }
    list.resize(kept);
    updating_ = false;
}

bool TweenWorld::LinkAlive(const TweenData& t) const {
    // A tween without a link never dies this way; a linked one dies once its object is gone or no
    // longer live in the hierarchy.
    if (!t.hasLink) return true;
    const Object* o = t.link.Get();
    return o && o->IsLiveInHierarchy();
}

void TweenWorld::Tick(TweenData& t, float dt) {
    // Checked before the playing test, so that paused and completed tweens are also removed with
    // their object.
    if (!LinkAlive(t)) {
        KillNow(t);
        return;
    }
    if (!t.playing || t.complete) return;
    // From here on the setup calls refuse changes, even while the delay is still running.
    t.touched = true;
    float step = dt * t.timeScale;
    if (!t.delayDone) {
        t.delayElapsed += step;
        if (t.delayElapsed < t.delay) return;
        // Time beyond the delay goes into the motion: a delay of 0.5 with 0.4 elapsed and a step
        // of 0.2 leaves 0.1 to play.
        step = t.delayElapsed - t.delay;
        t.delayDone = true;
    }
    // Taken before the values are read, because the getter is user code too and may kill the
    // tween.
    const Guard guard(t);
    if (!t.valuesReady) {
        TakeValues(t);
        if (guard.Broken()) return;
    }
    if (!t.startNotified) {
        t.startNotified = true;
        if (!Fire(t, kOnStart, guard)) return;
    }
    AdvanceBy(t, step, &guard);
    // A callback that restarted the tween has broken the guard, so the replay is not auto-killed
    // here.
    if (!guard.Broken() && t.complete && t.autoKill) KillNow(t);
}

// ---------------------------------------------------------------------------------------------
// Moving through time

void TweenWorld::AdvanceBy(TweenData& t, float step, const Guard* guard) {
    const float d = t.duration;
    if (d <= 0) {
        // Zero length: over at once (endless loops were reduced to one when values were taken).
        MoveForward(t, std::max(t.loops, 1) - 1, 0, true, guard);
        return;
    }
    int loop = t.loopIndex;
    float pos = t.loopPos + step;
    bool done = false;
    if (pos >= d) {
        // Several loops may pass in one step. With d = 1, position 0.75 and a step of 1.5 the sum
        // is 2.25, so two loops are added and 0.25 remains. If only two loops exist in total, it
        // stops at the end of loop 1 instead.
        const float k = std::floor(pos / d);
        if (t.loops >= 0 && static_cast<float>(loop) + k >= static_cast<float>(t.loops)) {
            loop = t.loops - 1;
            pos = d;
            done = true;
        } else {
            loop += static_cast<int>(k);
            pos = std::clamp(pos - k * d, 0.0f, d);
        }
    }
    MoveForward(t, loop, pos, done, guard);
}

void TweenWorld::MoveTo(TweenData& t, float fullTime, const Guard* guard) {
    const Split s = SplitFull(t, std::max(0.0f, fullTime));
    // A completed tween stands at the end of its last loop, so any unfinished target lies behind
    // it.
    const bool forward = !t.complete && !Before(s.loop, s.pos, t.loopIndex, t.loopPos);
    // Already at the end: returning here keeps completion from being reported again.
    if (t.complete && s.done) return;
    if (forward)
        MoveForward(t, s.loop, s.pos, s.done, guard);
    else
        MoveBackward(t, s.loop, s.pos);
}

void TweenWorld::MoveForward(TweenData& t, int loop, float pos, bool done, const Guard* guard) {
    if (t.kind == TweenKind::Sequence) {
        SequenceForward(t, loop, pos, done, guard);
        return;
    }
    const int oldCompleted = t.loopIndex;
    // RenderValue reads the position from the tween, so it has to be stored first.
    t.loopIndex = loop;
    t.loopPos = pos;
    t.complete = done;
    RenderValue(t);
    // A null guard marks a silent jump: the value is written but no callbacks run.
    if (!guard) return;
    if (!Fire(t, kOnUpdate, *guard)) return;
    // Going from loop 0 into loop 2 reports two finished loops; finishing in loop 2 reports three,
    // since the last one is over as well.
    const int newCompleted = done ? loop + 1 : loop;
    for (int i = oldCompleted; i < newCompleted; ++i)
        if (!Fire(t, kOnStepComplete, *guard)) return;
    if (done) Fire(t, kOnComplete, *guard);
}

void TweenWorld::MoveBackward(TweenData& t, int loop, float pos) {
    // A value depends on its position alone, so any earlier loop can be shown directly. A sequence
    // depends on what its children have written, so another loop has to be replayed from the
    // start.
    if (t.kind != TweenKind::Sequence) {
        t.loopIndex = loop;
        t.loopPos = pos;
        t.complete = false;
        RenderValue(t);
        return;
    }
    // Back to the very start is a full rewind, so callbacks at time 0 run again on replay.
    const bool toStart = loop == 0 && pos <= 0;
    if (!toStart && loop == t.loopIndex) {
        // In an odd yoyo loop, going back in position raises the sequence time; RenderSequence
        // picks its direction from the time itself.
        RenderSequence(t, SequenceTime(t, loop, pos), nullptr);
        t.loopPos = pos;
        t.complete = false;
        return;
    }
    // An earlier loop: undo everything, then replay silently up to the target.
    RewindSequence(t);
    t.loopIndex = 0;
    t.loopPos = 0;
    t.complete = false;
    if (!toStart) MoveForward(t, loop, pos, false, nullptr);
}

float TweenWorld::EasedFraction(const TweenData& t, int loop, float pos) const {
    float raw = t.duration > 0 ? pos / t.duration : 1.0f;
    // Odd yoyo loops are mirrored before easing, so the way back retraces the same curve: with
    // InQuad, position 0.25 becomes 0.75 and then 0.5625.
    if (t.loopType == LoopType::Yoyo && (loop & 1)) raw = 1.0f - raw;
    if (t.easeCurve) return t.easeCurve->Evaluate(raw);
    return t.easeHasParams ? EaseValue(t.ease, raw, t.easeParam, t.easePeriod) : EaseValue(t.ease, raw);
}

void TweenWorld::RenderValue(TweenData& t) {
    if (!t.setter) return;
    const float e = EasedFraction(t, t.loopIndex, t.loopPos);
    std::array<float, 4> v{};
    if (t.kind == TweenKind::Value) {
        // Incremental loops add whole distances: from 0 to 10, loop 2 at half way gives k = 2.5
        // and the value 25.
        const float k = t.loopType == LoopType::Incremental ? e + static_cast<float>(t.loopIndex) : e;
        for (int c = 0; c < t.components; ++c) v[c] = t.start[c] + (t.end[c] - t.start[c]) * k;
    } else {
        // Path: waypoints at equal time steps, straight lines between them.
        const int segments = static_cast<int>(t.path.size() / 3) - 1;
        const float f = Mathf::Clamp01(e) * static_cast<float>(segments);
        // Four waypoints make three segments; e = 0.5 gives f = 1.5, half way along segment 1. At
        // e = 1, f is 3, and the limit keeps i at 2 with a fraction of 1, which lands on the last
        // waypoint.
        const int i = std::min(static_cast<int>(f), segments - 1);
        const float frac = f - static_cast<float>(i);
        for (int c = 0; c < 3; ++c) {
            const float a = t.path[i * 3 + c];
            const float b = t.path[(i + 1) * 3 + c];
            // Waypoints are offsets added to the start value.
            v[c] = t.start[c] + a + (b - a) * frac;
        }
    }
    t.setter(v.data());
}

// ---------------------------------------------------------------------------------------------
// Sequences

void TweenWorld::SequenceForward(TweenData& t, int loop, float pos, bool done, const Guard* guard) {
    const float d = t.duration;
    int l = t.loopIndex;
    // Plays one loop per pass so that no item is skipped. From loop 0 to loop 2 at 0.25, it
    // renders to the end twice and then to 0.25.
    while (true) {
        const bool last = l == loop;
        const float to = last ? pos : d;
        RenderSequence(t, SequenceTime(t, l, to), guard);
        // Must come before the position is stored, or a jump made by a callback would be
        // overwritten.
        if (guard && guard->Broken()) return;
        t.loopIndex = l;
        t.loopPos = to;
        if (last) break;
        // Loop l is over.
        t.loopIndex = l + 1;
        t.loopPos = 0;
        if (guard && !Fire(t, kOnStepComplete, *guard)) return;
        ++l;
        // A yoyo turns round where it stands. The other types, Incremental included, put the
        // children back to their start values first.
        if (t.loopType != LoopType::Yoyo) RewindSequence(t);
    }
    t.complete = done;
    if (!guard) return;
    if (!Fire(t, kOnUpdate, *guard)) return;
    if (!done) return;
    // The final loop left the while loop before its step was reported, so that happens here, after
    // on-update.
    if (!Fire(t, kOnStepComplete, *guard)) return;
    Fire(t, kOnComplete, *guard);
}

float TweenWorld::SequenceTime(const TweenData& seq, int loop, float pos) const {
    if (seq.duration <= 0) return 0.0f;
    // Eases that overshoot would leave the timeline, so the fraction is held within 0 to 1.
    return Mathf::Clamp01(EasedFraction(seq, loop, pos)) * seq.duration;
}

void TweenWorld::RenderSequence(TweenData& seq, float time, const Guard* guard) {
    const float prev = seq.seqTime;
    seq.seqTime = time;
    // The list can be walked by reference through callbacks: Editable refuses changes once the
    // sequence was touched, and killing leaves the items in place until Flush.
    const auto& items = seq.items;  // fixed once the sequence has started
    if (time >= prev) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const SequenceItem& item = items[i];
            if (item.child == kNoSlot) {
                // The window excludes the old time and includes the new one. A callback at 0.5
                // fires on the step 0 to 0.5 but not on 0.5 to 1. One at time 0 fires because a
                // rewound sequence stands at -1.
                if (guard && prev < item.start && item.start <= time) {
                    if (item.callback) item.callback();
                    if (guard->Broken()) return;
                }
                continue;
            }
            TweenData& child = At(item.child);
            const float local = time - item.start;
            // A child not reached yet must not take its values early. One that has begun is moved
            // even when time lies before it, back to its start.
            if (local < 0 && !child.seqStarted) continue;
            ChildGoto(child, std::clamp(local, 0.0f, Span(child)), guard);
            if (guard && guard->Broken()) return;
        }
    } else {
        // Undone in reverse, so that where two tweens write the same target the earlier one has
        // the last word.
        for (std::size_t i = items.size(); i-- > 0;) {
            const SequenceItem& item = items[i];
            if (item.child == kNoSlot) {
                if (guard && time <= item.start && item.start < prev) {
                    if (item.callback) item.callback();
                    if (guard->Broken()) return;
                }
                continue;
            }
            TweenData& child = At(item.child);
            if (!child.seqStarted) continue;
            ChildGoto(child, std::clamp(time - item.start, 0.0f, Span(child)), guard);
            if (guard && guard->Broken()) return;
        }
    }
}

void TweenWorld::RewindSequence(TweenData& seq) {
    // Latest first, so that the earliest tweens write their start values last.
    for (std::size_t i = seq.items.size(); i-- > 0;) {
        const SequenceItem& item = seq.items[i];
        if (item.child == kNoSlot) continue;
        TweenData& child = At(item.child);
        // If one move goes from 100 to 110 and the next from 110 to 100, the second writes 110 and
        // then the first writes 100. Children stay marked as started, so their values are not
        // taken again.
        if (child.seqStarted) ChildGoto(child, 0, nullptr);
    }
    seq.seqTime = -1;
}

void TweenWorld::ChildGoto(TweenData& child, float local, const Guard* guard) {
    // Saves finished or resting children from rewriting their targets on every frame.
    if (child.seqStarted && child.seqLocal == local) return;
    const float inner = local - child.delay;
    if (!child.seqStarted) {
        if (inner < 0) return;  // its own delay inside the sequence is still running
        child.seqStarted = true;
        child.touched = true;
        // Values are taken on first arrival, after earlier items have written theirs, so a move
        // can continue from where the one before it ended.
        if (!child.valuesReady) TakeValues(child);
        if (guard && !child.startNotified) {
            child.startNotified = true;
            if (!Fire(child, kOnStart, *guard)) return;
        }
    }
    child.seqLocal = local;
    MoveTo(child, std::max(0.0f, inner), guard);
}

// ---------------------------------------------------------------------------------------------
// Values

void TweenWorld::TakeValues(TweenData& t) {
    if (t.valuesReady) return;
    t.valuesReady = true;
    if (t.kind == TweenKind::Value) {
        if (t.getter) t.getter(t.start.data());
        // param is what the caller gave: a distance for relative tweens, otherwise the end value
        // itself.
        for (int c = 0; c < t.components; ++c) t.end[c] = t.relative ? t.start[c] + t.param[c] : t.param[c];
    } else if (t.kind == TweenKind::Path) {
        if (t.getter) t.getter(t.start.data());
    }
    if (t.speedBased) ApplySpeed(t);
    // Tested after ApplySpeed, which gives a zero duration when start and end are equal.
    if (t.duration <= 0 && t.loops < 0) {
        LogTweenMisuse("an endless tween of zero length plays once");
        t.loops = 1;
    }
}

void TweenWorld::ApplySpeed(TweenData& t) {
    if (t.kind != TweenKind::Value) return;
    float sq = 0;
    for (int c = 0; c < t.components; ++c) sq += (t.end[c] - t.start[c]) * (t.end[c] - t.start[c]);
    // Until this point duration holds a speed. From (0, 0) to (3, 4) is a distance of 5, so a
    // speed of 2 gives 2.5 s.
    const float speed = t.duration;
    t.duration = speed > 0 ? std::sqrt(sq) / speed : 0.0f;
    t.speedBased = false;  // the duration is known now
}

void TweenWorld::SetSpeedBased(TweenData& t, bool speedBased) {
    if (t.touched || t.parent != kNoSlot) {
        LogTweenMisuse("SetSpeedBased must come before the tween starts or is nested; ignored");
        return;
    }
    t.speedBased = speedBased;
    // When start and end are already known, TakeValues will return early, so the conversion has to
    // happen now.
    if (speedBased && t.valuesReady) ApplySpeed(t);
}

void TweenWorld::SetRelative(TweenData& t, bool relative) {
    if (t.touched || t.isFrom || t.kind != TweenKind::Value) {
        LogTweenMisuse("SetRelative must come before the tween starts, on a To tween; ignored");
        return;
    }
    t.relative = relative;
    if (t.valuesReady)  // a from-to tween: its start is known already
        for (int c = 0; c < t.components; ++c) t.end[c] = relative ? t.start[c] + t.param[c] : t.param[c];
}

void TweenWorld::From(TweenData& t, bool relative) {
    if (t.kind != TweenKind::Value || t.touched || t.isFrom || !t.getter) {
        LogTweenMisuse("From() needs a value tween with a getter that has not started; ignored");
        return;
    }
    Busy busy(*this);
    std::array<float, 4> current{};
    t.getter(current.data());
    for (int c = 0; c < t.components; ++c) {
        // The given value becomes the start and the current value the end. With a target at 5 and
        // a param of 2 it runs from 2 to 5, or from 7 to 5 when relative.
        t.start[c] = relative ? current[c] + t.param[c] : t.param[c];
        t.end[c] = current[c];
    }
    t.isFrom = true;
    t.relative = false;
    // Keeps TakeValues from calling the getter again, which would read the value written below.
    t.valuesReady = true;
    if (t.speedBased) ApplySpeed(t);
    // The target jumps to the from value now, so nothing shows the end value for a frame.
    if (t.setter) t.setter(t.start.data());
}

// ---------------------------------------------------------------------------------------------
// Control

void TweenWorld::Play(TweenData& t) {
    if (!LinkAlive(t)) {
        Busy busy(*this);
        KillNow(t);
        return;
    }
    // A completed tween ignores Play until it is rewound, restarted or moved back.
    if (!t.complete) t.playing = true;
}

void TweenWorld::MarkDead(TweenData& t) {
    if (!t.alive) return;
    t.alive = false;
    // Invalidates every reference to this tween at once, while its data stays in place for code
    // still running on it.
    ++t.generation;
    ++t.epoch;
    t.listKind = kNoList;
    recycle_.push_back(t.self);
    for (const SequenceItem& item : t.items)
        if (item.child != kNoSlot) MarkDead(At(item.child));
}

void TweenWorld::KillNow(TweenData& t) {
    if (!t.alive) return;
    MarkDead(t);
    // Last, after the bookkeeping: on-kill may create or kill other tweens.
    Callback fn;
    fn.swap(t.callbacks[kOnKill]);
    if (fn) fn();
}

void TweenWorld::Kill(TweenData& t, bool complete) {
    Busy busy(*this);
    if (complete && !t.complete && LinkAlive(t)) {
        const std::uint32_t generation = t.generation;
        CompleteNow(t);
        // Completing may already have killed the tween, through auto-kill or a callback; killing
        // again could hit a new tween in the same slot.
        if (!t.alive || t.generation != generation) return;
    }
    KillNow(t);
}

void TweenWorld::Complete(TweenData& t) {
    Busy busy(*this);
    if (!LinkAlive(t)) {
        KillNow(t);
        return;
    }
    if (!t.complete) CompleteNow(t);
}

void TweenWorld::CompleteNow(TweenData& t) {
    // Stops any update of this tween already under way. The guard below is made afterwards, so it
    // reacts only to later changes.
    ++t.epoch;
    t.touched = true;
    t.delayDone = true;
    t.startNotified = true;
    TakeValues(t);
    // Inner tweens and sequence callbacks are jumped over silently; the tween reports once.
    MoveForward(t, t.loops < 0 ? t.loopIndex : t.loops - 1, std::max(t.duration, 0.0f), true, nullptr);
    t.complete = true;
    const Guard guard(t);
    if (!Fire(t, kOnUpdate, guard)) return;
    if (!Fire(t, kOnComplete, guard)) return;
    if (t.autoKill) KillNow(t);
}

void TweenWorld::Rewind(TweenData& t, bool includeDelay) {
    Busy busy(*this);
    ++t.epoch;
    t.playing = false;
    // A tween that knows its values but has not run has written nothing, so its target is left
    // alone, unless From already moved it.
    if (t.valuesReady && (t.touched || t.isFrom)) MoveBackward(t, 0, 0);
    t.loopIndex = 0;
    t.loopPos = 0;
    t.complete = false;
    t.startNotified = false;
    if (includeDelay) {
        t.delayDone = false;
        t.delayElapsed = 0;
    } else {
        t.delayDone = true;
    }
}

void TweenWorld::Restart(TweenData& t, bool includeDelay) {
    Busy busy(*this);
    if (!LinkAlive(t)) {
        KillNow(t);
        return;
    }
    Rewind(t, includeDelay);
    // Rewind stops the tween, so this has to come after it.
    t.playing = true;
}

void TweenWorld::Goto(TweenData& t, float time, bool andPlay) {
    Busy busy(*this);
    if (!LinkAlive(t)) {
        KillNow(t);
        return;
    }
    ++t.epoch;
    t.touched = true;
    // The given time does not include the delay, so whatever is left of it is skipped.
    t.delayDone = true;
    TakeValues(t);
    const Split s = SplitFull(t, std::max(0.0f, time));
    if (s.done) {
        // Jumping to the end or past it is a real completion, with on-update, on-complete and
        // auto-kill; andPlay has no effect then.
        if (!t.complete) CompleteNow(t);
        return;
    }
    MoveTo(t, time, nullptr);
    t.playing = andPlay;
}

void TweenWorld::SetUpdateType(TweenData& t, UpdateType kind) {
    if (t.updateType == kind) return;
    t.updateType = kind;
    // A nested or still pending tween needs only the stored type.
    if (t.parent == kNoSlot && t.listKind != kNoList) {
        // Dropped from its old list lazily; joins the new one at the next update.
        t.listKind = kNoList;
        pending_.push_back({t.self, t.generation});
    }
}

// ---------------------------------------------------------------------------------------------
// Sequence building

namespace {
bool Editable(const TweenData& seq) {
    if (seq.kind != TweenKind::Sequence) {
        LogTweenMisuse("only sequences take nested tweens, callbacks and intervals");
        return false;
    }
    if (seq.touched || seq.parent != kNoSlot) {
        LogTweenMisuse("a sequence cannot change once it has started or is nested; build it first");
        return false;
    }
    return true;
}
}  // namespace

bool TweenWorld::Insert(TweenData& seq, float time, TweenData& child) {
    if (!Editable(seq)) return false;
    // Refused before anything is changed, so the child remains a root tween and plays on its own.
    if (&child == &seq || child.parent != kNoSlot || child.touched) {
        LogTweenMisuse("a nested tween must be a fresh tween that is in no sequence yet");
        return false;
    }
    if (child.loops < 0) {
        LogTweenMisuse("endless loops inside a sequence play once; loop the sequence instead");
        child.loops = 1;
    }
    if (child.speedBased && !child.valuesReady) {
        LogTweenMisuse("speed-based tweens cannot be nested; the speed is used as the duration");
        child.speedBased = false;
    }
    time = std::max(0.0f, std::isfinite(time) ? time : 0.0f);
    // Having a parent takes the child out of Update and MergePending; from now on only the
    // sequence moves it.
    child.parent = seq.self;
    child.listKind = kNoList;
    // Finds the place after all items with the same time, so the list stays sorted and equal times
    // keep insertion order.
    auto it = std::upper_bound(seq.items.begin(), seq.items.end(), time,
                               [](float t, const SequenceItem& i) { return t < i.start; });
    seq.items.insert(it, SequenceItem{time, child.self, {}});
    seq.duration = std::max(seq.duration, time + Span(child));
    seq.lastInsertTime = time;
    return true;
}

bool TweenWorld::InsertCallback(TweenData& seq, float time, Callback callback) {
    if (!Editable(seq)) return false;
    time = std::max(0.0f, std::isfinite(time) ? time : 0.0f);
    auto it = std::upper_bound(seq.items.begin(), seq.items.end(), time,
                               [](float t, const SequenceItem& i) { return t < i.start; });
    seq.items.insert(it, SequenceItem{time, kNoSlot, std::move(callback)});
    // A callback has no length and leaves lastInsertTime alone, which only nested tweens and
    // prepended intervals move.
    seq.duration = std::max(seq.duration, time);
    return true;
}

bool TweenWorld::AddInterval(TweenData& seq, float seconds, bool prepend) {
    if (!Editable(seq)) return false;
    // Zero, negative or non-finite lengths change nothing, yet the call still counts as accepted.
    if (!IsSane(seconds)) return true;
    if (prepend) {
        // All items move by the same amount, so they stay sorted: 0.25 and 0.5 become 0.75 and
        // 1.0.
        for (SequenceItem& item : seq.items) item.start += seconds;
        seq.lastInsertTime += seconds;
    }
    seq.duration += seconds;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Lookup and recycling

std::vector<SlotRef> TweenWorld::Matching(const TweenId& id) {
    // Returns slot and generation pairs rather than pointers, so a caller can act on each in turn
    // and detect those that died meanwhile. Nested tweens are left out because their root controls
    // them.
    std::vector<SlotRef> found;
    if (id.IsEmpty()) return found;
    for (const auto& t : slots_)
        if (t->alive && t->parent == kNoSlot && (t->id == id || t->target == id))
            found.push_back({t->self, t->generation});
    return found;
}

std::vector<SlotRef> TweenWorld::AllRoots() {
    std::vector<SlotRef> found;
    for (const auto& t : slots_)
        if (t->alive && t->parent == kNoSlot) found.push_back({t->self, t->generation});
    return found;
}

void TweenWorld::Flush() {
    ++busy_;  // destructors of captured state may call back in; recycle them in a later round
    while (!recycle_.empty()) {
        std::vector<std::uint32_t> batch;
        // Swapped out first, because destroying captured state may kill more tweens and add to
        // recycle_; those are picked up by the next round.
        batch.swap(recycle_);
        for (std::uint32_t slot : batch) {
            TweenData& t = *slots_[slot];
            const std::uint32_t generation = t.generation;
            std::vector<SequenceItem> items = std::move(t.items);
            std::vector<float> path = std::move(t.path);
            items.clear();
            path.clear();
            // Resets every field and destroys the callbacks. The generation is put back so that
            // old references still fail, and the emptied vectors so that their memory can be
            // reused.
            t = TweenData{};
            t.generation = generation;
            t.items = std::move(items);
            t.path = std::move(path);
            // Comes last, so Create cannot hand out the slot while it is still being cleared.
            free_.push_back(slot);
        }
    }
    --busy_;
}

}  // namespace Engine::detail
