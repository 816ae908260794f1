/*
 * Plays animation clips on a game object through a list of named states, each with its own time,
 * speed and wrap mode. LateUpdate moves the enabled states forward, writes their poses, halts
 * those that ended and only then sends the events that were passed. Pose setters and event
 * handlers may call back into this component, so generation_ is raised by changes to the states or
 * their playback. Advance compares it with an earlier value to learn whether its plans for the
 * frame still hold.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <utility>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/EventDispatchScope.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace Engine {

ENGINE_REGISTER_TYPE(Animation);

// Play() finds the default clip by name among the states, so the clip needs a state of its own. A
// state of that name holding another clip is replaced; a null clip leaves the states alone.
void Animation::SetClip(AnimationClipPtr clip) {
    clip_ = std::move(clip);
    if (!clip_) return;
    if (AnimationState* s = GetState(clip_->Name()); !s || s->Clip() != clip_) AddClip(clip_);
}

void Animation::AddClip(AnimationClipPtr clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->Name();
    ++generation_;
    auto state = std::make_unique<AnimationState>(name, std::move(clip));
    for (auto& s : states_) {
        if (s->Name() == name) {
            // Replacing frees the old state, so pointers to it from GetState dangle from here on.
            s = std::move(state);
            return;
        }
    }
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    ++generation_;
    std::erase_if(states_, [name](const std::unique_ptr<AnimationState>& s) { return s->Name() == name; });
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& s : states_) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

bool Animation::Play() {
    if (!clip_) {
        LogWarning("[Animation]No default clip to play on " + GetGameObject().GetFullName());
        return false;
    }
    return Play(clip_->Name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    if (!state) {
        LogWarning("[Animation]The animation state \"" + std::string(name) + "\" could not be played on " +
                   GetGameObject().GetFullName() + ": there is no such clip");
        return false;
    }
    ++generation_;
    for (auto& s : states_) {
        if (s.get() != state && s->enabled_) Halt(*s);
    }
    // A state that is already playing keeps its time, so calling Play each frame does not restart
    // it. A fresh start at negative speed begins at the clip's end.
    if (!state->enabled_) {
        state->enabled_ = true;
        state->time_ = state->speed_ < 0 ? state->Length() : 0;
        state->includeStart_ = true;
    }
    return true;
}

bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s && s->enabled_;
}

void Animation::Stop() {
    ++generation_;
    for (auto& s : states_) Halt(*s);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        ++generation_;
        Halt(*s);
    }
}

void Animation::Rewind() {
    ++generation_;
    // Only playing states arm includeStart_ again; a stopped one gets it from Play.
    for (auto& s : states_) s->time_ = 0, s->includeStart_ = s->enabled_;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        ++generation_;
        s->time_ = 0;
        s->includeStart_ = s->enabled_;
    }
}

void Animation::Sample() {
    const Ref<GameObject> root(&GetGameObject());
    // A copy: a setter may add, remove or replace states.
    std::vector<std::pair<AnimationClipPtr, double>> poses;
    for (const auto& s : states_) {
        if (s->enabled_ && s->clip_)
            poses.emplace_back(s->clip_, WrapClipTime(s->time_, s->Length(), ModeOf(*s)));
    }
    for (const auto& [clip, time] : poses) {
        GameObject* go = root.Get();
        if (!go) return;
        binder_.Write(*go, clip, time);
    }
}

void Animation::Awake() {
    if (keysResolved_) return;
    keysResolved_ = true;
    // The default clip goes first, so that the loop below finds its state and does not add it
    // twice.
    if (!clip_ && !clipKey_.empty()) {
        if (AnimationClipPtr clip = AnimationClip::Resolve(clipKey_)) SetClip(std::move(clip));
    }
    for (const std::string& key : clipKeys_) {
        if (key.empty() || GetState(key)) continue;
        // A key may differ from the name of the clip it resolves to, so the name is checked as
        // well; an existing state is kept.
        if (AnimationClipPtr clip = AnimationClip::Resolve(key); clip && !GetState(clip->Name())) {
            AddClip(std::move(clip));
        }
    }
}

void Animation::OnEnable() {
    if (playAutomatically_ && clip_) Play();
}

void Animation::LateUpdate() {
    Advance(Time::Current().DeltaTime());
}

void Animation::OnAfterCopy(const Component& source) {
    const auto& other = static_cast<const Animation&>(source);
    // The source's clips come along; a source that never woke (a template) left its keys to its copies.
    keysResolved_ = other.keysResolved_;
    clip_ = other.clip_;
    // Speed, weight and wrap mode are copied, but not the enabled flag or the time, so a copy does
    // not take over playback in progress.
    for (const auto& s : other.states_) {
        AddClip(s->clip_, s->name_);
        AnimationState& mine = *states_.back();
        mine.speed_ = s->speed_;
        mine.weight_ = s->weight_;
        mine.wrapMode_ = s->wrapMode_;
    }
}

// The state's own mode wins, then the component's, then the clip's; Default means "ask the next
// one".
WrapMode Animation::ModeOf(const AnimationState& state) const {
    if (state.wrapMode_ != WrapMode::Default) return state.wrapMode_;
    if (wrapMode_ != WrapMode::Default) return wrapMode_;
    return state.clip_ ? state.clip_->GetWrapMode() : WrapMode::Once;
}

// Leaves generation_ alone: Advance halts ended states through this, and raising it there would
// cancel the events of their last step.
void Animation::Halt(AnimationState& state) {
    state.enabled_ = false;
    state.time_ = 0;
    state.includeStart_ = false;
}

void Animation::Advance(double deltaTime) {
    struct Due {
        AnimationClipPtr clip;  // keeps the event alive
        const AnimationEvent* event;
    };
    std::vector<Due> due;
    std::vector<const AnimationEvent*> met;
    std::vector<AnimationState*> ended;
    for (auto& s : states_) {
        if (!s->enabled_ || !s->clip_) continue;
        const WrapMode mode = ModeOf(*s);
        const double length = s->Length();
        const double from = s->time_;
        double to = from + deltaTime * s->speed_;
        bool done = false;
        // Only Once ends by itself: at length 2, time 1.9 and a step of 0.25, 2.15 is cut to 2 and
        // the state is done. In other modes the time runs on unwrapped, and Sample folds it with
        // WrapClipTime.
        if (mode == WrapMode::Once) {
            if (s->speed_ >= 0 && to >= length) {
                to = length;
                done = true;
            } else if (s->speed_ < 0 && to <= 0) {
                to = 0;
                done = true;
            }
        }
        met.clear();
        s->clip_->CollectEvents(from, to, s->includeStart_, mode, met);
        for (const AnimationEvent* e : met) due.push_back(Due{s->clip_, e});
        s->includeStart_ = false;
        s->time_ = to;
        // Halting waits until after Sample, which skips disabled states and would leave out the
        // final pose.
        if (done) ended.push_back(s.get());
    }
    const std::uint64_t beforeSample = generation_;
    Sample();  // ended states write their end pose
    // A setter that played, stopped or replaced states has the last word (and may have freed them).
    if (generation_ == beforeSample) {
        for (AnimationState* s : ended) Halt(*s);
    }
    if (due.empty()) return;

    // Bookkeeping is done; user code runs last and may stop, replay or destroy us.
    const Ref<Animation> self(this);
    // The value from before Sample is used so that a setter that changed playback also cancels
    // this frame's events.
    const std::uint64_t generation = beforeSample;
    EventDispatchScope scope;
    for (const Due& d : due) {
        Animation* me = self.Get();
        // Checked before each event, as the previous handler may have changed things: if the first
        // of three calls Stop, the other two are not sent.
        if (!me || !me->IsActiveAndEnabled() || me->generation_ != generation) break;
        AnimationEvents::Dispatch(me->GetGameObject(), *d.event, d.clip->Name());
    }
}

}  // namespace Engine
