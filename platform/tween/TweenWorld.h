#pragma once

// Internal to platform/tween: the tween store and its update rules. Callers use
// TweenManager and the handles.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenTypes.h"

namespace Engine::detail {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

using ValueGetter = std::function<void(float* out)>;
using ValueSetter = std::function<void(const float* in)>;
using Callback = std::function<void()>;

enum class TweenKind : std::uint8_t { Value, Path, Sequence };

enum CallbackSlot : std::uint8_t {
    kOnStart,
    kOnUpdate,
    kOnStepComplete,
    kOnComplete,
    kOnKill,
    kCallbackCount
};

// Listed by nobody: the tween is pending (or nested, or dead).
inline constexpr std::uint8_t kNoList = 0xFF;

struct SequenceItem {
    float start = 0;                // sequence time at which the item begins
    std::uint32_t child = kNoSlot;  // nested tween, or kNoSlot for a callback
    Callback callback;
};

struct TweenData {
    // Identity.
    std::uint32_t self = kNoSlot;
    std::uint32_t generation = 1;
    std::uint32_t epoch = 0;  // bumped by every control jump, so running updates stop short
    bool alive = false;
    TweenKind kind = TweenKind::Value;
    std::uint32_t parent = kNoSlot;  // owning sequence when nested
    std::uint8_t listKind = kNoList;

    // Settings.
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool easeHasParams = false;
    float easeParam = 0, easePeriod = 0;
    std::shared_ptr<const AnimationCurve> easeCurve;
    float duration = 0;  // one loop; for speed-based tweens the speed until values are taken
    float delay = 0;
    float timeScale = 1;
    int loops = 1;  // -1: endless
    bool autoKill = true;
    bool relative = false;
    bool speedBased = false;
    bool isFrom = false;
    bool hasLink = false;
    Ref<Object> link;
    TweenId id;
    TweenId target;

    // Playback state.
    bool playing = true;
    bool touched = false;        // has been updated or jumped: no more structural changes
    bool valuesReady = false;    // start and end values are known
    bool startNotified = false;  // on-start ran for this play-through
    bool delayDone = false;
    bool complete = false;
    bool seqStarted = false;  // nested: reached by its sequence at least once
    float delayElapsed = 0;
    int loopIndex = 0;    // current loop (the last one once complete)
    float loopPos = 0;    // position within the current loop, 0..duration
    float seqLocal = -1;  // nested: last local time given by the sequence
    float seqTime = -1;   // sequences: last rendered time, -1 = before the start

    // Values (Value: start/end/param; Path: start + offsets).
    std::uint8_t components = 0;
    std::array<float, 4> start{}, end{}, param{};
    ValueGetter getter;
    ValueSetter setter;
    std::vector<float> path;  // Path: xyz offsets per waypoint, first and last are zero

    // Sequences.
    std::vector<SequenceItem> items;
    float lastInsertTime = 0;

    std::array<Callback, kCallbackCount> callbacks;
    // Bumped on every assignment, so that a callback replacing (or clearing) itself is respected.
    std::array<std::uint32_t, kCallbackCount> callbackVersions{};
};

struct SlotRef {
    std::uint32_t slot = kNoSlot;
    std::uint32_t generation = 0;
};

void LogTweenMisuse(std::string_view message);

class TweenWorld {
public:
    TweenWorld();
    ~TweenWorld();
    TweenWorld(const TweenWorld&) = delete;
    TweenWorld& operator=(const TweenWorld&) = delete;

    TweenData& Create(TweenKind kind);
    TweenData* Get(std::uint32_t slot, std::uint32_t generation);
    TweenData& At(std::uint32_t slot) { return *slots_[slot]; }
    TweenData& RootOf(TweenData& t);

    void Update(UpdateType kind, float dt);

    // Control of root tweens. Each may run user callbacks.
    void Play(TweenData& t);
    void Kill(TweenData& t, bool complete);
    void Complete(TweenData& t);
    void Rewind(TweenData& t, bool includeDelay);
    void Restart(TweenData& t, bool includeDelay);
    void Goto(TweenData& t, float time, bool andPlay);
    void From(TweenData& t, bool relative);
    void SetUpdateType(TweenData& t, UpdateType kind);
    void TakeValues(TweenData& t);  // start and end values (and speed-based duration)
    void SetSpeedBased(TweenData& t, bool speedBased);
    void SetRelative(TweenData& t, bool relative);

    // Sequence building; false (with a log line) when refused.
    bool Insert(TweenData& seq, float time, TweenData& child);
    bool InsertCallback(TweenData& seq, float time, Callback callback);
    bool AddInterval(TweenData& seq, float seconds, bool prepend);

    // Root tweens tagged with id (as id or target), in creation-slot order.
    std::vector<SlotRef> Matching(const TweenId& id);
    std::vector<SlotRef> AllRoots();
    int CountAlive() const;

    Random& ShakeRandom() { return random_; }

    Ease defaultEase = Ease::OutQuad;

    // Holds back recycling while user code may still reach tween data; recycles on the way out.
    class Busy {
    public:
        explicit Busy(TweenWorld& world) : world_(world) { ++world_.busy_; }
        ~Busy() {
            if (--world_.busy_ == 0) world_.Flush();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenWorld& world_;
    };

private:
    struct Guard;

    static bool Fire(TweenData& t, CallbackSlot slot, const Guard& guard);
    void Tick(TweenData& t, float dt);
    void ApplySpeed(TweenData& t);
    float SequenceTime(const TweenData& seq, int loop, float pos) const;
    bool LinkAlive(const TweenData& t) const;
    void KillNow(TweenData& t);
    void MarkDead(TweenData& t);
    void CompleteNow(TweenData& t);
    void Flush();
    void MergePending();

    void AdvanceBy(TweenData& t, float step, const Guard* guard);
    void MoveForward(TweenData& t, int loop, float pos, bool done, const Guard* guard);
    void MoveBackward(TweenData& t, int loop, float pos);
    void MoveTo(TweenData& t, float fullTime, const Guard* guard);
    void SequenceForward(TweenData& t, int loop, float pos, bool done, const Guard* guard);
    void RenderSequence(TweenData& seq, float time, const Guard* guard);
    void RewindSequence(TweenData& seq);
    void ChildGoto(TweenData& child, float local, const Guard* guard);
    void RenderValue(TweenData& t);
    float EasedFraction(const TweenData& t, int loop, float pos) const;

    std::vector<std::unique_ptr<TweenData>> slots_;
    std::vector<std::uint32_t> free_;
    std::array<std::vector<SlotRef>, kUpdateTypeCount> lists_;
    std::vector<SlotRef> pending_;
    std::vector<std::uint32_t> recycle_;
    int busy_ = 0;
    bool updating_ = false;
    Random random_;
};

}  // namespace Engine::detail
