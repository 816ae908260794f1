#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

// A small state machine: states with an enter and an exit callback each (either may be
// empty), a current state read and set. Main thread only.
//
//   StateMachine<ScheduleState> machine;
//   machine.AddState(ScheduleState::Invalid);                      // no enter callback
//   machine.AddState(ScheduleState::Ongoing, [this] { CopyState(); }, [this] { Leave(); });
//   machine.SetCurrentState(ScheduleState::Ongoing);
//
// Rules:
// - SetCurrentState always runs the state's enter callback, also when it is already current.
// - Before that it runs the exit callback of the state it leaves (when there is one), also when
//   that is the same state: a set of the current state exits and enters it again.
// - The current state changes after the exit and before the enter callback runs, so each
//   callback reads its own state.
// - Re-entrancy: a SetCurrentState made inside an enter callback is queued and takes effect once
//   that callback has returned; several queued sets are applied in the order made. The outermost
//   SetCurrentState returns after the queue is empty, so every enter callback sees CurrentState()
//   equal to its own state while it runs, and the last state set is current at the end.
// - Adding a state twice, or setting a state that was never added, is a programming error
//   (std::logic_error). So is reading the current state before one was set.
// - When an enter callback throws, the queued sets are dropped and the exception propagates.
template <class TState>
class StateMachine {
public:
    using EnterCallback = std::function<void()>;
    using ExitCallback = std::function<void()>;

    void AddState(TState state, EnterCallback onEnter = {}, ExitCallback onExit = {}) {
        auto [it, inserted] = states_.emplace(state, Callbacks{std::move(onEnter), std::move(onExit)});
        if (!inserted) throw std::logic_error("StateMachine: state " + Describe(state) + " was added twice");
    }
    bool HasState(TState state) const { return states_.count(state) != 0; }

    bool HasCurrentState() const { return current_.has_value(); }
    TState CurrentState() const {
        if (!current_) throw std::logic_error("StateMachine: no current state has been set yet");
        return *current_;
    }

    void SetCurrentState(TState state) {
        if (!HasState(state))
            throw std::logic_error("StateMachine: state " + Describe(state) + " was never added");
        pending_.push_back(state);
        if (entering_) return;  // applied when the running enter callback returns
        entering_ = true;
        struct Reset {
            StateMachine& m;
            ~Reset() {
                m.entering_ = false;
                m.pending_.clear();  // only non-empty when a callback threw
            }
        } reset{*this};
        while (!pending_.empty()) {
            const TState next = pending_.front();
            pending_.pop_front();
            if (current_) {
                const ExitCallback onExit = states_.at(*current_).exit;  // a copy: the callback may edit the states
                if (onExit) onExit();
            }
            current_ = next;
            const EnterCallback onEnter = states_.at(next).enter;
            if (onEnter) onEnter();
        }
    }

    void Clear() {
        states_.clear();
        current_.reset();
        pending_.clear();
    }

private:
    static std::string Describe(TState state) {
        if constexpr (std::is_enum_v<TState>) {
            return std::to_string(static_cast<long long>(state));
        } else if constexpr (std::is_arithmetic_v<TState>) {
            return std::to_string(state);
        } else if constexpr (std::is_convertible_v<TState, std::string>) {
            return "\"" + std::string(state) + "\"";
        } else {
            return "(unprintable)";
        }
    }

    struct Callbacks {
        EnterCallback enter;
        ExitCallback exit;
    };
    std::map<TState, Callbacks> states_;
    std::optional<TState> current_;
    std::deque<TState> pending_;
    bool entering_ = false;
};

}  // namespace Engine
