#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// Names one subscription made with a callable (a lambda has no identity of its own).
// A default token names nothing.
struct SignalToken {
    std::size_t typeId = 0;
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const SignalToken&) const = default;
};

}  // namespace Engine
