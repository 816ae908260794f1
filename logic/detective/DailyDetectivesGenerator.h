#pragma once

// The detectives a calendar day offers: drawn from the owned ones by the game clock's whole-day
// number, so that a day always yields the same list (computed on the first read, then kept).
// count = a SubtractiveRandom seeded with the day number, one draw in [capacityRange.x,
// capacityRange.y); the i-th pick is the owned detective at ((day mod N) + i * detectivePickStep)
// mod N, the picks in ascending position, repeats kept. No owned detective: an empty list. A range
// with x > y: one error and an empty list, never a throw.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "definitions/configs/InvestigationConfigs.h"
#include "platform/core/DateTime.h"
#include "platform/di/Container.h"
#include "platform/reflection/Type.h"

namespace Engine {
class Container;
}
namespace TK::Date {
class IDateTime;
}
namespace TK::GameBase {
class IItemListGetter;
}

namespace Brevant::BusinessLogic::Detective {

class ItemDetective;

class DailyDetectivesGenerator {
    ENGINE_TYPE(DailyDetectivesGenerator)
public:
    using CapacityRange = Config::DetectiveCapacityRange;
    static constexpr const char* kCapacityRangeId = "detectiveMarketCapacityRange";
    static constexpr const char* kPickStepId = "detectivePickStep";

    virtual ~DailyDetectivesGenerator() = default;
    void Construct(TK::Date::IDateTime& dateTime, TK::GameBase::IItemListGetter& itemListGetter);
    // The range and the step as the project settings bind them for this class; the defaults
    // otherwise.
    static void InjectFields(Engine::FieldInjection<DailyDetectivesGenerator>& f) {
        f.Optional(&DailyDetectivesGenerator::capacityRange, kCapacityRangeId)
            .Optional(&DailyDetectivesGenerator::detectivePickStep, kPickStepId);
    }

    CapacityRange capacityRange;
    std::int32_t detectivePickStep = 3;

    const std::vector<ItemDetective*>& DailyDetectives();

    // The game clock's whole-day number (days since 0001-01-01).
    static std::int32_t DayNumber(Engine::DateTime date);
    // The positions picked among `owned` detectives, ascending; empty when none is owned.
    static std::vector<int> PickPositions(std::int32_t day, int owned, int count, int step);

    class Factory {
        ENGINE_TYPE(Factory)
    public:
        virtual ~Factory() = default;
        void Construct(Engine::Container& container) { container_ = &container; }
        // A new injected generator: each opening of the market computes the day afresh.
        std::unique_ptr<DailyDetectivesGenerator> Create() const;

    private:
        Engine::Container* container_ = nullptr;
    };

private:
    std::vector<ItemDetective*> GetDetectives() const;

    TK::Date::IDateTime* dateTime = nullptr;
    TK::GameBase::IItemListGetter* itemListGetter = nullptr;
    std::optional<std::vector<ItemDetective*>> dailyDetectives;
};

}  // namespace Brevant::BusinessLogic::Detective
