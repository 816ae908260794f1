/*
 * Creates tweens in a shared TweenWorld and forwards updates and bulk control to it. The Make
 * functions fill in a new TweenData and hand back its slot and generation, which the handle later
 * uses to find it. Shakes and punches are worked out up front as lists of offsets, so playing one
 * draws no random numbers here. Bulk calls take a list of matching slots first, then look each one
 * up again before acting on it.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenWorld.h"

namespace Engine {

using detail::TweenData;
using detail::TweenKind;
using detail::TweenWorld;

namespace {
// Negative, infinite and NaN durations become 0, so the offset counts below are worked out from a
// finite number.
float SaneDuration(float d) {
    return std::isfinite(d) && d > 0 ? d : 0.0f;
}
}  // namespace

TweenManager::TweenManager() : world_(std::make_shared<TweenWorld>()) {}

// Releases only this manager's reference; a call still on the stack holds its own, so the world
// can outlive the manager until that call returns.
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Default() {
    static TweenManager instance;
    return instance;
}

// A null from leaves the start values unread until the tween starts. FromTo passes them and has no
// getter, hence valuesReady is set here.
TweenHandle TweenManager::MakeValue(int components, std::function<void(float*)> getter,
                                    std::function<void(const float*)> setter, const float* from,
                                    const float* to, float duration) {
    TweenData& t = world_->Create(TweenKind::Value);
    t.components = static_cast<std::uint8_t>(components);
    t.getter = std::move(getter);
    t.setter = std::move(setter);
    for (int c = 0; c < components; ++c) t.param[c] = t.end[c] = to[c];
    if (from) {
        for (int c = 0; c < components; ++c) t.start[c] = from[c];
        t.valuesReady = true;
    }
    t.duration = SaneDuration(duration);
    return TweenHandle(world_, t.self, t.generation);
}

TweenHandle TweenManager::MakePath(std::function<void(float*)> getter,
                                   std::function<void(const float*)> setter, std::vector<float> offsets,
                                   float duration) {
    TweenData& t = world_->Create(TweenKind::Path);
    t.components = 3;
    t.getter = std::move(getter);
    t.setter = std::move(setter);
    t.path = std::move(offsets);
    t.duration = SaneDuration(duration);
    return TweenHandle(world_, t.self, t.generation);
}

SequenceHandle TweenManager::Sequence() {
    TweenData& t = world_->Create(TweenKind::Sequence);
    return SequenceHandle(world_, t.self, t.generation);
}

// Returns segments + 1 points as x, y, z triples. The first and last stay zero, so the shake ends
// on its base value. One second at vibrato 10 gives 10 segments and 11 points, and with fadeOut
// the first moved point has 9/10 of the strength. At least 2 segments are made, so there is a
// point between the ends.
std::vector<float> TweenManager::ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                              bool fadeOut, Random* random) {
    Random& source = random ? *random : world_->ShakeRandom();
    // The order of draws is part of the result: changing it, or skipping the z draw when
    // strength.z is 0, would change the shake a given seed produces.
    auto next = [&] { return source.Value01(); };
    const int segments =
        std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * SaneDuration(duration))));
    randomness = Mathf::Clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
    std::vector<float> offsets(static_cast<std::size_t>(segments + 1) * 3, 0.0f);
    float angle = next() * 360.0f;
    for (int i = 1; i < segments; ++i) {
        // Roughly back the other way each time, deviating by up to randomness degrees.
        if (i > 1) angle += 180.0f + (next() * 2 - 1) * randomness;
        const float fade = fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        const float rad = angle * Mathf::kDeg2Rad;
        offsets[i * 3 + 0] = std::cos(rad) * strength.x * fade;
        offsets[i * 3 + 1] = std::sin(rad) * strength.y * fade;
        offsets[i * 3 + 2] = (next() * 2 - 1) * strength.z * fade;
    }
    return offsets;
}

// Each swing adds a point along the punch and one the other way, between zero points at both ends.
// Two swings at elasticity 0.5 give 0, 1, -0.5, 0.5, -0.25, 0 times the punch.
std::vector<float> TweenManager::PunchOffsets(float duration, Vector3 punch, int vibrato, float elasticity) {
    const int swings =
        std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * SaneDuration(duration))));
    elasticity = Mathf::Clamp01(std::isfinite(elasticity) ? elasticity : 0.0f);
    std::vector<float> offsets;
    offsets.reserve(static_cast<std::size_t>(2 * swings + 2) * 3);
    auto add = [&](Vector3 v) { offsets.insert(offsets.end(), {v.x, v.y, v.z}); };
    add({});
    for (int j = 0; j < swings; ++j) {
        const float decay = static_cast<float>(swings - j) / static_cast<float>(swings);
        add(punch * decay);
        add(punch * (-decay * elasticity));
    }
    add({});
    return offsets;
}

void TweenManager::Update(UpdateType kind, float dt) {
    auto world = world_;  // a callback may drop this manager
    world->Update(kind, dt);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // One copy covers both updates, since a callback in the first may destroy the manager.
    auto world = world_;
    world->Update(UpdateType::Normal, scaledDt);
    world->Update(UpdateType::Unscaled, unscaledDt);
}

namespace {

// An earlier op may have killed a later tween, so each slot is looked up again by generation and
// dead ones are skipped. The result counts the ops that returned true.
template <class Op>
int ForEach(TweenWorld& world, const std::vector<detail::SlotRef>& refs, Op op) {
    TweenWorld::Busy busy(world);
    int count = 0;
    for (const detail::SlotRef& r : refs)
        if (TweenData* t = world.Get(r.slot, r.generation)) count += op(*t) ? 1 : 0;
    return count;
}

}  // namespace

int TweenManager::Kill(const TweenId& idOrTarget, bool complete) {
    auto world = world_;
    return ForEach(*world, world->Matching(idOrTarget), [&](TweenData& t) {
        world->Kill(t, complete);
        return true;
    });
}

int TweenManager::Complete(const TweenId& idOrTarget) {
    auto world = world_;
    return ForEach(*world, world->Matching(idOrTarget), [&](TweenData& t) {
        // Tweens kept after completion are neither completed again nor counted.
        if (t.complete) return false;
        world->Complete(t);
        return true;
    });
}

int TweenManager::Pause(const TweenId& idOrTarget) {
    auto world = world_;
    return ForEach(*world, world->Matching(idOrTarget), [&](TweenData& t) {
        const bool was = t.playing;
        t.playing = false;
        return was;
    });
}

int TweenManager::Play(const TweenId& idOrTarget) {
    auto world = world_;
    return ForEach(*world, world->Matching(idOrTarget), [&](TweenData& t) {
        const bool was = t.playing;
        world->Play(t);
        // Counts only tweens this call set going; the alive check comes after Play because Play
        // may kill the tween.
        return !was && t.alive && t.playing;
    });
}

int TweenManager::Restart(const TweenId& idOrTarget) {
    auto world = world_;
    return ForEach(*world, world->Matching(idOrTarget), [&](TweenData& t) {
        world->Restart(t, true);
        return true;
    });
}

int TweenManager::Rewind(const TweenId& idOrTarget) {
    auto world = world_;
    return ForEach(*world, world->Matching(idOrTarget), [&](TweenData& t) {
        world->Rewind(t, true);
        return true;
    });
}

int TweenManager::KillAll(bool complete) {
    auto world = world_;
    return ForEach(*world, world->AllRoots(), [&](TweenData& t) {
        world->Kill(t, complete);
        return true;
    });
}

bool TweenManager::IsTweening(const TweenId& idOrTarget) const {
    for (const detail::SlotRef& r : world_->Matching(idOrTarget)) {
        const TweenData* t = world_->Get(r.slot, r.generation);
        if (t && t->playing && !t->complete) return true;
    }
    return false;
}

int TweenManager::ActiveCount() const {
    return world_->CountAlive();
}

void TweenManager::SetDefaultEase(Ease ease) {
    // Unset is replaced here, so the default is a concrete ease.
    world_->defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}

Ease TweenManager::DefaultEase() const {
    return world_->defaultEase;
}

void TweenManager::SetRandomSeed(std::uint64_t seed) {
    // Shakes made earlier keep their offsets, which were drawn at creation.
    world_->ShakeRandom().SetSeed(seed);
}

}  // namespace Engine
