#pragma once

#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/routines/RoutineHandle.h"

namespace Engine {

class RoutineScheduler;
class Routine;

namespace detail {
// Base of every awaitable a routine accepts (see Wait.h); anything else is a compile error.
struct RoutineAwaitable {};
template <class A>
concept RoutineAwaitableType = std::is_base_of_v<RoutineAwaitable, std::remove_cvref_t<A>>;
struct NestedRoutineAwaiter;
struct HandleAwaiter;
}  // namespace detail

// The return type of a timed routine: a C++20 coroutine run by the RoutineScheduler.
//
//   Engine::Routine Blink(Engine::Ref<Image> image) {   // parameters by value
//       while (true) {
//           co_await Engine::Wait::Seconds(0.5);
//           if (auto* i = image.Get()) i->Toggle();
//       }
//   }
//   auto handle = component.StartRoutine(Blink(image));
//
// A Routine does nothing until it is started; starting runs its first step
// inside the starting call. An unstarted Routine that is dropped is destroyed
// without running.
//
// Parameters are taken by value (the frame outlives the caller). g++ 12 destroys a closure or
// aggregate temporary bound to a reference inside a co_await operand twice: never pass a lambda
// or a brace-initialised struct as a temporary in `co_await Child(...)`; name it first.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        template <detail::RoutineAwaitableType A>
        A&& await_transform(A&& awaitable) noexcept {
            return std::forward<A>(awaitable);
        }
        // `co_await Child()` starts the child at once and waits until it ends.
        detail::NestedRoutineAwaiter await_transform(Routine&& child) noexcept;
        // `co_await handle` waits until a routine started elsewhere ends.
        detail::HandleAwaiter await_transform(RoutineHandle handle) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    Handle handle_{};
};

}  // namespace Engine

// The awaitables complete the promise type above.
#include "platform/routines/Wait.h"  // IWYU pragma: export
