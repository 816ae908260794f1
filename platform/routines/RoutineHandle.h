#pragma once

#include <cstdint>

namespace Engine {

// Value handle to a started routine: {slot, generation}. Reads as not running
// once the routine has ended, however it ended; stopping an ended routine does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    void Stop() const;
    bool IsEmpty() const { return slot_ == 0; }

    bool operator==(const RoutineHandle&) const = default;

    std::uint32_t RawSlot() const { return slot_; }
    std::uint32_t RawGeneration() const { return generation_; }

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace Engine
