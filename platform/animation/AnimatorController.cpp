/*
 * Builds and checks the tables of a state machine, turning authored names into list indices. The
 * adding calls run their checks before they change a list, so a refused entry leaves the
 * controller as it was. States and parameters are only appended here, which keeps the indices
 * stored in transitions valid, but they must be added before a transition that names them. Apart
 * from that, one resolver shared by the whole process turns keys into controllers.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/EngineLog.h"

namespace Engine {
namespace {

AnimatorController::Resolver& InstalledResolver() {
    // Created on first use, so a resolver can be installed during static initialisation in any
    // order. It starts as an empty function, which Resolve tests for.
    static AnimatorController::Resolver resolver;
    return resolver;
}

// Animator::Holds compares plain numbers without looking at the parameter's type, so unsuitable
// pairs have to be refused here.
bool Fits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

}  // namespace

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

Status AnimatorController::AddParameter(std::string name, AnimatorParameterType type, double defaultValue) {
    if (name.empty()) return Error("a parameter needs a name");
    // Keeps names unique, so a lookup has at most one match.
    if (FindParameter(name) >= 0) return Error("parameter \"" + name + "\" is declared twice");
    if (!std::isfinite(defaultValue)) return Error("parameter \"" + name + "\" has no finite default");
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    if (type == AnimatorParameterType::Int) defaultValue = std::round(defaultValue);
    // Any value other than 0 counts as set, so 0.2 and -1 are both stored as 1.
    if (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) {
        defaultValue = defaultValue != 0 ? 1 : 0;
    }
    parameters_.push_back(AnimatorParameter{std::move(name), type, defaultValue});
    return {};
}

Status AnimatorController::AddState(std::string name, AnimationClipPtr clip, double speed) {
    if (name.empty()) return Error("a state needs a name");
    if (FindState(name) >= 0) return Error("state \"" + name + "\" is declared twice");
    if (!std::isfinite(speed)) return Error("state \"" + name + "\" has no finite speed");
    // The name is moved last because the error texts above still need it.
    states_.push_back(State{std::move(name), std::move(clip), speed});
    // Only the first state gets here with a negative index; later ones leave the default alone.
    if (defaultState_ < 0) defaultState_ = 0;
    return {};
}

// Fills a local Transition and stores it at the end, so a bad third condition leaves nothing of
// the first two behind.
Status AnimatorController::AddTransition(const AnimatorTransitionSpec& spec) {
    const std::string what =
        "transition " + (spec.from.empty() ? std::string("(any state)") : spec.from) + " -> " + spec.to;
    Transition t{-1, FindState(spec.to), {}, spec.exitTime, spec.canTransitionToSelf};
    if (!spec.from.empty()) {
        t.from = FindState(spec.from);
        // -1 also stands for any state, so an unknown source that got past this line would become
        // a transition from everywhere.
        if (t.from < 0) return Error(what + ": no state \"" + spec.from + "\"");
    }
    if (t.to < 0) return Error(what + ": no state \"" + spec.to + "\"");
    // Values above 1 are allowed and wait for later rounds. NaN must be refused: the test
    // normalized < exitTime in Animator::Step would be false and the transition would fire at
    // once.
    if (spec.exitTime && (!std::isfinite(*spec.exitTime) || *spec.exitTime < 0)) {
        return Error(what + ": exit time must be a number of at least 0");
    }
    if (t.from < 0 && spec.exitTime) return Error(what + ": a transition from any state has no exit time");
    if (spec.conditions.empty() && !spec.exitTime) {
        return Error(what + ": needs a condition or an exit time (it would fire on every update)");
    }
    for (const AnimatorCondition& c : spec.conditions) {
        const int p = FindParameter(c.parameter);
        if (p < 0) return Error(what + ": no parameter \"" + c.parameter + "\"");
        if (!Fits(c.mode, parameters_[static_cast<std::size_t>(p)].type)) {
            return Error(what + ": parameter \"" + c.parameter + "\" is a " +
                         AnimatorParameterTypeName(parameters_[static_cast<std::size_t>(p)].type) +
                         " and cannot be tested that way");
        }
        if (!std::isfinite(c.threshold)) return Error(what + ": threshold must be a number");
        t.conditions.push_back(Condition{p, c.mode, c.threshold});
    }
    // Any-state transitions are tried first: keep them ahead of the others.
    if (t.from < 0) {
        // Inserting before the first transition with its own source keeps the any-state group in
        // the order added: with [any to A, Idle to Run], adding any to B gives [any to A, any to
        // B, Idle to Run]. When no such transition exists, this is the end of the list.
        auto firstOwn = std::find_if(transitions_.begin(), transitions_.end(),
                                     [](const Transition& x) { return x.from >= 0; });
        transitions_.insert(firstOwn, std::move(t));
    } else {
        transitions_.push_back(std::move(t));
    }
    return {};
}

// The state must already have been added; on an error the earlier default stays.
Status AnimatorController::SetDefaultState(std::string_view name) {
    const int s = FindState(name);
    if (s < 0) return Error("default state: no state \"" + std::string(name) + "\"");
    defaultState_ = s;
    return {};
}

// Exact, case-sensitive match. An empty name gives -1, since AddState refuses empty names.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

AnimatorController::Resolver AnimatorController::SetResolver(Resolver resolver) {
    // Handing back the old resolver lets a caller put it back later; an empty function uninstalls
    // the current one.
    return std::exchange(InstalledResolver(), std::move(resolver));
}

AnimatorControllerPtr AnimatorController::Resolve(std::string_view key) {
    const Resolver& resolver = InstalledResolver();
    if (!resolver) {
        LogWarning("[Animator]No animator controller resolver is installed; controller \"" +
                   std::string(key) + "\" stays empty");
        return nullptr;
    }
    // Nothing is cached here, so each call asks the resolver again.
    AnimatorControllerPtr controller = resolver(key);
    if (!controller) LogWarning("[Animator]Unknown animator controller \"" + std::string(key) + "\"");
    return controller;
}

}  // namespace Engine
