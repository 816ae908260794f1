/*
 * Samples a clip's curves onto objects and works out which events a moving playhead meets.
 * SampleAnimation wraps the time into the clip and resolves its bindings anew, while CollectEvents
 * works on unwrapped times, so that a step across a loop's end keeps its direction and its count
 * of loops. Clips named by key come from a single installed resolver, which has to be set before
 * Resolve can return one.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/AnimationBindings.h"
#include "platform/core/EngineLog.h"
#include "platform/scene/GameObject.h"

namespace Engine {
namespace {

AnimationClip::Resolver& InstalledResolver() {
    static AnimationClip::Resolver resolver;
    return resolver;
}

// More cycles than this in one step only count the last ones (a tiny looping clip and a long frame).
constexpr long kMaxCyclesPerStep = 8;

}  // namespace

double AnimationClip::Length() const {
    // Zero counts as a set length. Without one, a last key at 1.0 and an event at 1.2 give 1.2,
    // and a clip with neither gives 0.
    if (length_ >= 0) return length_;
    double last = 0;
    for (const AnimationCurveBinding& c : curves_) {
        if (!c.curve.Keys().empty()) last = std::max(last, static_cast<double>(c.curve.Keys().back().time));
    }
    for (const AnimationEvent& e : events_) last = std::max(last, e.time);
    return last;
}

void AnimationClip::SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
    for (AnimationCurveBinding& c : curves_) {
        if (c.path == path && c.type == type && c.property == property) {
            // Replaced in place, so the curve keeps its position, which is also its turn when the
            // pose is written.
            c.curve = std::move(curve);
            return;
        }
    }
    curves_.push_back(
        AnimationCurveBinding{std::move(path), std::move(type), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](double t, const AnimationEvent& e) { return t < e.time; });
    // Inserting may move the stored events, so pointers obtained from CollectEvents before this
    // call must not be used after it.
    events_.insert(at, std::move(event));
}

void AnimationClip::SampleAnimation(GameObject& root, double time) const {
    const auto local = static_cast<float>(WrapClipTime(time, Length(), GetWrapMode()));
    for (const AnimationCurveBinding& c : curves_) {
        AnimationBindings::Target target = AnimationBindings::Resolve(root, c);
        if (target.object) (*target.setter)(*target.object, c.curve.Evaluate(local));
    }
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom, WrapMode mode,
                                  std::vector<const AnimationEvent*>& out) const {
    // An infinite or NaN time has no cycle number that a long could hold.
    if (events_.empty() || !std::isfinite(from) || !std::isfinite(to)) return;
    const double length = Length();
    const bool forward = to >= from;
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    // The start is left out unless asked for and the end is taken in, so of two steps, 0 to 0.5
    // and 0.5 to 1, an event at 0.5 belongs to the first.
    auto inRange = [&](double u) {
        if (u == from) return includeFrom;
        return u >= lo && u <= hi;
    };
    if (mode == WrapMode::Default) mode = GetWrapMode();
    const bool cycles = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
    if (!cycles) {
        // One pass: the playhead meets each event at its own time.
        const std::size_t first = out.size();
        for (const AnimationEvent& e : events_) {
            if (inRange(e.time)) out.push_back(&e);
        }
        // Reverses what this call added and leaves alone what the caller already had in out.
        if (!forward) std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
        return;
    }
    const double period = mode == WrapMode::Loop ? length : 2 * length;
    // Floor, unlike a plain cast, puts times before 0 in negative cycles: with a period of 1,
    // -0.25 lies in cycle -1.
    long c0 = static_cast<long>(std::floor(lo / period));
    long c1 = static_cast<long>(std::floor(hi / period));
    // With a period of 1, a step from 0 to 20.5 spans cycles 0 to 20, so c0 moves up to 12. Going
    // backwards the high end is cut instead, because the playhead finishes at the low one.
    if (c1 - c0 > kMaxCyclesPerStep) {
        if (forward) {
            c0 = c1 - kMaxCyclesPerStep;
        } else {
            c1 = c0 + kMaxCyclesPerStep;
        }
    }
    struct Hit {
        double at;
        const AnimationEvent* event;
    };
    std::vector<Hit> hits;
    for (long c = c0; c <= c1; ++c) {
        const double base = static_cast<double>(c) * period;
        for (const AnimationEvent& e : events_) {
            if (inRange(base + e.time)) hits.push_back({base + e.time, &e});
        }
        if (mode == WrapMode::PingPong) {
            // On the way back; the turning points are met once, on the way forward.
            for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
                // With a length of 1, an event at 0.5 returns at 1.5. One at 0 would return at 2,
                // where the next cycle already meets it.
                if (it->time <= 0 || it->time >= length) continue;
                const double at = base + 2 * length - it->time;
                if (inRange(at)) hits.push_back({at, &*it});
            }
        }
    }
    // Stable, so that going forward an event at a loop's end stays ahead of one at the next loop's
    // start, although both fall on the same time.
    std::stable_sort(hits.begin(), hits.end(),
                     [forward](const Hit& a, const Hit& b) { return forward ? a.at < b.at : a.at > b.at; });
    for (const Hit& h : hits) out.push_back(h.event);
}

AnimationClip::Resolver AnimationClip::SetResolver(Resolver resolver) {
    return std::exchange(InstalledResolver(), std::move(resolver));
}

AnimationClipPtr AnimationClip::Resolve(std::string_view key) {
    const Resolver& resolver = InstalledResolver();
    if (!resolver) {
        LogWarning("[Animation]No animation clip resolver is installed; clip \"" + std::string(key) +
                   "\" stays empty");
        return nullptr;
    }
    AnimationClipPtr clip = resolver(key);
    if (!clip) LogWarning("[Animation]Unknown animation clip \"" + std::string(key) + "\"");
    return clip;
}

}  // namespace Engine
