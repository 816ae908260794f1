#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/di/CodedError.h"

namespace Engine {

template <class T>
class Promise;

namespace detail {

#if defined(GAME_DEVELOPER_BUILD) || !defined(NDEBUG)
inline constexpr bool kReportPromiseMisuse = true;
#else
inline constexpr bool kReportPromiseMisuse = false;
#endif

void ReportSecondSettle(bool resolving, bool wasResolved);
void ReportDoneRejection(const std::exception_ptr& error);
void ReportDoneHandlerThrew(const std::exception_ptr& error);

template <class X>
struct PromiseTraits {
    static constexpr bool isPromise = false;
    using Value = X;
};
template <class U>
struct PromiseTraits<Promise<U>> {
    static constexpr bool isPromise = true;
    using Value = U;
};

// What a handler that returns R makes of the chained promise: Promise<U> for R = Promise<U>,
// Promise<R> otherwise.
template <class R>
using ChainedValue = typename PromiseTraits<std::decay_t<R>>::Value;

template <class T>
using StoredValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct PromiseState;

template <class T>
class PromiseHandler {
public:
    virtual ~PromiseHandler() = default;
    // Never throws: every handler turns its own failure into a rejection or a log line.
    virtual void Run(const PromiseState<T>& settled) noexcept = 0;
};

template <class T, class F>
class PromiseHandlerOf final : public PromiseHandler<T> {
public:
    explicit PromiseHandlerOf(F f) : f_(std::move(f)) {}
    void Run(const PromiseState<T>& settled) noexcept override { f_(settled); }

private:
    F f_;
};

template <class T>
struct PromiseState {
    enum class Status { Pending, Resolved, Rejected };
    Status status = Status::Pending;
    std::optional<StoredValue<T>> value;
    std::exception_ptr error;
    std::vector<std::unique_ptr<PromiseHandler<T>>> handlers;  // registration order
};

// Calls a resolve handler with the value (or with nothing when it takes nothing).
template <class T, class F>
decltype(auto) CallWithValue(F& f, const PromiseState<T>& settled) {
    if constexpr (std::is_void_v<T>) {
        return f();
    } else if constexpr (std::is_invocable_v<F&, const T&>) {
        return f(*settled.value);
    } else {
        return f();
    }
}

template <class F>
decltype(auto) CallWithError(F& f, const std::exception_ptr& error) {
    if constexpr (std::is_invocable_v<F&, const std::exception_ptr&>) {
        return f(error);
    } else {
        return f();
    }
}

template <class T, class F>
using ResolveResult = decltype(CallWithValue<T>(std::declval<F&>(), std::declval<const PromiseState<T>&>()));

template <class F>
using RejectResult = decltype(CallWithError(std::declval<F&>(), std::declval<const std::exception_ptr&>()));

// Runs `call` and settles `next` with its outcome: its value, the promise it returned
// (followed), or the exception it threw.
template <class U, class Call>
void SettleWith(const Promise<U>& next, Call&& call) noexcept;

}  // namespace detail

// A result that arrives later: pending, then resolved with a value or rejected with an
// exception, once. Everything runs on the main thread, synchronously:
// - handlers run inside Resolve/Reject, in the order they were added, each with its whole
//   chain (a handler chained on the first handler runs before the second handler); so a
//   producer may release a pooled result once Resolve returns, and a listener added before
//   the caller's handlers hears the result first;
// - a handler added to a settled promise runs at once, inside Then/Catch/Done/Finally;
// - Then/Catch/Finally return a new promise; a handler may return a value, a promise (followed)
//   or throw (the new promise is rejected with the exception);
// - a second Resolve/Reject is ignored (a warning in developer builds);
// - copies share one state; a pending promise that nobody holds any more frees its handlers.
//   Handlers should not capture their own promise (that makes a cycle while pending).
template <class T>
class Promise {
public:
    using ValueType = T;

    Promise() : state_(std::make_shared<State>()) {}
    // No move: a moved-from promise would have no state. Copies are cheap and share it.
    Promise(const Promise&) = default;
    Promise& operator=(const Promise&) = default;

    template <class U = T>
    static Promise Resolved(std::type_identity_t<U> value) requires(!std::is_void_v<U>) {
        Promise p;
        p.Resolve(std::move(value));
        return p;
    }
    template <class U = T>
    static Promise Resolved() requires std::is_void_v<U> {
        Promise p;
        p.Resolve();
        return p;
    }
    static Promise Rejected(std::exception_ptr error) {
        Promise p;
        p.Reject(std::move(error));
        return p;
    }

