#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Forward.h"
#include "platform/core/Result.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// If/IfNot: a Bool or Trigger is set (or not); Greater/Less: a Float or Int against the
// threshold; Equals/NotEqual: an Int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    double defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    double threshold = 0;
};

// How a transition is authored: from a state (empty: from any state) to a state, when all
// conditions hold and, with an exit time, once the source state's normalised time reached it.
struct AnimatorTransitionSpec {
    std::string from{};
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    std::optional<double> exitTime{};
    // A transition from any state may re-enter the state it leads to (a trigger restarts it).
    bool canTransitionToSelf = true;
};

// The state machine an Animator runs: parameters, named states (each a clip, or empty, at a
// speed) and transitions between them. One layer; transitions are instant (no blending).
// Built in code or read from JSON, then shared read-only by the animators that run it.
class AnimatorController {
public:
    struct State {
        std::string name;
        AnimationClipPtr clip;  // null: an empty state, counted as one second long
        double speed = 1;
    };
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        double threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        std::optional<double> exitTime;
        bool canTransitionToSelf;
    };

    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Errors for repeated names, unknown states or parameters, conditions that do not fit
    // their parameter, and transitions that could never wait (no condition and no exit time)
    // or that leave any state at an exit time.
    Status AddParameter(std::string name, AnimatorParameterType type, double defaultValue = 0);
    Status AddState(std::string name, AnimationClipPtr clip, double speed = 1);
    Status AddTransition(const AnimatorTransitionSpec& spec);
    // The first state added unless set.
    Status SetDefaultState(std::string_view name);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    // Transitions from any state come first, then the others, each group in the order added:
    // the order they are tried in.
    const std::vector<Transition>& Transitions() const { return transitions_; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int DefaultState() const { return defaultState_; }

    // Reads a controller file; states name clips by key (looked up through `clips`, or
    // AnimationClip::Resolve when empty) or hold a clip object inline (named after the state
    // unless it names itself). Errors name `origin` and the member path.
    //   {"animatorController": 1, "name": "Mole",
    //    "parameters": [{"name": "hit", "type": "Trigger"}, {"name": "hp", "type": "Int", "default": 1}],
    //    "defaultState": "MoleShow",
    //    "states": [{"name": "MoleShow", "clip": "animations/MoleShow"},
    //               {"name": "MoleHit", "clip": {"wrapMode": "Once", "curves": []}, "speed": 1.5},
    //               {"name": "Idle"}],
    //    "transitions": [{"from": "MoleShow", "to": "Idle", "exitTime": 1},
    //                    {"to": "MoleHit", "conditions": [{"parameter": "hit", "mode": "If"}]}]}
    // A transition without "from" leaves any state; "canTransitionToSelf" (default true) lets
    // it restart its target.
    static Result<AnimatorControllerPtr> FromJson(std::string_view text, std::string_view origin,
                                                  const AnimationClip::Resolver& clips = {});

    // Controller keys authored in templates (an Animator's "controller") are turned into
    // controllers by the resolver the asset database installs. Returns the previous resolver.
    using Resolver = std::function<AnimatorControllerPtr(std::string_view key)>;
    static Resolver SetResolver(Resolver resolver);
    static AnimatorControllerPtr Resolve(std::string_view key);

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = -1;
};

const char* AnimatorParameterTypeName(AnimatorParameterType type);

}  // namespace Engine
