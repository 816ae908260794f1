#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationBinder.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"

namespace Engine {

enum class AnimatorUpdateMode {
    Normal,        // scaled frame time
    UnscaledTime,  // real frame time: runs while the time scale is 0
};

// Runs an AnimatorController on its object. After every component's Update (in this
// component's LateUpdate) and on Update(dt), one step:
//   1. the current state's time moves on by dt x Speed() x the state's speed;
//   2. the events its clip passed are noted;
//   3. at most one transition is taken: from any state first, then from the current state, in
//      authored order, the first whose conditions hold and whose exit time (normalised time of
//      the current state) is reached; the triggers it tested are used up; the new state starts
//      at time 0;
//   4. the pose of the (new) current state is written;
//   5. the noted events run on this object's components, while the animator stays enabled,
//      active and in the same play (a handler may disable, destroy or replay it: the rest is dropped).
// A Once clip holds its last frame; normalised time goes on past 1. Disabling the component
// pauses it (state and parameters are kept); so does deactivating its object.
//
// Authored fields: "controller" (a controller key, resolved when the component wakes),
// "speed", "updateMode".
class Animator : public Component {
    ENGINE_TYPE(Animator, Component)

public:
    const AnimatorControllerPtr& Controller() const { return controller_; }
    // Parameters back to their defaults; the default state starts.
    void SetController(AnimatorControllerPtr controller);

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    bool HasState(std::string_view name) const;
    // Enters the state at once (from its start unless told otherwise); the pose follows at the
    // next step (Update(0) writes it now). Logged when there is no such state.
    void Play(std::string_view state, double normalizedTime = 0);
    // The same with a layer: there is one, so -1 (the current one) and 0 only.
    void Play(std::string_view state, int layer, double normalizedTime);

    // Parameters by name; a missing name or a parameter of another type is logged and ignored
    // (reads answer false or 0).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // One step now of `deltaTime` seconds; Update(0) writes the current pose. Works while
    // disabled or inactive too (events then do not run).
    void Update(double deltaTime);

    // "" without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return !name.empty() && CurrentStateName() == name; }
    double CurrentStateTime() const { return time_; }
    double CurrentNormalizedTime() const;

    static void DescribeType(TypeBuilder<Animator>& t) {
        t.Field("controller", &Animator::controllerKey_)
            .Field("speed", &Animator::speed_)
            .Field("updateMode", &Animator::updateMode_);
    }

protected:
    using Component::Update;
    void Awake() override;
    void LateUpdate() override;
    void OnAfterCopy(const Component& source) override;

private:
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    bool Holds(const AnimatorController::Condition& c) const;
    void Enter(int state, double normalizedTime);
    void Step(double deltaTime);
    double StateLength(int state) const;

    std::string controllerKey_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;

    AnimatorControllerPtr controller_;
    std::vector<double> values_;  // one per parameter; bools and triggers 0 or 1
    int current_ = -1;
    double time_ = 0;
    bool includeStart_ = false;
    AnimationBinder binder_;
    // Moves on with every entered state: events of an interrupted step are dropped.
    std::uint64_t generation_ = 0;
};

}  // namespace Engine

ENGINE_ENUM(Engine::AnimatorUpdateMode, Normal, UnscaledTime);