    template <class U = T>
    void Resolve(std::type_identity_t<U> value) const requires(!std::is_void_v<U>) {
        Settle(State::Status::Resolved, std::move(value), nullptr);
    }
    template <class U = T>
    void Resolve() const requires std::is_void_v<U> {
        Settle(State::Status::Resolved, std::monostate{}, nullptr);
    }

    void Reject(std::exception_ptr error) const {
        if (!error) error = std::make_exception_ptr(std::logic_error("rejected without an error"));
        Settle(State::Status::Rejected, std::nullopt, std::move(error));
    }
    template <class E>
    void Reject(E&& error) const requires std::is_base_of_v<std::exception, std::decay_t<E>> {
        Reject(std::make_exception_ptr(std::forward<E>(error)));
    }

    bool IsPending() const { return state_->status == State::Status::Pending; }
    bool IsResolved() const { return state_->status == State::Status::Resolved; }
    bool IsRejected() const { return state_->status == State::Status::Rejected; }

    // onResolved takes const T& (or nothing); a rejection passes on to the returned promise.
    template <class F>
    auto Then(F onResolved) const {
        using U = detail::ChainedValue<detail::ResolveResult<T, F>>;
        Promise<U> next;
        AddHandler([next, f = std::move(onResolved)](const State& settled) mutable {
            if (settled.status == State::Status::Resolved) {
                detail::SettleWith(next, [&] { return detail::CallWithValue<T>(f, settled); });
            } else {
                next.Reject(settled.error);
            }
        });
        return next;
    }

    // Both handlers must lead to the same value type.
    template <class F, class G>
    auto Then(F onResolved, G onRejected) const {
        using U = detail::ChainedValue<detail::ResolveResult<T, F>>;
        static_assert(std::is_same_v<U, detail::ChainedValue<detail::RejectResult<G>>>,
                      "both handlers of Then must give the same value type");
        Promise<U> next;
        AddHandler(
            [next, f = std::move(onResolved), g = std::move(onRejected)](const State& settled) mutable {
                if (settled.status == State::Status::Resolved) {
                    detail::SettleWith(next, [&] { return detail::CallWithValue<T>(f, settled); });
                } else {
                    detail::SettleWith(next, [&] { return detail::CallWithError(g, settled.error); });
                }
            });
        return next;
    }

    // onRejected takes const std::exception_ptr& (or nothing). It recovers with a T (or a
    // promise of T); a handler that returns nothing gives a Promise<void> that resolves once
    // either side is done. Rethrowing keeps the chain rejected.
    template <class G>
    auto Catch(G onRejected) const {
        using U = detail::ChainedValue<detail::RejectResult<G>>;
        static_assert(std::is_void_v<U> || std::is_same_v<U, T>,
                      "a Catch handler recovers with the promise's value type, or returns nothing");
        Promise<U> next;
        AddHandler([next, g = std::move(onRejected)](const State& settled) mutable {
            if (settled.status == State::Status::Rejected) {
                detail::SettleWith(next, [&] { return detail::CallWithError(g, settled.error); });
            } else if constexpr (std::is_void_v<U>) {
                next.Resolve();
            } else {
                next.Resolve(*settled.value);
            }
        });
        return next;
    }

    // Runs `f` (no arguments) when the promise settles either way; the returned promise then
    // settles as this one did, or is rejected if `f` threw.
    template <class F>
    Promise<T> Finally(F f) const {
        Promise<T> next;
        AddHandler([next, f = std::move(f)](const State& settled) mutable {
            try {
                f();
            } catch (...) {
                next.Reject(std::current_exception());
                return;
            }
            next.Forward(settled);
        });
        return next;
    }

    // Ends a chain. A rejection that no handler takes, and an exception thrown by a Done
    // handler, are logged as errors instead of being lost.
    void Done() const {
        AddHandler([](const State& settled) {
            if (settled.status == State::Status::Rejected) detail::ReportDoneRejection(settled.error);
        });
    }
    template <class F>
    void Done(F onResolved) const {
        AddHandler([f = std::move(onResolved)](const State& settled) mutable {
            if (settled.status == State::Status::Rejected) {
                detail::ReportDoneRejection(settled.error);
                return;
            }
            try {
                detail::CallWithValue<T>(f, settled);
            } catch (...) {
                detail::ReportDoneHandlerThrew(std::current_exception());
            }
        });
    }
    template <class F, class G>
    void Done(F onResolved, G onRejected) const {
        AddHandler([f = std::move(onResolved), g = std::move(onRejected)](const State& settled) mutable {
            try {
                if (settled.status == State::Status::Resolved) {
                    detail::CallWithValue<T>(f, settled);
                } else {
                    detail::CallWithError(g, settled.error);
                }
            } catch (...) {
                detail::ReportDoneHandlerThrew(std::current_exception());
            }
        });
    }

