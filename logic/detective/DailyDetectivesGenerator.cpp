/*
 * Turns the clock's day and the owned detectives into the day's picks. The first DailyDetectives
 * call runs GetDetectives, which seeds the draw of the count with the day number, has
 * PickPositions choose indices and maps these to items; later calls return the stored list. The
 * list holds plain pointers and owns no detective.
 */
#include "logic/detective/DailyDetectivesGenerator.h"

#include <algorithm>

#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/detective/ItemDetective.h"
#include "logic/detective/SubtractiveRandom.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Detective {

namespace {
// 86,400 seconds of 10,000,000 ticks each.
constexpr std::int64_t kTicksPerDay = 864000000000;
}

void DailyDetectivesGenerator::Construct(TK::Date::IDateTime& clock, TK::GameBase::IItemListGetter& items) {
    dateTime = &clock;
    itemListGetter = &items;
    // Drops a list made from earlier sources, so the next read computes it anew.
    dailyDetectives.reset();
}

const std::vector<ItemDetective*>& DailyDetectivesGenerator::DailyDetectives() {
    // An empty result is stored as well, so a reversed range is logged once per generator, not at
    // each read.
    if (!dailyDetectives) dailyDetectives = GetDetectives();
    return *dailyDetectives;
}

std::int32_t DailyDetectivesGenerator::DayNumber(Engine::DateTime date) {
    // Integer division drops the time of day.
    return static_cast<std::int32_t>(date.Ticks() / kTicksPerDay);
}

std::vector<int> DailyDetectivesGenerator::PickPositions(std::int32_t day, int owned, int count, int step) {
    std::vector<int> positions;
    // Nobody to pick from: the positions would divide by zero.
    if (owned <= 0 || count <= 0) return positions;
    positions.reserve(static_cast<std::size_t>(count));
    const std::int64_t start = day % owned;
    for (int i = 0; i < count; ++i) {
        // Computed in 64 bits so that i * step cannot overflow. The remainder takes the dividend's
        // sign, which matters for a negative step: day 1, 5 owned, step -3 gives -2 for the second
        // pick, and the next line shifts it to 3.
        const std::int64_t at = (start + static_cast<std::int64_t>(i) * step) % owned;
        positions.push_back(static_cast<int>(at < 0 ? at + owned : at));
    }
    // The walk wraps around, so picks arrive out of order; sorting puts them back in inventory
    // order.
    std::sort(positions.begin(), positions.end());
    return positions;
}

std::vector<ItemDetective*> DailyDetectivesGenerator::GetDetectives() const {
    std::vector<ItemDetective*> owned;
    if (itemListGetter) itemListGetter->GetItems<ItemDetective>(owned);
    if (!dateTime) return {};
    const std::int32_t day = DayNumber(dateTime->Now());
    // The count is drawn before the number owned matters, so a reversed range is reported even
    // with an empty inventory.
    const std::optional<std::int32_t> count = SubtractiveRandom(day).Next(capacityRange.x, capacityRange.y);
    if (!count) {
        TK::TKLog::LogError("[DailyDetectivesGenerator]侦探数量范围({0}, {1})无效：下限大于上限", capacityRange.x, capacityRange.y);
        return {};
    }
    std::vector<ItemDetective*> picked;
    for (int at : PickPositions(day, static_cast<int>(owned.size()), *count, detectivePickStep)) {
        picked.push_back(owned[static_cast<std::size_t>(at)]);
    }
    return picked;
}

std::unique_ptr<DailyDetectivesGenerator> DailyDetectivesGenerator::Factory::Create() const {
    auto generator = std::make_unique<DailyDetectivesGenerator>();
    // Without a container the generator has no clock, and its list stays empty.
    if (container_) container_->Inject(*generator);
    return generator;
}

}  // namespace Brevant::BusinessLogic::Detective

ENGINE_INJECTABLE(Brevant::BusinessLogic::Detective::DailyDetectivesGenerator);
