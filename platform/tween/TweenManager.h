#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/TweenValue.h"

namespace Engine {

template <class T>
concept Tweenable = requires {
    TweenValueTraits<T>::kComponents;
};

// Owns every tween: creates them, advances them when the frame loop calls Update, recycles
// them when they die. Main thread only. Independent of the frame loop: whoever owns the loop
// calls Update for each UpdateType with the matching delta time (tests pass chosen deltas).
//
// Tweens write through a getter/setter pair given as plain callables; link each tween to the
// object it animates (SetLink) so that it dies with it instead of writing to a gone object.
//
// Update kinds: the manager never reads a clock. Normal and Late get scaled delta time (the
// caller applies the global time scale), Fixed the fixed step, Unscaled real time: dialog and
// curtain fades run there so that a time scale of 0 does not freeze them.
//
// Re-entrancy: callbacks may kill or create any tween, their own included. A killed tween never
// runs again, not even later in the same update; a callback that kills, restarts or jumps the
// tween it runs under ends that tween's update. Tween memory is recycled only once the outermost
// manager call returns. Misuse (Update from a callback, changing a started sequence, controlling
// a nested tween) is refused with a "[Tween] ..." warning through Engine::Log. Same deltas, same
// values: shakes use a seeded generator.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();  // kills every tween without running callbacks
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The game's instance, driven by the frame loop. Tests make their own managers.
    static TweenManager& Default();

    // Tween a value from its current one (read when the tween starts) to endValue.
    template <Tweenable T, class Getter, class Setter>
    TweenHandle To(Getter getter, Setter setter, T endValue, float duration) {
        float end[4] = {};
        TweenValueTraits<T>::Store(endValue, end);
        return MakeValue(TweenValueTraits<T>::kComponents, WrapGetter<T>(std::move(getter)),
                         WrapSetter<T>(std::move(setter)), nullptr, end, duration);
    }

    // Tween between two given values; needs no getter. The setter first runs on the first update.
    template <Tweenable T, class Setter>
    TweenHandle FromTo(Setter setter, T from, T to, float duration) {
        float a[4] = {}, b[4] = {};
        TweenValueTraits<T>::Store(from, a);
        TweenValueTraits<T>::Store(to, b);
        return MakeValue(TweenValueTraits<T>::kComponents, {}, WrapSetter<T>(std::move(setter)), a, b,
                         duration);
    }

    // Shakes a position around the value it has when the shake starts, ending on it. vibrato:
    // direction changes per second; randomness: degrees (0..180) by which each new direction
    // may deviate from the reverse of the last one; fadeOut: the strength falls to 0 towards
    // the end. The directions are drawn from random, or from the manager's own seedable
    // generator when it is null (the default seed is fixed, so runs repeat).
    template <class Getter, class Setter>
    TweenHandle Shake(Getter getter, Setter setter, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true, Random* random = nullptr) {
        return MakePath(WrapGetter<Vector3>(std::move(getter)), WrapSetter<Vector3>(std::move(setter)),
                        ShakeOffsets(duration, strength, vibrato, randomness, fadeOut, random), duration);
    }

    // Knocks a value by punch and lets it swing back to where it was: vibrato swings per
    // second, each back-swing elasticity (0..1) times as far the other way, decaying to rest.
    template <class Getter, class Setter>
    TweenHandle Punch(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1) {
        return MakePath(WrapGetter<Vector3>(std::move(getter)), WrapSetter<Vector3>(std::move(setter)),
                        PunchOffsets(duration, punch, vibrato, elasticity), duration);
    }

    SequenceHandle Sequence();

    // Advances the tweens of one kind by dt (already scaled for Normal and Late). Tweens made
    // during an update first move in the next one; killed tweens never run again.
    void Update(UpdateType kind, float dt);
    // Normal with scaledDt, then Unscaled with unscaledDt (Late and Fixed are separate calls).
    void Update(float scaledDt, float unscaledDt);

    // By id or target, root tweens only; each returns how many tweens it reached.
    int Kill(const TweenId& idOrTarget, bool complete = false);
    int Complete(const TweenId& idOrTarget);
    int Pause(const TweenId& idOrTarget);
    int Play(const TweenId& idOrTarget);
    int Restart(const TweenId& idOrTarget);
    int Rewind(const TweenId& idOrTarget);
    int KillAll(bool complete = false);
    // Whether a tween with this id or target is alive and playing.
    bool IsTweening(const TweenId& idOrTarget) const;
    // Live tweens, nested ones included.
    int ActiveCount() const;

    // The ease of tweens that set none (sequences default to Linear).
    void SetDefaultEase(Ease ease);
    Ease DefaultEase() const;
    // Seeds the generator behind shakes that bring no random source.
    void SetRandomSeed(std::uint64_t seed);

private:
    template <class T, class Getter>
    static std::function<void(float*)> WrapGetter(Getter getter) {
        return [g = std::move(getter)](float* out) mutable {
            TweenValueTraits<T>::Store(static_cast<T>(g()), out);
        };
    }
    template <class T, class Setter>
    static std::function<void(const float*)> WrapSetter(Setter setter) {
        return [s = std::move(setter)](const float* in) mutable { s(TweenValueTraits<T>::Load(in)); };
    }

    TweenHandle MakeValue(int components, std::function<void(float*)> getter,
                          std::function<void(const float*)> setter, const float* from, const float* to,
                          float duration);
    TweenHandle MakePath(std::function<void(float*)> getter, std::function<void(const float*)> setter,
                         std::vector<float> offsets, float duration);
    std::vector<float> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                    bool fadeOut, Random* random);
    static std::vector<float> PunchOffsets(float duration, Vector3 punch, int vibrato, float elasticity);

    std::shared_ptr<detail::TweenWorld> world_;
};

}  // namespace Engine