    // Resolves with every value, in input order, once all resolved (at once for none);
    // rejects with the first rejection. Promise<void> for void inputs.
    static auto All(std::vector<Promise<T>> promises);

    // Settles as the first of the inputs to settle. No inputs: rejected (a programming error).
    static Promise<T> Race(std::vector<Promise<T>> promises);

private:
    template <class U>
    friend class Promise;
    template <class U, class Call>
    friend void detail::SettleWith(const Promise<U>& next, Call&& call) noexcept;

    using State = detail::PromiseState<T>;

    template <class F>
    void AddHandler(F f) const {
        if (state_->status == State::Status::Pending) {
            state_->handlers.push_back(std::make_unique<detail::PromiseHandlerOf<T, F>>(std::move(f)));
            return;
        }
        detail::PromiseHandlerOf<T, F> handler(std::move(f));
        handler.Run(*state_);
    }

    void Settle(typename State::Status status, std::optional<detail::StoredValue<T>> value,
                std::exception_ptr error) const {
        // A handler may drop the handle through which Resolve was called.
        std::shared_ptr<State> state = state_;
        if (state->status != State::Status::Pending) {
            if constexpr (detail::kReportPromiseMisuse) {
                detail::ReportSecondSettle(status == State::Status::Resolved,
                                           state->status == State::Status::Resolved);
            }
            return;
        }
        state->status = status;
        state->value = std::move(value);
        state->error = std::move(error);
        std::vector<std::unique_ptr<detail::PromiseHandler<T>>> handlers = std::move(state->handlers);
        state->handlers.clear();
        for (auto& handler : handlers) handler->Run(*state);
    }

    // Settles this (pending) promise as `settled` is settled.
    void Forward(const State& settled) const {
        if (settled.status == State::Status::Resolved) {
            Settle(State::Status::Resolved, settled.value, nullptr);
        } else {
            Reject(settled.error);
        }
    }

    // Settles this promise as `source` settles.
    void Follow(const Promise& source) const {
        Promise self = *this;
        source.AddHandler([self](const State& settled) { self.Forward(settled); });
    }

    std::shared_ptr<State> state_;
};

namespace detail {

template <class U, class Call>
void SettleWith(const Promise<U>& next, Call&& call) noexcept {
    using R = std::decay_t<decltype(call())>;
    try {
        if constexpr (PromiseTraits<R>::isPromise) {
            next.Follow(call());
        } else if constexpr (std::is_void_v<R>) {
            static_assert(std::is_void_v<U>, "a handler that returns nothing continues a Promise<void>");
            call();
            next.Resolve();
        } else {
            next.Resolve(call());
        }
    } catch (...) {
        next.Reject(std::current_exception());
    }
}

}  // namespace detail

template <class T>
auto Promise<T>::All(std::vector<Promise<T>> promises) {
    using Result = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;
    Promise<Result> result;
    struct Gather {
        std::vector<std::optional<detail::StoredValue<T>>> values;
        std::size_t remaining = 0;
        bool finished = false;
    };
    auto gather = std::make_shared<Gather>();
    gather->values.resize(promises.size());
    gather->remaining = promises.size();

    auto finish = [gather, result] {
        gather->finished = true;
        if constexpr (std::is_void_v<T>) {
            result.Resolve();
        } else {
            std::vector<T> values;
            values.reserve(gather->values.size());
            for (auto& value : gather->values) values.push_back(std::move(*value));
            result.Resolve(std::move(values));
        }
    };
    if (promises.empty()) {
        finish();
        return result;
    }
    for (std::size_t i = 0; i < promises.size(); ++i) {
        promises[i].AddHandler([gather, result, finish, i](const State& settled) {
            if (gather->finished) return;
            if (settled.status == State::Status::Rejected) {
                gather->finished = true;
                result.Reject(settled.error);
                return;
            }
            gather->values[i] = settled.value;
            if (--gather->remaining == 0) finish();
        });
    }
    return result;
}

template <class T>
Promise<T> Promise<T>::Race(std::vector<Promise<T>> promises) {
    Promise<T> result;
    if (promises.empty()) {
        result.Reject(std::invalid_argument("Race of no promises would never settle"));
        return result;
    }
    for (const Promise<T>& promise : promises) {
        promise.AddHandler([result](const State& settled) {
            if (result.IsPending()) result.Forward(settled);
        });
    }
    return result;
}

}  // namespace Engine
