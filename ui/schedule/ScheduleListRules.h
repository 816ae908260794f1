#pragma once

// The schedule screens' rules as plain functions over what a schedule says of itself
// (ScheduleFacts), so that they are tested without screens:
// - the order of every schedule list: Ongoing, then EndBlocked, then Finished, then the rest;
//   Ongoing and EndBlocked newest picked first, the others newest finished first (no further
//   tie-break);
// - the season a schedule app opens on: the season of the first Ongoing schedule of the
//   collection that has a toggle, else the owned season of the highest Order (toggles sorted in
//   place, larger Order first), else none;
// - the season list's filter, narrowed to different-view schedules by the switch once the
//   season has finished;
// - the season panel's battery text; the high bound is kept at least the low one (more spent than
//   the season's most reads 0, never a negative number);
// - which row model a schedule gets (none for a schedule in state Invalid, which no list shows);
// - the desktop widget's rows and its empty-state tip.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Enums.h"

namespace Brevant::BusinessLogic::Schedule {
class ItemSchedule;
}

namespace Brevant::UI::Schedule {

struct ScheduleFacts {
    std::int32_t id = 0;
    std::string name;
    Defined::ScheduleState state = Defined::ScheduleState::Invalid;
    std::int64_t picked = 0;
    std::int64_t finished = 0;
    std::int32_t seasonId = 0;
    bool seasonOwned = false;
    bool seasonFinished = false;
    bool gift = false;
    bool story = false;
    bool hasDifferentView = false;
    bool checked = false;
    std::int32_t priceCurrency = 0;  // 0: free
    std::int32_t priceNum = 0;

    static ScheduleFacts Of(const BusinessLogic::Schedule::ItemSchedule& schedule);
};

// < 0 when x comes first, > 0 when y does, 0 for equal keys.
int ScheduleSorter(const ScheduleFacts& x, const ScheduleFacts& y);
// Sorts the list in place by ScheduleSorter.
void SortSchedules(std::vector<BusinessLogic::Schedule::ItemSchedule*>& schedules);

struct SeasonToggleEntry {
    std::int32_t seasonId = 0;
    std::int32_t order = 0;
};
// The index (in `toggles`, after any sorting) of the toggle to switch on, or -1.
int ChooseSeasonToggle(const std::vector<ScheduleFacts>& collection, std::vector<SeasonToggleEntry>& toggles,
                       const std::function<bool(std::int32_t seasonId)>& seasonOwned);

bool SeasonFilter(const Config::SeasonConfig& season, const ScheduleFacts& schedule,
                  Defined::ScheduleDifferentViewState differentView);

// Batteries spent on the season's schedules (finished or checked, priced in batteries).
std::int32_t BatteryConsumedCount(const std::vector<ScheduleFacts>& seasonSchedules, std::int32_t batteryCurrency);
// Whether every owned schedule of the season is Finished (also when none is owned).
bool SeasonAllRead(const std::vector<ScheduleFacts>& seasonSchedules);
// "已看完", "看完还需{0}小电池" or "看完还需{0}-{1}小电池".
std::string BatteryNeedText(const Config::SeasonConfig::IntRange& hpRange,
                            const std::vector<ScheduleFacts>& seasonSchedules, std::int32_t batteryCurrency);

enum class ScheduleModelKind { None, Gift, GiftFinished, Normal, Finished, EndBlocked };
ScheduleModelKind ChooseModelKind(const ScheduleFacts& schedule);

// The desktop widget's rows: the Ongoing schedules that are no story schedule, newest picked
// first, at most `maxShown`; indices into `collection`.
std::vector<std::size_t> WidgetRows(const std::vector<ScheduleFacts>& collection, std::int32_t maxShown);
// The widget's empty-state text: the first EndBlocked schedule of the collection named, else the rest.
std::string WidgetTip(const std::vector<ScheduleFacts>& collection);

}  // namespace Brevant::UI::Schedule
