#pragma once

#include <atomic>
#include <cstdint>

namespace Brevant::BusinessLogic::UniqueId {

template <class T>
class IIdGenerator {
public:
    virtual ~IIdGenerator() = default;
    virtual T Generate() = 0;
};

// Run-wide ids counting up from 801000000 (the first call answers 801000001). Not saved and
// not bound in any container.
class UniqueIdGenerator final : public IIdGenerator<std::int32_t> {
public:
    static constexpr std::int32_t kStart = 801000000;

    std::int32_t Generate() override {
        const std::int32_t previous = counter.fetch_add(1, std::memory_order_relaxed);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(previous) +
                                         1u);  // wraps, as the counter does
    }

private:
    static inline std::atomic<std::int32_t> counter{kStart};
};

}  // namespace Brevant::BusinessLogic::UniqueId
