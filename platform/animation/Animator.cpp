/*
 * Plays a controller's state machine on one object. Parameter calls turn a name into an index and
 * store a number in values_, which therefore has to keep the length and order of the controller's
 * parameter list. LateUpdate and Update both lead to Step, which moves time on, takes a
 * transition, writes the pose and then runs events. States are started through Enter, from Play,
 * SetController or a transition, and the generation_ count it moves on tells a running Step that a
 * handler has changed the play under it.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <utility>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/EventDispatchScope.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace Engine {

ENGINE_REGISTER_TYPE(Animator);

namespace {

// CurrentStateName returns a reference, so the empty answer needs an object that outlives the
// call.
const std::string kNoState;

}  // namespace

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    binder_.Clear();
    values_.clear();
    current_ = -1;
    time_ = 0;
    includeStart_ = false;
    // Counted here as well as in Enter, so a handler that sets a null controller, or one with no
    // states, still ends the event loop of the step it runs in.
    ++generation_;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->Parameters()) values_.push_back(p.defaultValue);
    if (controller_->DefaultState() >= 0) Enter(controller_->DefaultState(), 0);
}

bool Animator::HasState(std::string_view name) const {
    return controller_ && controller_->FindState(name) >= 0;
}

void Animator::Play(std::string_view state, double normalizedTime) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        LogWarning("[Animator]State \"" + std::string(state) + "\" could not be found on " +
                   GetGameObject().GetFullName());
        return;
    }
    // A NaN or infinite start would stay in time_ through every later step, so it becomes 0.
    Enter(index, std::isfinite(normalizedTime) ? normalizedTime : 0);
}

// The layer form needs all three arguments: Play("Hit", 1) picks the other overload and takes 1 as
// the normalised time.
void Animator::Play(std::string_view state, int layer, double normalizedTime) {
    if (layer != -1 && layer != 0) {
        LogWarning("[Animator]Layer " + std::to_string(layer) + " does not exist on " + GetGameObject().GetFullName() +
                   "; animators have one layer");
        return;
    }
    Play(state, normalizedTime);
}

// Gives the index into values_, or -1 after a warning. The type must match exactly, and the
// getters pass through here too, so reading a Float with GetInteger also logs.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int p = controller_ ? controller_->FindParameter(name) : -1;
    if (p < 0) {
        LogWarning("[Animator]Parameter \"" + std::string(name) + "\" does not exist on " +
                   GetGameObject().GetFullName());
        return -1;
    }
    const AnimatorParameterType actual = controller_->Parameters()[static_cast<std::size_t>(p)].type;
    if (actual != type) {
        LogWarning("[Animator]Parameter \"" + std::string(name) + "\" is a " +
                   AnimatorParameterTypeName(actual) + ", not a " + AnimatorParameterTypeName(type));
        return -1;
    }
    return p;
}

void Animator::SetTrigger(std::string_view name) {
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0)
        values_[static_cast<std::size_t>(p)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0)
        values_[static_cast<std::size_t>(p)] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Parameter(name, AnimatorParameterType::Bool); p >= 0) {
        values_[static_cast<std::size_t>(p)] = value ? 1 : 0;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Bool);
    // The sign test has to come first, as -1 cast to size_t would index far outside values_.
    return p >= 0 && values_[static_cast<std::size_t>(p)] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int p = Parameter(name, AnimatorParameterType::Int); p >= 0)
        values_[static_cast<std::size_t>(p)] = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Int);
    return p >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(p)]) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int p = Parameter(name, AnimatorParameterType::Float); p >= 0)
        values_[static_cast<std::size_t>(p)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Float);
    return p >= 0 ? static_cast<float>(values_[static_cast<std::size_t>(p)]) : 0.0f;
}

void Animator::Update(double deltaTime) {
    // A non-finite delta still runs a full step of 0 seconds, with its transition and pose.
    Step(std::isfinite(deltaTime) ? deltaTime : 0);
}

const std::string& Animator::CurrentStateName() const {
    if (!controller_ || current_ < 0) return kNoState;
    return controller_->States()[static_cast<std::size_t>(current_)].name;
}

double Animator::CurrentNormalizedTime() const {
    // Not wrapped: 2.5 s into a one second Loop clip gives 2.5.
    return current_ < 0 ? 0 : time_ / StateLength(current_);
}

void Animator::Awake() {
    // A controller set in code before the component wakes wins over the authored key.
    if (!controller_ && !controllerKey_.empty()) {
        if (AnimatorControllerPtr c = AnimatorController::Resolve(controllerKey_))
            SetController(std::move(c));
    }
}

void Animator::LateUpdate() {
    const Time& time = Time::Current();
    Step(updateMode_ == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void Animator::OnAfterCopy(const Component& source) {
    // The copy starts fresh on the same controller.
    if (const auto& c = static_cast<const Animator&>(source).controller_) SetController(c);
}

// The result is above 0 even for an empty state or a zero-length clip, because callers divide by
// it.
double Animator::StateLength(int state) const {
    const AnimationClipPtr& clip = controller_->States()[static_cast<std::size_t>(state)].clip;
    const double length = clip ? clip->Length() : 0;
    return length > 0 ? length : 1;
}

void Animator::Enter(int state, double normalizedTime) {
    ++generation_;
    current_ = state;
    // Half of a 0.5 s clip gives a time of 0.25 s.
    time_ = normalizedTime * StateLength(state);
    includeStart_ = true;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    const double v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0;
        case AnimatorConditionMode::IfNot:
            return v == 0;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        // Exact comparison works because Fits admits only Int parameters here; a threshold such as
        // 1.5 matches no whole number.
        case AnimatorConditionMode::Equals:
            return v == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

void Animator::Step(double deltaTime) {
    if (!controller_ || current_ < 0) return;
    const AnimatorControllerPtr controller = controller_;  // a handler may replace it
    const AnimatorController::State& state = controller->States()[static_cast<std::size_t>(current_)];

    // 1-2. time and the events it passes
    const AnimationClipPtr clip = state.clip;
    const WrapMode mode = clip ? clip->GetWrapMode() : WrapMode::Once;
    const double from = time_;
    // 0.1 s at speed 2 in a state of speed 1.5 moves time by 0.3 s.
    const double to = from + deltaTime * speed_ * state.speed;
    std::vector<const AnimationEvent*> met;
    // Collected before the transition resets time_, so events passed in the old state's last step
    // are not lost.
    if (clip) clip->CollectEvents(from, to, includeStart_, mode, met);
    includeStart_ = false;
    time_ = to;

    // 3. one transition
    const double normalized = time_ / StateLength(current_);
    for (const AnimatorController::Transition& t : controller->Transitions()) {
        if (t.from >= 0 && t.from != current_) continue;
        // Without this skip, a Bool that stays true would restart its target state on every step.
        if (t.from < 0 && t.to == current_ && !t.canTransitionToSelf) continue;
        // The time is not wrapped, so an exit time of 2.5 on a Loop clip means two and a half
        // rounds.
        if (t.exitTime && normalized < *t.exitTime) continue;
        // An empty condition list leaves this true, which is how a transition with just an exit
        // time fires.
        bool holds = true;
        for (const auto& c : t.conditions) holds = holds && Holds(c);
        if (!holds) continue;
        // Triggers are cleared after all conditions have held, so one paired with a failing
        // condition stays set for a later step.
        for (const auto& c : t.conditions) {
            if (controller->Parameters()[static_cast<std::size_t>(c.parameter)].type ==
                AnimatorParameterType::Trigger) {
                values_[static_cast<std::size_t>(c.parameter)] = 0;
            }
        }
        // Overshoot is not carried over: a 0.5 s state that reaches 0.6 s hands on to a state that
        // starts at 0, not 0.1.
        Enter(t.to, 0);
        break;
    }
    // Read after the transition, since Enter has just moved the count on; read earlier, a step
    // that changes state would drop its own events.
    const std::uint64_t generation = generation_;

    // 4. the pose
    const Ref<Animator> self(this);
    // Looked up again because current_ may now differ from the state the step began in.
    const AnimatorController::State& now = controller->States()[static_cast<std::size_t>(current_)];
    if (now.clip) {
        const double length = now.clip->Length();
        binder_.Write(GetGameObject(), now.clip, WrapClipTime(time_, length, now.clip->GetWrapMode()));
    }
    if (met.empty()) return;

    // 5. user code last
    EventDispatchScope scope;
    for (const AnimationEvent* e : met) {
        // The previous handler may have destroyed this animator, so the loop goes through the
        // reference each time and leaves the members of this alone.
        Animator* me = self.Get();
        // Also tested before the first event: a disabled animator stepped by Update(dt) writes its
        // pose but drops the events, and time_ has already moved past them.
        if (!me || !me->IsActiveAndEnabled() || me->generation_ != generation) break;
        AnimationEvents::Dispatch(me->GetGameObject(), *e, clip->Name());
    }
}

}  // namespace Engine
